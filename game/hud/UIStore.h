/*
 * Declares the skin store screen as one page component, UIStore, and four smaller components for
 * the tile, the page of tiles, the tab and the preview. UIStore keeps products grouped by page
 * name, takes tiles, pages and dots from three pools, and holds the page index and the drag state.
 * Products travel as raw StoreProduct pointers from those groups into a StorePage and on to its
 * tiles. The current product type and the coin amount are static, so they are shared by every
 * UIStore and outlive any one of them. Members that can be set from outside the code go through
 * the Fields templates under string keys.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Event.h"
#include "framework/store/StoreProduct.h"
#include "framework/tween/TweenCase.h"
#include "framework/ui/UIPage.h"
#include "framework/ui/UIScalableObject.h"
#include "game/hud/UIFade.h"

namespace Brightwell::HarborFalcon {

// A new mode also needs an entry in the name table that closes the header. Is2DProductPreview and
// Is3DProductPreview compare with one value each, so for a third mode both would return false.
enum class StoreViewMode : std::int32_t { View2D = 0, View3D = 1 };

// One tile of the skin store: the skin's picture, an outline and back that show the selection,
// and the markers of a locked skin ("商店购买": obtained in the shop; "升级解锁": by levelling up).
class StoreItemUI final : public engine::Component {
public:
    // Colours are red, green, blue and alpha as fractions of 1. These defaults hold until a Fields
    // visitor writes other values.
    engine::Color outlineColorNeutral{0.55f, 0.45f, 0.32f, 1};
    engine::Color outlineColorSelected{1.0f, 0.78f, 0.15f, 1};
    engine::Color backColorNeutral{0.98f, 0.94f, 0.84f, 1};
    engine::Color backShadowColorNeutral{0.75f, 0.68f, 0.55f, 1};
    engine::Color backColorSelected{1.0f, 0.92f, 0.55f, 1};
    engine::Color backShadowColorSelected{0.9f, 0.65f, 0.1f, 1};
    engine::Ref<engine::Image> productImage;
    engine::Ref<engine::Image> outlineImage;
    engine::Ref<engine::Image> backImage;
    // An entry's role comes from its position in the list, so reordering the entries would swap
    // the markers.
    std::vector<engine::Ref<engine::GameObject>> tip;  // shop marker, level marker, caption
    engine::Ref<engine::Text> tipText;                 // the caption's text
    engine::Ref<engine::Button> button;

    // The visitor receives a reference to each listed member, so the same function can serve for
    // reading and for writing. The key is a separate string: renaming a member leaves the key as
    // it was, while changing the key changes what the visitor looks for. Runtime state such as
    // product_ is not listed and so stays out of its reach.
    template <class V>
    void Fields(V& v) {
        v("outlineColorNeutral", outlineColorNeutral);
        v("outlineColorSelected", outlineColorSelected);
        v("backColorNeutral", backColorNeutral);
        v("backShadowColorNeutral", backShadowColorNeutral);
        v("backColorSelected", backColorSelected);
        v("backShadowColorSelected", backShadowColorSelected);
        v("productImage", productImage);
        v("outlineImage", outlineImage);
        v("backImage", backImage);
        v("tip", tip);
        v("tipText", tipText);
        v("button", button);
    }

    void Awake() override;
    void OnDestroy() override;

    // UpdateItem and SetHighlightState take no product, so they can only work with the one handed
    // over here. Call this first on a tile.
    void Init(StoreProduct* product, bool selected, bool unlocked);
    void UpdateItem(bool selected, bool unlocked);
    void SetHighlightState(bool selected);
    void IsIap(bool isShopItem);
    void OnClick();

    // Null until the tile has been given a product. The tile does not own it, so the product must
    // outlive the tile's use of it.
    StoreProduct* ProductRef() const { return product_; }
    bool Highlighted() const { return highlighted_; }

private:
    StoreProduct* product_ = nullptr;
    bool highlighted_ = false;
    int clickId_ = 0;
};

// One page of tiles.
class StorePage final : public engine::Component {
public:
    engine::Ref<engine::LayoutGroup> gridLayourGroup;

    template <class V>
    void Fields(V& v) {
        v("gridLayourGroup", gridLayourGroup);
    }

    void Init(const std::vector<StoreProduct*>& products);
    void UpdatePage();
    // Hands out the list itself, not a copy. A caller that keeps the reference sees later changes,
    // and its iterators may become invalid when the list is refilled.
    const std::vector<engine::Ref<StoreItemUI>>& StoreItemsList() const { return storeItemsList; }

private:
    std::vector<engine::Ref<StoreItemUI>> storeItemsList;
};

// A tab per product type.
class StoreTab final : public engine::Component {
public:
    // A tab whose data leaves this out stays a PlayerSkin tab.
    StoreProductType type = StoreProductType::PlayerSkin;
    std::string tabName;
    engine::Color frontSelectedColor{1.0f, 0.78f, 0.15f, 1};
    engine::Color frontNeutralColor{0.85f, 0.8f, 0.7f, 1};
    engine::Color backSelectedColor{0.9f, 0.6f, 0.1f, 1};
    engine::Color backNeutralColor{0.6f, 0.55f, 0.45f, 1};
    engine::Ref<engine::Image> frontPanelImage;
    engine::Ref<engine::Image> shadow;
    engine::Ref<engine::Text> tabText;
    engine::Ref<engine::Button> button;

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("tabName", tabName);
        v("frontSelectedColor", frontSelectedColor);
        v("frontNeutralColor", frontNeutralColor);
        v("backSelectedColor", backSelectedColor);
        v("backNeutralColor", backNeutralColor);
        v("frontPanelImage", frontPanelImage);
        v("shadow", shadow);
        v("tabText", tabText);
        v("button", button);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void SetActiveState(bool active);
    void OnClick();

private:
    int clickId_ = 0;
};

// The large picture of the selected skin with its description (the page draws skins flat).
class ProductPreviewController final : public engine::Component {
public:
    float hideDuration = 0.5f;
    StoreViewMode viewMode = StoreViewMode::View2D;
    engine::Ref<engine::RectTransform> previewHolderTransform;
    engine::Ref<engine::Image> previewImage;
    engine::Ref<engine::Text> productDescription;
    engine::Ref<engine::Text> productTitle;

    template <class V>
    void Fields(V& v) {
        v("hideDuration", hideDuration);
        v("viewMode", viewMode);
        v("previewHolderTransform", previewHolderTransform);
        v("previewImage", previewImage);
        v("productDescription", productDescription);
        v("productTitle", productTitle);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Init();
    void VisualizeProduct(StoreProduct* product);
    void ShowPreview();
    void HidePreview(bool immediately);
    bool Is2DProductPreview() const { return viewMode == StoreViewMode::View2D; }
    bool Is3DProductPreview() const { return viewMode == StoreViewMode::View3D; }
    // Null while no product is set. The const return lets callers read the product but not change
    // it through this pointer.
    const StoreProduct* Shown() const { return shown_; }

private:
    StoreProduct* shown_ = nullptr;
    Connection selected_;
    // Shared ownership keeps the tween object alive for as long as the controller holds it, even
    // if the other holders have let go.
    std::shared_ptr<TweenCase> hideCase_;
};

// The skin store page: the player's skins as pages of tiles with page dots, a tab per product
// type, a preview of the selected skin, the unlocked count, the random unlock and its price,
// and the get-coins button. Tapping an unlocked tile wears that skin. Opened by the main
// screen's store button, through the page registry.
class UIStore final : public UIPage,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    static constexpr float HIDDED_PAGE_DELAY = 0.52f;
    static constexpr const char* STORE_ITEM_POOL_NAME = "StoreItem";
    static constexpr const char* PAGES_POOL_NAME = "StorePage";
    static constexpr const char* PAGE_DOT_POOL_NAME = "PageDot";
    // The trailing newline pushes whatever is appended onto a second line: with "100" added, the
    // label reads GET above 100.
    static constexpr const char* GET_COINS_FOR_AD_LABEL = "GET\n";
    static constexpr float PANEL_BOTTOM_OFFSET_Y = -2000;
    static constexpr float kPlacementAdvertDelay = 1.25f;

    // Authored.
    float swipeThereshold = 0.2f;
    // Authored per page, unlike the static currentProductType, which holds the type in use.
    StoreProductType defaultStoreProductType = StoreProductType::PlayerSkin;
    UIFade backgroundFade;
    // Held by value, so its own data is part of this page. The Button that takes the click is a
    // separate reference, closeButtonButton.
    UIScalableObject closeButton;
    engine::Ref<engine::Button> closeButtonButton;
    engine::Ref<engine::Text> unlockedAmountText;
    // This and the next two are templates for pooled objects. Take is given the template on each
    // call, because a Pool does not remember which one its objects came from.
    engine::TemplateRef storeItemPrefab;
    engine::TemplateRef pageDotPrefab;
    engine::TemplateRef pagePrefab;
    engine::Ref<engine::RectTransform> pagesHolderTransform;
    engine::Ref<engine::RectTransform> pageDotsHolderTransform;
    engine::Ref<ProductPreviewController> productPreview;
    engine::Ref<engine::RectTransform> storeAnimatedPanelRect;
    engine::Ref<engine::Button> unlockRandomButton;
    engine::Ref<engine::Text> unlockRandomPriceText;
    engine::Ref<engine::Button> getCoinsButton;
    engine::Ref<engine::Text> coinsForAdsText;
    std::vector<engine::Ref<StoreTab>> tabsList;

    template <class V>
    void Fields(V& v) {
        // Visits the base page's members first. Without this call they would be left out, since
        // Fields is a template that hides the base's version and does not override it.
        UIPage::Fields(v);
        v("swipeThereshold", swipeThereshold);
        v("defaultStoreProductType", defaultStoreProductType);
        v("backgroundFade", backgroundFade);
        v("closeButton", closeButton);
        v("closeButtonButton", closeButtonButton);
        v("unlockedAmountText", unlockedAmountText);
        v("storeItemPrefab", storeItemPrefab);
        v("pageDotPrefab", pageDotPrefab);
        v("pagePrefab", pagePrefab);
        v("pagesHolderTransform", pagesHolderTransform);
        v("pageDotsHolderTransform", pageDotsHolderTransform);
        v("productPreview", productPreview);
        v("storeAnimatedPanelRect", storeAnimatedPanelRect);
        v("unlockRandomButton", unlockRandomButton);
        v("unlockRandomPriceText", unlockRandomPriceText);
        v("getCoinsButton", getCoinsButton);
        v("coinsForAdsText", coinsForAdsText);
        v("tabsList", tabsList);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Init() override;
    void Show() override;
    void Hide() override;

    // Receives the type and not the tab, so two tabs with the same type look alike to the page.
    void OnTabPressed(StoreProductType type);
    void CloseStoreButton();
    void UnlockRandomButton();
    void GetCoinsForAdsButton();
    // A drag callback gets only its own event data, so whatever a swipe must remember between
    // begin, drag and end has to live in the page's members.
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    void InitStoreUI(StoreProductType type);
    void InitPages();
    void UpdateCurrentPage(bool redrawPage);
    void UpdateTabsState();
    void UpdatePagePoints();
    void InitUnlockRandomButton(std::int32_t price);
    // The two flags are independent: the button can be active while the coins fall short.
    void UpdateUnlockRandomButton(bool enoughCoins, bool active);
    void InitGetCoinsButton(const std::string& text);
    void OnNewSkinSelected(StoreProduct* product);

    // Page state, rebuilt on every show and tab change.
    static StoreProductType CurrentProductType() { return currentProductType; }
    // Can be asked without a page instance, and gives 0 until a value has been stored.
    static std::int32_t Coins() { return coins; }
    int CurrentPageIndex() const { return currentPageIndex; }
    int PagesAmount() const { return pagesAmount; }
    bool IsAnimationRunning() const { return isAnimationRunning; }
    const std::vector<engine::Ref<StorePage>>& Pages() const { return pagesList; }
    const std::vector<engine::Ref<engine::Image>>& PageDots() const { return pageDotsImagesList; }
    // The tile of the product on the current type's pages, or null.
    StoreItemUI* TileOf(std::int32_t productId) const;

    // Where tiles, pages and dots wait to be used again.
    struct Pool {
        // Two lists let ReturnAll find what has been handed out without being told. An object
        // should sit in one list at a time, or it could be handed out again while still on screen.
        std::vector<engine::Ref<engine::GameObject>> free;
        std::vector<engine::Ref<engine::GameObject>> used;
    };
    // Use one template per pool. A mixed pool could hand back an object of the wrong kind.
    engine::GameObject* Take(Pool& pool, const engine::TemplateRef& from, engine::Transform* parent);
    // Being static, it sees only the pool it is given. Lists such as pagesList and
    // pageDotsImagesList may still refer to returned objects, so they have to be rebuilt
    // separately.
    static void ReturnAll(Pool& pool);
    Pool& StoreItemPool() { return itemPool_; }

    // Has no instance to work on, so within this class it can reset only the static type and
    // coins. Those would otherwise carry over from one page object to the next.
    static void ResetState();

private:
    engine::Routine RandomUnlock();
    // Accepts only handlers without parameters, such as CloseStoreButton or UnlockRandomButton.
    // OnTabPressed needs a type and does not fit.
    void Listen(engine::Ref<engine::Button>& button, void (UIStore::*handler)());
    void MoveHolder(float x, float duration, bool storeWhenDone);
    // The panel to firstY, then to thenY; `done` when it rests.
    void SlidePanel(float firstY, float firstTime, float thenY, float thenTime, std::function<void()> done);
    float PageWidth() const;
    // Returns a new vector, so a caller may reorder or filter it without disturbing the grouping.
    // The products behind the pointers are still the shared ones.
    std::vector<StoreProduct*> ProductsOfPage(int index) const;

    // The inline keyword allows the definition to stand in a header included by many sources, with
    // one variable shared between them.
    static inline StoreProductType currentProductType = StoreProductType::PlayerSkin;
    static inline std::int32_t coins = 0;

    // A map iterates in ascending key order, not in the order of insertion, so the order of the
    // StorePageName keys decides which group comes first.
    std::map<StorePageName, std::vector<StoreProduct*>> productsByGroupDictionary;
    std::vector<engine::Ref<engine::Image>> pageDotsImagesList;
    std::vector<engine::Ref<StorePage>> pagesList;
    std::vector<StoreProduct*> skinsOnCurrentPageList;
    // Indexes, not product ids or pointers, so they make sense only with the page's list they were
    // gathered from and must be refreshed together with it.
    std::vector<int> closedSkinsOnCurrentPageIndexes;
    std::vector<std::int32_t> pagesAmountForEachProductType;
    engine::Vector2 pagesHolderLocalPosition{0, 0};
    bool isAnimationRunning = false;
    float canvasWidth = 1080;
    float startedStorePanelRectPositionY = 0;
    // Counts from zero, so valid values run from 0 to pagesAmount - 1. At the start both are 0 and
    // the index names no page; check pagesAmount before indexing pagesList.
    int currentPageIndex = 0;
    int pagesAmount = 0;
    engine::Vector2 pressPosition_{0, 0};

    Pool itemPool_, pagePool_, dotPool_;
    // The Button pointers are raw and do not keep the buttons alive, so an entry must not be used
    // after its button is gone.
    std::vector<std::pair<engine::Button*, int>> handlers_;
    Connection selected_;
    // Separate handles let the panel slide, the holder move and the advert delay be controlled one
    // by one.
    std::shared_ptr<TweenCase> panelCase_, holderCase_, advertCase_;
};

void RegisterStorePageComponents();

}  // namespace Brightwell::HarborFalcon

// Stands outside the namespace, hence the fully qualified names.
ENGINE_ENUM_NAMES(Brightwell::HarborFalcon::StoreViewMode, {Brightwell::HarborFalcon::StoreViewMode::View2D, "View2D"},
                  {Brightwell::HarborFalcon::StoreViewMode::View3D, "View3D"})
