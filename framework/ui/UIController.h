#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/core/Delegate.h"
#include "framework/core/Vector2Int.h"
#include "framework/ui/CurrencyCloud.h"
#include "framework/ui/UIPage.h"

namespace engine {
class Transform;
}

namespace Brightwell {

// The page registry on the game scene's main canvas (one per game scene). It registers the
// authored pages by their concrete type, initialises them, shows the default page and then
// shows and hides pages by type, announcing each change. It also decides whether the device
// counts as a tablet, keeps the main camera and canvas at hand for world-anchored widgets, and
// fits authored panels into the screen's safe area.
//
// Everything is static and belongs to the controller of the current game scene; a new
// controller replaces it. Without a controller the lookups answer null and the page calls do
// nothing.
class UIController final : public engine::Component {
public:
    // Fits panels into the part of the screen no notch covers. Refresh does the work only when
    // the safe area, the screen size or the orientation changed since the last time.
    struct NotchSaveArea {
        std::vector<engine::Ref<engine::RectTransform>> safePanels;
        bool ConformX = true;  // fit horizontally
        bool ConformY = true;  // fit vertically
        engine::Rect lastSafeArea{0, 0, 0, 0};
        Vector2Int lastScreenSize{0, 0};
        engine::ScreenOrientation lastOrientation = engine::ScreenOrientation::AutoRotation;

        void Refresh();

        template <class V>
        void Fields(V& v) {
            v("safePanels", safePanels);
            v("ConformX", ConformX);
            v("ConformY", ConformY);
        }
    };

    using OnPageOpenedCallback = Delegate<void(UIPage* page, std::type_index type)>;
    using OnPageClosedCallback = Delegate<void(UIPage* page, std::type_index type)>;
    static inline OnPageOpenedCallback OnPageOpenedEvent;
    static inline OnPageClosedCallback OnPageClosedEvent;

    // Authored.
    // The registered type name of the page shown first; empty: the game page.
    std::string defaultPage;
    std::vector<engine::Ref<UIPage>> pages;
    CurrencyCloud currencyCloud;
    NotchSaveArea notchSaveArea;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Long side / short side below 1.7 and a diagonal above 6.5 inches.
    bool GetTabletStage() const;
    // From the screen's pixel size and reported dots per inch; 0 when the density is unknown.
    float GetDeviceDiagonalSizeInInches() const;

    // --- Static interface -------------------------------------------------------------------
    static UIController* Instance();

    // Shows the registered page of that type unless it is already displayed.
    static void ShowPage(std::type_index type);
    template <class T>
    static void ShowPage() {
        ShowPage(std::type_index(typeid(T)));
    }
    // Hides it if it is displayed; the game page becomes the current one.
    static void HidePage(std::type_index type);
    template <class T>
    static void HidePage() {
        HidePage(std::type_index(typeid(T)));
    }
    // The registered page of that type; an unregistered type logs an error and gives nullptr.
    static UIPage* GetPage(std::type_index type);
    template <class T>
    static T* GetPage() {
        return dynamic_cast<T*>(GetPage(std::type_index(typeid(T))));
    }

    // Unloads every authored page that is displayed (level switching).
    static void ResetPages();
    // Switches the game page's input raycaster.
    static void SetGameUIInputState(bool state);
    // The screen point of target position + offset seen by the main camera. A point behind the
    // plane one unit in front of the camera is first pushed onto that plane, so a widget that
    // follows it stays on screen instead of flipping to the opposite side.
    static engine::Vector3 FixUIElementToWorld(const engine::Transform* target, engine::Vector3 offset);

    static const std::unordered_map<std::type_index, engine::Ref<UIPage>>& PagesLink();
    static bool IsTablet();
    static engine::Canvas* MainCanvas();
    static engine::CanvasScaler* CanvasScaler();
    static void SetCanvasScaler(engine::CanvasScaler* scaler);
    static engine::Camera* MainCamera();
    static UIPage* GamePage();
    // The type of the page shown last (the game page's after any hide).
    static std::type_index CurrentPage();
    // The type every hide returns to and the default of defaultPage.
    static std::type_index GamePageType();
    // The game's main page type, set once by the game at registration.
    static void SetGamePageType(std::type_index type);

    template <class V>
    void Fields(V& v) {
        v("defaultPage", defaultPage);
        v("pages", pages);
        v("currencyCloud", currencyCloud);
        v("notchSaveArea", notchSaveArea);
    }
};

// Registers the page controller, the stand-alone safe area and the game page for scene files.
void RegisterUIPageComponents();

}  // namespace Brightwell
