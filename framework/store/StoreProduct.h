#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/EnumNames.h"

namespace Brightwell {

enum class StoreProductType : std::int32_t { PlayerSkin = 0 };
enum class StorePageName : std::int32_t { Page1 = 0, Page2 = 1, Page3 = 2 };
// A Dummy is a placeholder tile: never counted, offered or unlocked.
enum class BehaviourType : std::int32_t { Default = 0, Dummy = 1 };
enum class BoostType : std::int32_t { None = 0, SpeedBoost = 1, WorkersSpeed = 2, IncomeBoost = 3, StackSizeBoost = 4 };

// A named extra value a product may carry.
struct SpecialField {
    std::string name;
    std::string value;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("value", value);
    }
};

// One authored product of the skin store, in its own file. The id is the key in the save.
class StoreProduct : public engine::DataAsset {
public:
    std::int32_t id = 0;
    std::string productName;
    StorePageName page = StorePageName::Page1;
    StoreProductType type = StoreProductType::PlayerSkin;
    BehaviourType behaviourType = BehaviourType::Default;  // fixed by the product's class
    bool isDefault = false;                                // unlocked and selected on first launch
    bool isIAP = false;                                    // obtained in the shop: never a random unlock, never counted
    std::vector<SpecialField> specialFields;

    std::int32_t ID() const { return id; }

    void SetSpecialFieldValue(std::string_view name, std::string value);
    // Empty when the product has no field of that name.
    std::string GetSpecialFieldValue(std::string_view name) const;

    virtual void Init() {}
    virtual bool IsAvailable() const { return true; }
    virtual bool IsUnlocked() const { return false; }
    virtual bool CanBeUnlocked() const { return false; }
    virtual void Unlock() {}

    template <class V>
    void BaseFields(V& v) {
        v("id", id);
        v("productName", productName);
        v("page", page);
        v("type", type);
        v("isDefault", isDefault);
        v("isIAP", isIAP);
        v("specialFields", specialFields);
    }

protected:
    StoreProduct() = default;
};

// A look for the player, with at most one boost while it is worn.
class PlayerSkinProduct final : public StoreProduct {
public:
    std::string unlockedIcon;  // sprite names
    std::string lockedIcon;
    BoostType boostType = BoostType::None;
    float boostValue = 1.0f;
    std::string description;
    engine::TemplateRef model;  // carries a PlayerGraphics at its root

    PlayerSkinProduct() {
        type = StoreProductType::PlayerSkin;
        behaviourType = BehaviourType::Default;
    }

    bool IsUnlocked() const override;
    bool CanBeUnlocked() const override { return true; }

    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        v("unlockedIcon", unlockedIcon);
        v("lockedIcon", lockedIcon);
        v("boostType", boostType);
        v("boostValue", boostValue);
        v("description", description);
        v("model", model);
    }
};

// The "more to come" tile: a placeholder that is never unlocked.
class CommingSoonProduct final : public StoreProduct {
public:
    CommingSoonProduct() { behaviourType = BehaviourType::Dummy; }

    template <class V>
    void Fields(V& v) {
        BaseFields(v);
    }
};

}  // namespace Brightwell

ENGINE_ENUM_NAMES(Brightwell::StoreProductType, {Brightwell::StoreProductType::PlayerSkin, "PlayerSkin"})
ENGINE_ENUM_NAMES(Brightwell::StorePageName, {Brightwell::StorePageName::Page1, "Page1"},
                  {Brightwell::StorePageName::Page2, "Page2"}, {Brightwell::StorePageName::Page3, "Page3"})
ENGINE_ENUM_NAMES(Brightwell::BehaviourType, {Brightwell::BehaviourType::Default, "Default"},
                  {Brightwell::BehaviourType::Dummy, "Dummy"})
ENGINE_ENUM_NAMES(Brightwell::BoostType, {Brightwell::BoostType::None, "None"},
                  {Brightwell::BoostType::SpeedBoost, "SpeedBoost"},
                  {Brightwell::BoostType::WorkersSpeed, "WorkersSpeed"},
                  {Brightwell::BoostType::IncomeBoost, "IncomeBoost"},
                  {Brightwell::BoostType::StackSizeBoost, "StackSizeBoost"})
