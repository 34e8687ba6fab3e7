/*
 * Declares the components of a gallery of unlockable items, from the screen that holds tabs and
 * pages down to the button of a single item. The screen keeps its tabs and pages in lists of Refs,
 * a page keeps its buttons the same way, and a button holds one item with its index. Items,
 * categories, rarities and currencies are held as plain pointers that start null, so these
 * components own none of them. What can be configured passes through the Fields templates, while
 * the private members are run-time state that no visitor sees.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/core/Event.h"
#include "services/meta/DataBank.h"
#include "services/meta/gallery/GalleryParams.h"

namespace Brightwell::HarborFalcon {

using OrielGames::Internal::MetaSystems::CurrencyData;
using OrielGames::Internal::MetaSystems::DataAccessor;
using OrielGames::Internal::MetaSystems::GalleryListener;
using OrielGames::Internal::MetaSystems::GalleryParams;
using OrielGames::Internal::MetaSystems::GalleryUnlockableAsset;
using OrielGames::Internal::MetaSystems::GalleryUnlockableItemRarity;
using OrielGames::Internal::MetaSystems::GalleryUnlockableType;

// How a state of an item button looks.
struct ButtonProfile {
    std::string sprite;
    engine::Color color = engine::Color::White();
    // Half strength by default, on a scale where 0 is invisible and 1 is opaque.
    float disabledAlpha = 0.5f;
    engine::Color assetSpriteColor = engine::Color::White();
    std::string assetSprite;  // the item's own icon when empty

    // The visitor gets each member by reference together with a key, so the same function can
    // serve for reading and for writing. The quoted text is the key: a member can be renamed
    // freely, but changing its text changes the key that data has to match.
    template <class V>
    void Fields(V& v) {
        v("sprite", sprite);
        v("color", color);
        v("disabledAlpha", disabledAlpha);
        v("assetSpriteColor", assetSpriteColor);
        v("assetSprite", assetSprite);
    }
};

// One item of the gallery: shows how it is unlocked, and unlocks or selects it when tapped.
class UIGalleryButton final : public engine::Component {
public:
    // The price panels, one shown at a time.
    enum Panel : int {
        // An unscoped enum over int, so a value turns into a list index without a cast. Counting
        // starts at 0, which makes RandomLocked 0, VideoLocked 3 and Blocked 7. A value put in the
        // middle would shift every one after it, and any list laid out in this order with them.
        RandomLocked,
        UnlockedPanel,
        SelectedPanel,
        VideoLocked,
        PriceLocked,
        IAPLocked,
        VipLocked,
        Blocked
    };

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> assetImage;
    engine::Ref<engine::GameObject> highlight;
    // The length is whatever was configured, not tied to the Panel enum by the compiler. To be
    // indexed by every Panel value it needs eight entries, as Blocked is 7.
    std::vector<engine::Ref<engine::GameObject>> pricePanels;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Image> priceCurrencyIcon;
    engine::Ref<engine::Text> rvCountText;
    engine::Ref<engine::Text> iapPrice;
    // Five looks stand against eight panels, so states that differ in their price panel can still
    // share a look.
    ButtonProfile unlockedButton, selectedButton, lockedButton, lockedIAPButton, vipButton;
    engine::Ref<engine::GameObject> lockedAssetSprite;
    // The {0} is a placeholder for the first format argument. A configured text without it would
    // come out the same whatever was passed in.
    std::string placementIdFormat = "WatchSkinVideo:{0}";

    template <class V>
    void Fields(V& v) {
        v("button", button);
        v("backgroundImage", backgroundImage);
        v("assetImage", assetImage);
        v("highlight", highlight);
        v("pricePanels", pricePanels);
        v("priceText", priceText);
        v("priceCurrencyIcon", priceCurrencyIcon);
        v("rvCountText", rvCountText);
        v("iapPrice", iapPrice);
        v("unlockedButton", unlockedButton);
        v("selectedButton", selectedButton);
        v("lockedButton", lockedButton);
        v("lockedIAPButton", lockedIAPButton);
        v("vipButton", vipButton);
        v("lockedAssetSprite", lockedAssetSprite);
        v("placementIdFormat", placementIdFormat);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    void Init(GalleryUnlockableAsset* item, int index);
    // Null before Init has given the button an item, so code that may run earlier has to check.
    GalleryUnlockableAsset* Item() const { return _unlockable; }
    // 0 is both the starting value and an ordinary first index, so the index cannot tell a fresh
    // button from one that was set up; a null Item() can.
    int Index() const { return _index; }
    std::string PlacementId() const;
    bool Unlocked() const;
    bool Selected() const;
    bool IsClickable() const;
    // The panel this state shows.
    Panel ShownPanel() const;
    void SetHighlight(bool on);
    bool Highlighted() const;
    void Refresh();
    void OnClick();

private:
    void Apply(const ButtonProfile& profile);
    void OnRewarded(const std::string& placement);

    // Not owned: the item has to live at least as long as the button refers to it.
    GalleryUnlockableAsset* _unlockable = nullptr;
    int _index = 0;
    bool _informedOffered = true;
    bool _prevButtonState = false;
    int clickId_ = 0;
    Connection rewarded_;
};

// The page of one rarity in the current category.
class UIGalleryPage final : public engine::Component {
public:
    engine::Ref<engine::Text> rarityText;
    engine::Ref<engine::RectTransform> itemsRoot;
    engine::TemplateRef itemPrefab;

    template <class V>
    void Fields(V& v) {
        v("rarityText", rarityText);
        v("itemsRoot", itemsRoot);
        v("itemPrefab", itemPrefab);
    }

    int Page() const { return page_; }
    // Only stores the number. Nothing is moved, rebuilt or redrawn by it.
    void SetPage(int page) { page_ = page; }
    const GalleryUnlockableItemRarity* Rarity() const { return rarity_; }
    void SetRarity(const GalleryUnlockableItemRarity* rarity);
    void SetItems(const std::vector<GalleryUnlockableAsset*>& items, const GalleryUnlockableType& category);
    void EnableButtons(bool on);
    // A reference to the page's own list, not a copy. A loop over it must not run across a call
    // that changes the list, or its iterators would be left dangling.
    const std::vector<engine::Ref<UIGalleryButton>>& Buttons() const { return _buttons; }
    UIGalleryButton* ButtonOf(const GalleryUnlockableAsset* item) const;

private:
    int page_ = 0;
    // A plain pointer that Rarity() hands out as it is, so the rarity has to outlive its use here.
    // Null means that no rarity has been set yet.
    const GalleryUnlockableItemRarity* rarity_ = nullptr;
    std::vector<engine::Ref<UIGalleryButton>> _buttons;
};

// A tab of a category or a rarity: a toggle among its kind; turning it on raises Active.
class UIGalleryTab final : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Image> isOnImage;

    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("icon", icon);
        v("toggle", toggle);
        v("isOnImage", isOnImage);
    }

    // Category and Rarity both start null. One class serves both kinds of tab, so code that reads
    // either pointer has to allow for null.
    GalleryUnlockableType* Category = nullptr;
    const GalleryUnlockableItemRarity* Rarity = nullptr;
    // Carries no argument, so a listener that serves several tabs has to know by itself, for
    // example through a capture, which one it was attached to.
    Event<> Active;

    void Awake() override;
    void OnDestroy() override;
    void SetCategory(GalleryUnlockableType* category);
    void SetRarity(const GalleryUnlockableItemRarity* rarity);
    void SetInteractable(bool on);
    // On, raising Active; the screen turns the others of its kind off.
    void Select();
    // On or off without raising Active.
    void SetOn(bool on);
    bool IsOn() const;

private:
    int changedId_ = 0;
};

// The random unlock of the current rarity: its cost in its currency.
class UIGalleryRandomUnlockButton final : public engine::Component {
public:
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> currencyIcon;

    template <class V>
    void Fields(V& v) {
        v("costText", costText);
        v("button", button);
        v("currencyIcon", currencyIcon);
    }

    void SetCurrency(CurrencyData* currency);
    // Keeps the address of the accessor and not the number behind it, so the cost can be read
    // afresh each time it is needed. The accessor must therefore stay alive until another one, or
    // null, is set.
    void SetCost(const DataAccessor<int>* cost) { _cost = cost; }
    CurrencyData* Currency() const { return _randomUnlockCurrency; }
    // The current cost; -1 when unknown.
    std::int32_t Cost() const;
    // The caller says whether there is anything left to unlock, because this button knows only a
    // cost and a currency and holds no items.
    void Refresh(bool hasCandidates);

private:
    const DataAccessor<int>* _cost = nullptr;
    CurrencyData* _randomUnlockCurrency = nullptr;
};

// The gallery: a tab per category, a page per rarity with a button per item, and a random
// unlock that spins a roulette over the current page's locked items. Selections are saved per
// category. Opened from the shop page.
class UIGallery final : public engine::Component {
public:
    engine::AssetRef<GalleryParams> shopParams;
    bool initIAPStoreWithGallery = true;
    engine::Ref<engine::GameObject> screen;
    engine::Ref<engine::RectTransform> categoryTabsRoot;
    engine::Ref<engine::RectTransform> rarityTabsRoot;
    engine::Ref<engine::RectTransform> pagesRoot;
    engine::Ref<engine::RectTransform> paginationRoot;
    bool showPagination = true;
    std::vector<engine::Ref<engine::GameObject>> navigationButtons;
    engine::Ref<engine::Button> previousPageButton;
    engine::Ref<engine::Button> nextPageButton;
    bool showNavigationButtons = true;
    engine::Ref<engine::GameObject> bottomButtons;
    engine::Ref<UIGalleryRandomUnlockButton> unlockRandomButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<GalleryListener> listener;
    engine::TemplateRef categoryTabPrefab;
    engine::TemplateRef rarityTabPrefab;
    engine::TemplateRef pagePrefab;
    // With these defaults the maximum delay of 0.5 lies nine increases of 0.05 above the first
    // delay of 0.05, well inside the 20 steps. The four values belong together, so changing one
    // alone shifts that balance.
    std::int32_t rouletteNumberOfSteps = 20;
    float rouletteDelayBetweenSteps = 0.05f;
    float rouletteDelayIncrease = 0.05f;
    float rouletteMaxDelay = 0.5f;
    // These two are accessors and not plain values, and they go through Fields like the configured
    // members. playingRoulette is separate from the private roulettePlaying_, which is the one
    // IsRoulettePlaying returns, so writing one does not by itself change the other.
    DataAccessor<int> currentPage;
    DataAccessor<bool> playingRoulette;

    template <class V>
    void Fields(V& v) {
        v("shopParams", shopParams);
        v("initIAPStoreWithGallery", initIAPStoreWithGallery);
        v("screen", screen);
        v("categoryTabsRoot", categoryTabsRoot);
        v("rarityTabsRoot", rarityTabsRoot);
        v("pagesRoot", pagesRoot);
        v("paginationRoot", paginationRoot);
        v("showPagination", showPagination);
        v("navigationButtons", navigationButtons);
        v("previousPageButton", previousPageButton);
        v("nextPageButton", nextPageButton);
        v("showNavigationButtons", showNavigationButtons);
        v("bottomButtons", bottomButtons);
        v("unlockRandomButton", unlockRandomButton);
        v("closeButton", closeButton);
        v("listener", listener);
        v("categoryTabPrefab", categoryTabPrefab);
        v("rarityTabPrefab", rarityTabPrefab);
        v("pagePrefab", pagePrefab);
        v("rouletteNumberOfSteps", rouletteNumberOfSteps);
        v("rouletteDelayBetweenSteps", rouletteDelayBetweenSteps);
        v("rouletteDelayIncrease", rouletteDelayIncrease);
        v("rouletteMaxDelay", rouletteMaxDelay);
        v("currentPage", currentPage);
        v("playingRoulette", playingRoulette);
    }

    // The saved selection of one category.
    struct SelectionData {
        DataAccessor<int> SelectionIndex;
        // Belongs to one category and passes the item with an index. The screen's own
        // onSelectionChanged passes just the item and is not tied to a category.
        Event<GalleryUnlockableAsset*, int> SelectionChanged;
        int GetSelection() const;
    };

    Event<> onOpened, onClosed, onCurrentTabChanged;
    Event<GalleryUnlockableAsset*> onSelectionChanged, onItemBought;
    Event<GalleryUnlockableAsset*, CurrencyData*, std::int32_t> ItemRandomUnlocked;

    static UIGallery* Instance();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void OpenCategory(GalleryUnlockableType* type, bool forceCreate);
    void GoToCategory(GalleryUnlockableType* category);
    void GoToRarity(const GalleryUnlockableItemRarity* rarity);
    void GoToPageCount(int page);
    void OnCurrentPageChanged(int page);
    void Select(GalleryUnlockableAsset* item);
    // The category comes with the index because selections are kept per category, so an index
    // alone would not say which item is meant.
    void Select(GalleryUnlockableType* type, int index);
    GalleryUnlockableAsset* GetSelection() const;
    GalleryUnlockableAsset* GetSelection(GalleryUnlockableType* category) const;
    void Buy(GalleryUnlockableAsset* item);
    void UnlockRandomItemOnCurrentPage();

    bool IsOpened() const { return isOpened_; }
    bool IsRoulettePlaying() const { return roulettePlaying_; }
    GalleryUnlockableType* CurrentCategory() const { return currentCategory_; }
    int CurrentPage() const;
    const GalleryUnlockableItemRarity* CurrentRarity() const;
    const std::vector<engine::Ref<UIGalleryPage>>& Pages() const { return _pages; }
    const std::vector<engine::Ref<UIGalleryTab>>& CategoryTabs() const { return _tabs; }
    const std::vector<engine::Ref<UIGalleryTab>>& RarityTabs() const { return _raritiesTabs; }
    UIGalleryButton* ButtonOf(const GalleryUnlockableAsset* item) const;
    // The buttons the last roulette lit, in order.
    const std::vector<const GalleryUnlockableAsset*>& LastRoulette() const { return lastRoulette_; }
    void UpdateBottomButtons();

private:
    void InitGallery();
    void Layout();
    // Returns a list by value, so the caller works on its own snapshot, which does not shrink or
    // grow as items are unlocked. The items themselves are still shared through the pointers.
    std::vector<GalleryUnlockableAsset*> RandomCandidates() const;
    engine::Routine Roulette();
    void ClearChildren(engine::RectTransform* root);
    // Only declared here. The body of a template has to be visible where it is used, and since
    // this one is private, that is in the source that implements the class.
    template <class T>
    T* Make(const engine::TemplateRef& from, engine::RectTransform* parent);

    // A plain pointer beside the configurable shopParams reference. It starts null, so it must be
    // filled before anything reads through it.
    GalleryParams* params_ = nullptr;
    GalleryUnlockableType* currentCategory_ = nullptr;
    // Keyed by address: a category is found only through the same object, and iteration order says
    // nothing about the order of the tabs. Adding a category leaves references to the other
    // entries valid, which matters as each holds an event with listeners. The const getters cannot
    // use operator[], because it may insert.
    std::map<const GalleryUnlockableType*, SelectionData> _selectionPerCategory;
    std::vector<engine::Ref<UIGalleryTab>> _tabs, _raritiesTabs;
    std::vector<engine::Ref<UIGalleryPage>> _pages;
    std::vector<const GalleryUnlockableAsset*> lastRoulette_;
    std::vector<Connection> connections_;
    std::vector<std::pair<engine::Ref<engine::Button>, int>> clicks_;
    bool isOpened_ = false;
    bool _firstTimeOpened = true;
    bool built_ = false;
    bool roulettePlaying_ = false;
};

void RegisterGalleryComponents();

}  // namespace Brightwell::HarborFalcon
