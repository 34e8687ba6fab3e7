#pragma once

#include "engine/core/Component.h"

namespace KPTOOL {

// Creates the bridge's persistent objects from their templates, once: the panel manager
// ("templates/ui/QZUIManager.json") and the native-advert anchor panel
// ("templates/ui/QZHTYSPanel.json"). A template that is not there is skipped.
class LoadingUIPanel {
public:
    static constexpr const char* kManagerTemplate = "templates/ui/QZUIManager.json";
    static constexpr const char* kAnchorTemplate = "templates/ui/QZHTYSPanel.json";
    static void StartKpTool();
};

// Placed in the first scene: announces the loading to the kit's statistics and starts the
// bridge's panels.
class StartUI final : public engine::Component {
public:
    void Awake() override;
};

// The bridge's component types, data assets and enumerations, by the names data uses.
void RegisterKitPanelTypes();

}  // namespace KPTOOL
