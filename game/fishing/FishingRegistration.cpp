/*
 * Makes the fishing types known to the engine's registries and connects the port to the fishing
 * spot. RegisterFishingTypes enters the components, then the data assets and the save record, and
 * last hands over a FishingSpot, through which callers that know only IFishing reach the
 * FishingController. FishingSpot keeps no state of its own: it finds the controller anew on each
 * call.
 */
#include "game/fishing/FishingRegistration.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "engine/storage/RecordFile.h"
#include "framework/core/Collaborator.h"
#include "framework/save/SaveRecordRegistry.h"
#include "game/fishing/FishBehavior.h"
#include "game/fishing/FishesDatabase.h"
#include "game/fishing/FishingController.h"
#include "game/fishing/FishingCustomerBehavior.h"
#include "game/fishing/FishingFloatBehavior.h"
#include "game/fishing/FishingHooksPanelRV.h"
#include "game/fishing/FishingRodPlaceBehavior.h"
#include "game/fishing/FishingTutorialSave.h"
#include "game/fishing/FishingZoneBehavior.h"
#include "game/fishing/HookCamera.h"
#include "game/fishing/UIFishing.h"
#include "game/port/IFishing.h"
#include "game/progression/FishingRodUpgrade.h"

namespace Brightwell::HarborFalcon {

namespace {
// The port sets the spot up through its object; the game screen's button shows the customer.
class FishingSpot final : public IFishing {
public:
    void Initialise(engine::GameObject& spot) override {
        // The controller is looked up on the object passed in; an object without one is left as it
        // is.
        if (auto* controller = spot.GetComponent<Fishing::FishingController>()) controller->Initialise();
    }
    void FocusCustomer() override {
        // No spot object comes with this call, so the controller is found through Instance; with
        // none present nothing happens.
        if (Fishing::FishingController* controller = Fishing::FishingController::Instance())
            controller->FocusCustomer();
    }
};
}  // namespace

void RegisterFishingTypes() {
    using engine::ComponentRegistry;
    using namespace Fishing;
    // The string is a key separate from the C++ name: a renamed class can keep its string, and
    // lookups by that name go on working.
    ComponentRegistry::Register<FishingController>("FishingController");
    ComponentRegistry::Register<FishingZoneBehavior>("FishingZoneBehavior");
    ComponentRegistry::Register<FishingAreaBehavior>("FishingAreaBehavior");
    ComponentRegistry::Register<FishingFloatBehavior>("FishingFloatBehavior");
    ComponentRegistry::Register<FishingFloatAnimHandler>("FishingFloatAnimHandler");
    ComponentRegistry::Register<FishingRodBehavior>("FishingRodBehavior");
    ComponentRegistry::Register<FishBehavior>("FishBehavior");
    ComponentRegistry::Register<FishingCustomerBehavior>("FishingCustomerBehavior");
    ComponentRegistry::Register<UIFishing>("UIFishing");
    ComponentRegistry::Register<FishingRequirementsUIBehavior>("FishingRequirementsUIBehavior");
    ComponentRegistry::Register<FishingHookUIBehavior>("FishingHookUIBehavior");
    ComponentRegistry::Register<FishingRodPlaceBehavior>("FishingRodPlaceBehavior");
    ComponentRegistry::Register<FishingHooksPanelRV>("FishingHooksPanelRV");
    ComponentRegistry::Register<HookCamera>("HookCamera");
    ComponentRegistry::Register<HookAnimHandler>("HookAnimHandler");
    engine::DataAssetRegistry::Register<FishesDatabase>("FishesDatabase");
    engine::DataAssetRegistry::Register<FishingRodUpgrade>("FishingRodUpgrade");
    // The tag is in every save file from now on: never change it.
    SaveRecordRegistry::Register<FishingTutorialSave>("FishingTutorialSave", engine::FourCC("TUTF"));
    // Static because Register is given only its address: the object must outlive this function,
    // and a repeated call passes the same address again.
    static FishingSpot spot;
    Collaborator<IFishing>::Register(&spot);
}

}  // namespace Brightwell::HarborFalcon
