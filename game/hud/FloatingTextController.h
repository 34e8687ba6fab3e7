#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "framework/pool/Pool.h"
#include "game/characters/IWorkerUpgradeText.h"
#include "game/hud/FloatingTextBehaviours.h"
#include "game/port/IPortFloatingTexts.h"
#include "game/progression/IFloatingTexts.h"

namespace Brightwell::HarborFalcon {

// The pooled floating texts of the game scene, one style per name: "Money" over a picked-up
// stack, "Money RV" over a paying money can, "Stars" for experience, "Upgrades" for the
// stations' and crews' upgrade notes. Answers the world's floating texts and every upgrade text.
class FloatingTextController final : public engine::Component {
public:
    struct FloatingTextCase {
        std::string floatingTextStyleName;
        engine::TemplateRef floatingTextBehaviour;  // the style's template
        std::shared_ptr<Pool> floatingTextPool;

        template <class V>
        void Fields(V& v) {
            v("floatingTextStyleName", floatingTextStyleName);
            v("floatingTextBehaviour", floatingTextBehaviour);
        }
    };

    std::vector<FloatingTextCase> floatingTextCases;

    static FloatingTextController* Instance();

    // Once, from the game controller's start-up. The name is spelled as every caller spells it.
    void Inititalise();
    bool IsInitialised() const { return isInitialised; }
    void OnDestroy() override;

    static std::int32_t GetHash(const std::string& styleName);
    // Null for an unknown style.
    static FloatingTextBaseBehaviour* SpawnFloatingText(std::int32_t styleHash, const std::string& text,
                                                        engine::Vector3 position);
    static FloatingTextBaseBehaviour* SpawnFloatingText(const std::string& styleName, const std::string& text,
                                                        engine::Vector3 position);
    // Every text of every style back to its pool (level teardown).
    void Unload();

    // An upgrade note fixed at the target plus the offset (the offset alone without a target).
    void SpawnUpgradeText(const std::string& text, const std::string& icon, engine::Color color,
                          const engine::Transform* target, engine::Vector3 offset);

    // The texts of a style on show now.
    std::vector<FloatingTextBaseBehaviour*> Shown(const std::string& styleName) const;

    static void ResetState();

    template <class V>
    void Fields(V& v) {
        v("floatingTextCases", floatingTextCases);
    }

private:
    // What the world and the port ask of the floating texts, answered by this controller.
    class Answer final : public IFloatingTexts, public IPortFloatingTexts, public IWorkerUpgradeText {
    public:
        explicit Answer(FloatingTextController& owner) : owner(owner) {}
        void SpawnFloatingText(std::int32_t styleHash, const std::string& text, engine::Vector3 position) override {
            owner.Spawn(styleHash, text, position);
        }
        void SpawnUpgradeText(const std::string& text, const std::string& icon, engine::Color color,
                              const engine::Transform* target, engine::Vector3 offset) override {
            owner.SpawnUpgradeText(text, icon, color, target, offset);
        }
        void Unload() override { owner.Unload(); }
        void SpawnContainerUpgradeText(const ContainerUpgrade& upgrade, engine::Vector3 position) override;
        void SpawnStallUpgradeText(const StallUpgrade& upgrade, engine::Vector3 position) override;
        void SpawnMarketUpgradeText(MarketPlaceBehavior::UpgradeText text, engine::Vector3 position) override;
        void SpawnWorkerUpgradeText(engine::Vector3 position) override;

    private:
        FloatingTextController& owner;
    };

    FloatingTextBaseBehaviour* Spawn(std::int32_t styleHash, const std::string& text, engine::Vector3 position);

    std::unordered_map<std::int32_t, size_t> floatingTextLink;
    bool isInitialised = false;
    Answer answer{*this};
};

}  // namespace Brightwell::HarborFalcon
