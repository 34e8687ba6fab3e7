/*
 * Gives the player code and the level code the selected skin's model and boost without either
 * having to know the store. One stateless object implements both interfaces and reads
 * StoreController on each query. Its two Connect methods wrap the listener for the same
 * OnProductSelected event and drop products that are not player skins. AnswerSkinStore registers
 * the object once per interface.
 */
#include "game/session/SkinStoreAnswers.h"

#include <utility>

#include "engine/core/ProcessState.h"
#include "framework/core/Collaborator.h"
#include "framework/store/StoreController.h"
#include "game/characters/ISelectedSkin.h"
#include "game/port/ISkinBoosts.h"

namespace Brightwell::HarborFalcon {

namespace {

const PlayerSkinProduct* AsSkin(const StoreProduct* product) { return dynamic_cast<const PlayerSkinProduct*>(product); }

const PlayerSkinProduct* SelectedSkin() {
    return AsSkin(StoreController::GetSelectedProduct(StoreProductType::PlayerSkin));
}

class SkinStoreAnswer final : public ISelectedSkin, public ISkinBoosts {
public:
    engine::TemplateRef SelectedSkinModel() const override {
        const PlayerSkinProduct* skin = SelectedSkin();
        // With no skin selected the caller gets an empty reference.
        return skin ? skin->model : engine::TemplateRef();
    }

    Connection ConnectSkinSelected(std::function<void(const engine::TemplateRef&)> listener) override {
        return StoreController::OnProductSelected.Connect([listener = std::move(listener)](StoreProduct* product) {
            if (const PlayerSkinProduct* skin = AsSkin(product)) listener(skin->model);
        });
    }

    bool SelectedSkinBoost(LevelController::SkinBoost& out) override { return SkinBoostOf(SelectedSkin(), out); }

    Connection ConnectProductSelected(std::function<void(const LevelController::SkinBoost&)> listener) override {
        return StoreController::OnProductSelected.Connect([listener = std::move(listener)](StoreProduct* product) {
            // Filled only when SkinBoostOf returns true, and read only then.
            LevelController::SkinBoost boost;
            if (SkinBoostOf(product, boost)) listener(boost);
        });
    }
};

}  // namespace

// Leaves out untouched when it returns false. Null also ends there, since dynamic_cast of a null
// pointer gives null.
bool SkinBoostOf(const StoreProduct* product, LevelController::SkinBoost& out) {
    const PlayerSkinProduct* skin = AsSkin(product);
    if (!skin) return false;
    // The number is carried over as it is, so the values stored in skins must keep matching the
    // numbering of LevelController::BoostType.
    out.boostType = static_cast<LevelController::BoostType>(skin->boostType);
    out.boostValue = skin->boostValue;
    return true;
}

namespace {

SkinStoreAnswer answer;

// Each interface has its own registration, so both have to be undone.
void Unanswer() {
    Collaborator<ISelectedSkin>::Unregister(&answer);
    Collaborator<ISkinBoosts>::Unregister(&answer);
}
const bool kStateRegistered = engine::ProcessState::Register("SkinStoreAnswers", &Unanswer);

}  // namespace

void AnswerSkinStore() {
    Collaborator<ISelectedSkin>::Register(&answer);
    Collaborator<ISkinBoosts>::Register(&answer);
}

}  // namespace Brightwell::HarborFalcon
