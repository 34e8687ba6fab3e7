/*
 * Holds the page registry in one static state object that the instance methods fill and the static
 * calls read. Awake resets the state and links each page to its type, then Start initialises and
 * hides the pages and opens the default one. From there ShowPage and HidePage look the page up,
 * change its displayed state, call its own Show or Hide and announce the result. The main page
 * type lives outside that state, so it outlasts each controller.
 */
#include "framework/ui/UIController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/ui/SafeArea.h"

namespace Brightwell {

namespace {

constexpr float kTabletMaxAspect = 1.7f;
constexpr float kTabletMinDiagonalInches = 6.5f;

// Both type fields read GamePageType when the object is built, so the game has to set its main
// page type before Awake makes a fresh state.
struct ControllerState {
    engine::Ref<UIController> uiController;
    std::type_index currentPage = UIController::GamePageType();
    std::unordered_map<std::type_index, engine::Ref<UIPage>> pagesLink;
    bool isTablet = false;
    engine::Ref<engine::Canvas> mainCanvas;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<UIPage> gamePage;
    engine::Ref<engine::Camera> mainCamera;
    std::type_index defaultPageType = UIController::GamePageType();
};

// Built on first use, so the static calls also work before any controller has woken: they find
// null references and an empty page map.
ControllerState& S() {
    static ControllerState s;
    return s;
}

// The name scene files use for the type, else the compiler's.
std::string PageTypeName(std::type_index type) {
    const engine::ComponentRegistry::Entry* entry = engine::ComponentRegistry::Find(type);
    return entry ? entry->name : std::string(type.name());
}

}  // namespace

void UIController::Awake() {
    ControllerState& s = S();
    // Drops whatever an earlier controller left, so none of its pages or cached components can be
    // found through this one.
    s = ControllerState{};
    s.uiController = this;
    s.mainCanvas = GetComponent<engine::Canvas>();
    s.canvasScaler = GetComponent<engine::CanvasScaler>();
    // Has to come before the scaler is set below, which picks its match value from this result.
    s.isTablet = GetTabletStage();
    s.mainCamera = engine::Camera::Main();
    // On a squarer screen a width match would push the top and bottom of the portrait layout
    // off screen: tablets follow the height.
    if (engine::CanvasScaler* scaler = s.canvasScaler.Get()) scaler->SetMatchWidthOrHeight(s.isTablet ? 1.0f : 0.0f);

    // Empty names the game page (controllers built in code need no registry).
    if (defaultPage.empty()) {
        s.defaultPageType = GamePageType();
    } else if (const engine::ComponentRegistry::Entry* entry = engine::ComponentRegistry::Find(defaultPage)) {
        s.defaultPageType = entry->type;
    } else {
        // The default stays the game page, which the fresh state already holds.
        engine::Log::ErrorF("UIController: default page type '{}' is not registered", defaultPage);
    }

    for (size_t i = 0; i < pages.size(); ++i) {
        UIPage* page = pages[i].Get();
        if (!page) {
            engine::Log::ErrorF("UIController: page {} is missing", i);
            continue;
        }
        // Start switches the canvas off through the page, so it must be cached by then.
        page->CacheComponents();
        // Dereferencing gives the page's concrete type. A lookup by one of its base classes
        // therefore finds nothing.
        const std::type_index type(typeid(*page));
        // The first page of a type wins. A later one stays in the authored list, so Start still
        // initialises and hides it, but no lookup by type returns it.
        if (!s.pagesLink.emplace(type, page).second) {
            engine::Log::ErrorF("UIController: a page of type {} is already registered", PageTypeName(type));
        }
    }
    auto game = s.pagesLink.find(GamePageType());
    if (game != s.pagesLink.end()) s.gamePage = game->second;
}

// Each page is initialised while its object has not yet been switched off here. The default page
// is shown last, after the loop, or the loop would hide it again.
void UIController::Start() {
    for (const engine::Ref<UIPage>& ref : pages) {
        UIPage* page = ref.Get();
        if (!page) continue;
        page->Init();
        if (engine::Canvas* c = page->Canvas()) c->SetEnabled(false);
        if (engine::GameObject* go = page->GetGameObject()) go->SetActive(false);
    }
    currencyCloud.Initialise();
    notchSaveArea.Refresh();
    ShowPage(S().defaultPageType);
}

void UIController::OnDestroy() {
    // When a new controller has already taken over, the old one's destruction must not wipe the
    // new state or release the cloud.
    if (S().uiController.Get() != this) return;
    CurrencyCloud::Release(&currencyCloud);
    S() = ControllerState{};
}

bool UIController::GetTabletStage() const {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // Sorting the sides makes the result the same in portrait and landscape.
    const float longSide = std::max(w, h);
    const float shortSide = std::min(w, h);
    if (!(shortSide > 0)) return false;
    // A 2048 x 1536 screen at 264 dpi has ratio 1.33 and a diagonal of 2560 / 264 = 9.7 inches, so
    // it is a tablet. At 1920 x 1080 the ratio is 1.78 and the size no longer matters.
    return longSide / shortSide < kTabletMaxAspect && GetDeviceDiagonalSizeInInches() > kTabletMinDiagonalInches;
}

float UIController::GetDeviceDiagonalSizeInInches() const {
    const float dpi = engine::Screen::Dpi();
    // A diagonal of 0 fails the tablet test, so a device of unknown density counts as a phone.
    if (!(dpi > 0)) return 0;
    const float w = static_cast<float>(engine::Screen::Width()) / dpi;
    const float h = static_cast<float>(engine::Screen::Height()) / dpi;
    return std::sqrt(w * w + h * h);
}

UIController* UIController::Instance() { return S().uiController.Get(); }

void UIController::ShowPage(std::type_index type) {
    UIPage* page = GetPage(type);
    if (!page || page->IsPageDisplayed()) return;
    // Sets the displayed flag and activates the object first, so Show runs on an active page and a
    // repeated ShowPage from inside it returns at once.
    page->EnableCanvas();
    page->Show();
    // Listeners run before the current page changes, so CurrentPage still gives them the previous
    // type.
    OnPageOpenedEvent(page, type);
    S().currentPage = type;
}

void UIController::HidePage(std::type_index type) {
    UIPage* page = GetPage(type);
    if (!page || !page->IsPageDisplayed()) return;
    // Cleared before Hide, so a second HidePage during a closing animation does nothing. The
    // canvas is left on here; the page turns it off through DisableCanvas.
    page->SetPageDisplayed(false);
    page->Hide();
    // Sent as soon as Hide returns, which can be before a closing animation has ended.
    OnPageClosedEvent(page, type);
    S().currentPage = GamePageType();
}

UIPage* UIController::GetPage(std::type_index type) {
    const auto& link = S().pagesLink;
    auto it = link.find(type);
    if (it == link.end()) {
        // Scenes without a page controller (tools, tests of other parts) simply have no pages.
        if (!Instance()) return nullptr;
        engine::Log::ErrorF("UIController: no page of type {} is registered", PageTypeName(type));
        return nullptr;
    }
    return it->second.Get();
}

void UIController::ResetPages() {
    UIController* controller = Instance();
    if (!controller) return;
    // Walks the authored list rather than the type map, so pages refused as duplicates are covered
    // too. No closed event is sent from here and the current page type stays as it was.
    for (const engine::Ref<UIPage>& ref : controller->pages) {
        UIPage* page = ref.Get();
        if (page && page->IsPageDisplayed()) page->Unload();
    }
}

void UIController::SetGameUIInputState(bool state) {
    UIPage* game = S().gamePage.Get();
    if (!game) return;
    if (engine::GraphicRaycaster* raycaster = game->GraphicRaycaster()) raycaster->SetEnabled(state);
}

engine::Vector3 UIController::FixUIElementToWorld(const engine::Transform* target, engine::Vector3 offset) {
    engine::Camera* camera = MainCamera();
    if (!camera || !target) return {0, 0, 0};
    const engine::Transform* eye = camera->GetTransform();
    engine::Vector3 point = target->Position() + offset;
    if (eye) {
        const engine::Vector3 forward = eye->Forward();
        const engine::Vector3 plane = eye->Position() + forward;
        // Signed distance from the plane along the view direction. With the camera at the origin
        // looking along +z, the point (2, 0, -3) has depth -4 and moves to (2, 0, 1): only the
        // part along the view changes.
        const float depth = engine::Vector3::Dot(point - plane, forward);
        if (depth < 0) point = point - forward * depth;
    }
    return camera->WorldToScreenPoint(point);
}

const std::unordered_map<std::type_index, engine::Ref<UIPage>>& UIController::PagesLink() { return S().pagesLink; }
bool UIController::IsTablet() { return S().isTablet; }
engine::Canvas* UIController::MainCanvas() { return S().mainCanvas.Get(); }
engine::CanvasScaler* UIController::CanvasScaler() { return S().canvasScaler.Get(); }
void UIController::SetCanvasScaler(engine::CanvasScaler* scaler) { S().canvasScaler = scaler; }

engine::Camera* UIController::MainCamera() {
    // The camera found at start-up, or the current main camera once that one is gone.
    if (engine::Camera* camera = S().mainCamera.Get()) return camera;
    return engine::Camera::Main();
}

UIPage* UIController::GamePage() { return S().gamePage.Get(); }
std::type_index UIController::CurrentPage() { return S().currentPage; }
namespace {
// The game sets its main page at registration; without one it is the page base, which no page is.
std::type_index& GamePageTypeSlot() {
    // Kept apart from the controller state, which Awake and OnDestroy reset, so a type set once
    // holds for later scenes.
    static std::type_index type(typeid(UIPage));
    return type;
}
}  // namespace

std::type_index UIController::GamePageType() { return GamePageTypeSlot(); }
void UIController::SetGamePageType(std::type_index type) { GamePageTypeSlot() = type; }

void UIController::NotchSaveArea::Refresh() {
    SafeAreaFitter::Refresh(safePanels, ConformX, ConformY, lastSafeArea, lastScreenSize, lastOrientation);
}

void RegisterUIPageComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UIController>("UIController");
    ComponentRegistry::Register<SafeArea>("SafeArea");
}

}  // namespace Brightwell
