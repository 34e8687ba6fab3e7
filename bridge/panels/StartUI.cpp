/*
 * Brings up the kit's persistent panels when the first scene wakes, and registers the types that
 * data refers to. StartUI::Awake reports the loading screen and calls StartKpTool, which creates
 * the panel manager and then the advert anchor, both through CreateOnce. RegisterKitPanelTypes is
 * a separate step that StartKpTool does not perform itself.
 */
#include "bridge/panels/StartUI.h"

#include "bridge/audio/AudioManager.h"
#include "bridge/guide/GuideData.h"
#include "bridge/kptool/GetWebManager.h"
#include "bridge/kptool/TJ.h"
#include "bridge/panels/ExitPanel.h"
#include "bridge/panels/GuidePanel.h"
#include "bridge/panels/KitPanels.h"
#include "bridge/panels/KpUIManager.h"
#include "bridge/panels/VideoIcons.h"
#include "bridge/panels/YuansHTPanel.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"

namespace KPTOOL {

namespace {

// Makes sure the world has one object carrying a T. Objects made here are kept across scene loads,
// so when StartUI wakes again the search finds the earlier one and no copy is made. A path that
// does not exist, a template that fails to load or a failed instantiation ends quietly with
// nothing created.
template <class T>
void CreateOnce(engine::World& world, const char* path) {
    if (world.FindObjectOfType<T>(true)) return;
    if (!engine::AssetDatabase::Exists(path)) return;
    engine::TemplateRef ref = engine::TemplateRef::Load(path);
    if (!ref) return;
    if (engine::GameObject* object = engine::Instantiate(ref)) world.DontDestroyOnLoad(object);
}

}  // namespace

void LoadingUIPanel::StartKpTool() {
    engine::World* world = engine::World::Current();
    if (!world) return;
    CreateOnce<KpUIManager>(*world, kManagerTemplate);
    CreateOnce<YuansHTPanel>(*world, kAnchorTemplate);
}

void StartUI::Awake() {
    TJ::App_loading_show();
    LoadingUIPanel::StartKpTool();
}

void RegisterKitPanelTypes() {
    using engine::ComponentRegistry;
    // The strings are the keys that stored data uses, so renaming a class must leave its string
    // alone or change the data with it.
    ComponentRegistry::Register<StartUI>("StartUI");
    ComponentRegistry::Register<KpUIManager>("KpUIManager");
    ComponentRegistry::Register<ExitPanel>("ExitPanel");
    ComponentRegistry::Register<StarPanel>("StarPanel");
    ComponentRegistry::Register<StarPanelButton>("StarPanelButton");
    ComponentRegistry::Register<RemoveDataPanel>("RemoveDataPanel");
    ComponentRegistry::Register<GuidePanel>("GuidePanel");
    ComponentRegistry::Register<YuansHTPanel>("YuansHTPanel");
    ComponentRegistry::Register<MonoYuans>("MonoYuans");
    ComponentRegistry::Register<OpenIsHT>("OpenIsHT");
    ComponentRegistry::Register<IsAdVidieoManager>("IsAdVidieoManager");
    ComponentRegistry::Register<IsAdVideoImage>("IsAdVideoImage");
    ComponentRegistry::Register<IsReadyVideo>("IsReadyVideo");
    ComponentRegistry::Register<AudioManager>("AudioManager");
    ComponentRegistry::Register<AudioItem>("AudioItem");
    ComponentRegistry::Register<MonoAudio>("MonoAudio");
    ComponentRegistry::Register<GetWebManager>("GetWebManager");
    // GuideConfig is a data asset, not a component, so it goes into the other registry.
    engine::DataAssetRegistry::Register<GuideConfig>("GuideConfig");
}

}  // namespace KPTOOL
