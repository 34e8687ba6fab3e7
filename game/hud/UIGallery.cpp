/*
 * Builds and runs the gallery, where items are shown, unlocked and selected. The screen makes one
 * tab per category and one page per rarity that has items, and each page fills itself with item
 * buttons. A tap goes from the button back to the screen through the shared instance, to select or
 * buy, or to the video service or store. Selections are kept per category under saved keys, and
 * listeners hear of purchases, random unlocks and selection changes. Awake must prepare the
 * selections before InitGallery builds the tabs, and pages appear only once OpenCategory runs.
 */
#include "game/hud/UIGallery.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/audio/AudioController.h"
#include "services/meta/DataBankSaver.h"
#include "services/meta/IRewardedVideoService.h"
#include "services/meta/store/IStoreImplementation.h"
#include "services/meta/store/MetaServices.h"
#include "services/meta/subscriptions/Subscriptions.h"

namespace Brightwell::HarborFalcon {

namespace {

using OrielGames::Internal::MetaSystems::AssetUnlockMode;
using OrielGames::Internal::MetaSystems::IPurchaseCustomAction;
using OrielGames::Internal::MetaSystems::IRewardedVideoService;
using OrielGames::Internal::MetaSystems::IStoreImplementation;
using OrielGames::Internal::MetaSystems::MetaServices;
using OrielGames::Internal::MetaSystems::RegisterForPersistence;

// Set by InitGallery and not by Awake, so until the gallery is built the item buttons find no
// screen and none of them counts as selected.
UIGallery* g_instance = nullptr;
const bool kStateRegistered = engine::ProcessState::Register("UIGallery", [] { g_instance = nullptr; });

// Either step may yield null, so callers test the result before using it.
IRewardedVideoService* Videos() {
    auto* service = MetaServices::RewardVideoService();
    return service ? service->RewardedVideo() : nullptr;
}

void ShowObject(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

// "1,250" for 1250.
std::string Grouped(std::int32_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Commas go in from the right, so the positions still to be handled do not shift. For 1234567
    // the first goes in at 4 and the next at 1, giving 1,234,567.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

// --- Item button ----------------------------------------------------------------------------------

void UIGalleryButton::Awake() {
    (void)kStateRegistered;
    // A button assigned in the authored data wins; the component on the same object is only the
    // fallback.
    if (!button) button = GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) {
        engine::Ref<UIGalleryButton> self(this);
        clickId_ = b->onClick.AddListener([self] {
            if (UIGalleryButton* me = self.Get()) me->OnClick();
        });
    }
    // The subscription is made only if the video service exists when the button awakes.
    if (IRewardedVideoService* videos = Videos()) {
        engine::Ref<UIGalleryButton> self(this);
        rewarded_ =
            videos->OnRewardedVideoAdRewarded.Connect([self](const std::string&, int, const std::string& where) {
                // Every item button hears every rewarded video, so OnRewarded has to pick out its
                // own by placement.
                if (UIGalleryButton* me = self.Get()) me->OnRewarded(where);
            });
    }
}

void UIGalleryButton::OnDestroy() {
    if (engine::Button* b = button.Get(); b && clickId_) b->onClick.RemoveListener(clickId_);
    rewarded_.Disconnect();
}

void UIGalleryButton::OnEnable() { Refresh(); }

// Forgetting the offer lets the same video be reported again when the button is next enabled, for
// instance when its page is shown again.
void UIGalleryButton::OnDisable() {
    _informedOffered = false;
    _prevButtonState = false;
}

// Whatever changed (a currency, a count, an unlock, the selection, a video coming or going)
// shows on the next frame.
void UIGalleryButton::Update() { Refresh(); }

void UIGalleryButton::Init(GalleryUnlockableAsset* item, int index) {
    _unlockable = item;
    _index = index;
    // The highlight belongs to the roulette, so a new button starts without it whatever the prefab
    // shows.
    SetHighlight(false);
    Refresh();
}

std::string UIGalleryButton::PlacementId() const {
    if (!_unlockable) return {};
    std::string id = placementIdFormat;
    // Only the first {0} is replaced, and 3 is the length of that mark. A format shop_{0} with an
    // object named Hat gives shop_Hat. The name must tell items apart, because OnRewarded matches
    // rewards by this id.
    if (const auto at = id.find("{0}"); at != std::string::npos) id.replace(at, 3, _unlockable->ObjectName());
    return id;
}

bool UIGalleryButton::Unlocked() const { return _unlockable && _unlockable->IsUnlocked(); }

bool UIGalleryButton::Selected() const {
    UIGallery* gallery = UIGallery::Instance();
    // The comparison is with the selection in the item's own category, so each category has its
    // own selected item.
    return _unlockable && gallery && _unlockable->Type && gallery->GetSelection(_unlockable->Type) == _unlockable;
}

// Decides whether a tap can do anything. The selected item refuses taps, an unlocked one accepts
// them in order to be selected, and a locked one depends on its condition and then on its unlock
// mode.
bool UIGalleryButton::IsClickable() const {
    if (!_unlockable || Selected()) return false;
    if (Unlocked()) return true;
    if (_unlockable->BlockedByCondition()) return false;
    switch (_unlockable->unlockMode) {
        case AssetUnlockMode::Price: {
            const CurrencyData* currency = _unlockable->Currency();
            // This is where affordability is tested. Buy unlocks without looking at the balance,
            // so it relies on the button being disabled when the currency falls short.
            return currency && currency->Value() >= _unlockable->Price();
        }
        case AssetUnlockMode::RewardVideo: {
            IRewardedVideoService* videos = Videos();
            return videos && videos->IsRewardedVideoAdAvailable() && !videos->IsRewardedVideoAdShowing() &&
                   _unlockable->watchedRv.Value() < _unlockable->rvCountToUnlock;
        }
        case AssetUnlockMode::IAP: {
            IStoreImplementation* store = MetaServices::Store();
            return store && store->CanBuyProduct(_unlockable->ProductId());
        }
        case AssetUnlockMode::Subscription: {
            const auto* subscription = _unlockable->subscriptionData.Get();
            return MetaServices::Store() && subscription && !subscription->IsPurchased();
        }
        // Such items are won through the random unlock button and not by tapping them.
        case AssetUnlockMode::Random: return false;
    }
    return false;
}

// The returned value is also an index into pricePanels, so the order of the Panel values must
// match the authored order of the panels.
UIGalleryButton::Panel UIGalleryButton::ShownPanel() const {
    if (Unlocked()) return Selected() ? SelectedPanel : UnlockedPanel;
    // Store and subscription items keep their price on show even behind a condition.
    if (_unlockable && !_unlockable->CanUnlockByIAP() && !_unlockable->CanUnlockBySubscription() &&
        _unlockable->BlockedByCondition())
        return Blocked;
    // A button without an item is treated as a random one, which avoids reading the mode through a
    // null pointer.
    switch (_unlockable ? _unlockable->unlockMode : AssetUnlockMode::Random) {
        case AssetUnlockMode::Price: return PriceLocked;
        case AssetUnlockMode::RewardVideo: return VideoLocked;
        case AssetUnlockMode::IAP: return IAPLocked;
        case AssetUnlockMode::Subscription: return VipLocked;
        case AssetUnlockMode::Random: return RandomLocked;
    }
    return Blocked;
}

void UIGalleryButton::SetHighlight(bool on) { ShowObject(highlight, on); }

bool UIGalleryButton::Highlighted() const {
    const engine::GameObject* h = highlight.Get();
    return h && h->ActiveSelf();
}

void UIGalleryButton::Apply(const ButtonProfile& profile) {
    if (engine::Image* back = backgroundImage.Get()) {
        // A profile without a sprite keeps the current background and changes only its colour.
        if (!profile.sprite.empty()) back->SetSprite(profile.sprite);
        back->SetColor(profile.color);
    }
    if (engine::Button* b = button.Get()) {
        engine::ColorBlock colors = b->Colors();
        colors.normalColor = colors.highlightedColor = colors.pressedColor = colors.selectedColor = profile.color;
        // The disabled state keeps the profile's colour and differs only in alpha, so a locked
        // item fades instead of changing hue.
        colors.disabledColor = engine::Color{profile.color.r, profile.color.g, profile.color.b, profile.disabledAlpha};
        b->SetColors(colors);
    }
    if (engine::Image* asset = assetImage.Get()) {
        // A sprite set in the profile replaces the item's own icon. The icon is used only when the
        // profile leaves it empty.
        asset->SetSprite(profile.assetSprite.empty() && _unlockable ? _unlockable->Icon() : profile.assetSprite);
        asset->SetColor(profile.assetSpriteColor);
    }
}

// Rebuilds the whole look of the button from the item's present state. It runs every frame through
// Update, so it must give the same result when repeated; the offer report below is guarded for
// that reason.
void UIGalleryButton::Refresh() {
    if (!_unlockable) return;
    const bool unlocked = Unlocked();
    const AssetUnlockMode mode = _unlockable->unlockMode;
    if (engine::Image* asset = assetImage.Get())
        asset->GetGameObject()->SetActive(unlocked || mode != AssetUnlockMode::Random);
    ShowObject(lockedAssetSprite, !unlocked && mode == AssetUnlockMode::Random);
    const bool clickable = IsClickable();
    if (engine::Button* b = button.Get()) b->SetInteractable(clickable);
    const Panel shown = ShownPanel();
    // At most one panel stays on, the one whose position equals the chosen value. A list shorter
    // than the Panel values simply shows none for the missing ones.
    for (std::size_t i = 0; i < pricePanels.size(); ++i) ShowObject(pricePanels[i], static_cast<int>(i) == shown);

    // The texts are filled whether or not the item is unlocked, since the panel choice above
    // decides what is visible.
    switch (mode) {
        case AssetUnlockMode::IAP:
            if (IStoreImplementation* store = MetaServices::Store())
                SetText(iapPrice, store->GetProductPriceString(_unlockable->ProductId()));
            break;
        case AssetUnlockMode::RewardVideo:
            SetText(rvCountText, fmt::format("{}/{}", _unlockable->watchedRv.Value(), _unlockable->rvCountToUnlock));
            break;
        case AssetUnlockMode::Price:
            SetText(priceText, Grouped(_unlockable->Price()));
            if (engine::Image* icon = priceCurrencyIcon.Get(); icon && _unlockable->Currency())
                icon->SetSprite(_unlockable->Currency()->icon);
            break;
        default: break;
    }
    // The selected, unlocked and locked looks exclude each other. Among locked items only
    // subscription and store items have a look of their own; the rest share lockedButton.
    if (unlocked) Apply(Selected() ? selectedButton : unlockedButton);
    else
        Apply(mode == AssetUnlockMode::Subscription ? vipButton
              : mode == AssetUnlockMode::IAP        ? lockedIAPButton
                                                    : lockedButton);

    // A video offered to the player is reported once, when it becomes there to take.
    if (!unlocked && mode == AssetUnlockMode::RewardVideo && clickable && !_prevButtonState && !_informedOffered) {
        if (IRewardedVideoService* videos = Videos()) videos->InformAdVideoSuggested(PlacementId());
        _informedOffered = true;
    }
    // Stored last, so that the test above compares with the previous refresh and reacts to the
    // change from unavailable to available.
    _prevButtonState = clickable;
}

void UIGalleryButton::OnClick() {
    if (!_unlockable) return;
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
    UIGallery* gallery = UIGallery::Instance();
    // An owned item is selected, and the unlock modes below are never reached for it.
    if (Unlocked()) {
        if (gallery) gallery->Select(_unlockable);
        Refresh();
        return;
    }
    switch (_unlockable->unlockMode) {
        case AssetUnlockMode::Price:
            if (gallery) gallery->Buy(_unlockable);
            break;
        case AssetUnlockMode::RewardVideo:
            // Switched off before the video starts, so that a second tap cannot ask for another
            // one. The branch returns without Refresh, which could switch it straight back on; the
            // next Update decides again.
            if (engine::Button* b = button.Get()) b->SetInteractable(false);
            if (IRewardedVideoService* videos = Videos()) videos->ShowRewardedVideo(PlacementId());
            return;
        case AssetUnlockMode::IAP:
            // A custom action takes the place of the store purchase entirely, so it has to carry
            // the purchase through itself.
            if (IPurchaseCustomAction* action = _unlockable->PurchaseCustomAction()) action->Execute(_unlockable);
            else if (IStoreImplementation* store = MetaServices::Store())
                store->PurchaseProduct(_unlockable->ProductId());
            break;
        case AssetUnlockMode::Subscription:
            if (IPurchaseCustomAction* action = _unlockable->PurchaseCustomAction()) action->Execute(_unlockable);
            else if (IStoreImplementation* store = MetaServices::Store(); store && _unlockable->subscriptionData.Get())
                store->PurchaseProduct(_unlockable->subscriptionData.Get()->WeeklySubscriptionId());
            break;
        case AssetUnlockMode::Random: break;
    }
    Refresh();
}

void UIGalleryButton::OnRewarded(const std::string& placement) {
    // The placement test keeps one reward from counting for other items, since each button
    // receives the same event.
    if (!_unlockable || !_unlockable->CanUnlockByRewardVideo() || placement != PlacementId()) return;
    // The item unlocks itself once the count is reached.
    _unlockable->watchedRv.SetValue(_unlockable->watchedRv.Value() + 1);
    Refresh();
}

// --- Page -----------------------------------------------------------------------------------------

void UIGalleryPage::SetRarity(const GalleryUnlockableItemRarity* rarity) {
    // A null rarity is stored as well, but the title then keeps its earlier text and colour.
    rarity_ = rarity;
    if (engine::Text* t = rarityText.Get(); t && rarity) {
        t->SetText(rarity->label);
        t->SetColor(rarity->titleColor);
    }
}

// Replaces the page's buttons outright, so pointers to the old ones must not be kept across this
// call.
void UIGalleryPage::SetItems(const std::vector<GalleryUnlockableAsset*>& items, const GalleryUnlockableType& category) {
    for (auto& b : _buttons)
        if (UIGalleryButton* button = b.Get()) {
            // Hidden first, so the old button is out of sight whenever the engine carries out the
            // destruction.
            button->GetGameObject()->SetActive(false);
            engine::World::Current()->Destroy(button->GetGameObject());
        }
    _buttons.clear();
    // Without an items root the buttons hang directly under the page.
    engine::Transform* parent = itemsRoot.Get() ? itemsRoot->GetTransform() : GetTransform();
    for (GalleryUnlockableAsset* item : items) {
        engine::GameObject* made = engine::Instantiate(itemPrefab, parent);
        UIGalleryButton* button = made ? made->GetComponent<UIGalleryButton>() : nullptr;
        if (!button) continue;
        // The index is the item's place in its whole category, which is what the saved selection
        // uses. It differs from its position on this page, which holds one rarity in sorted order.
        button->Init(item, category.GetIndex(item));
        _buttons.emplace_back(button);
    }
}

void UIGalleryPage::EnableButtons(bool on) {
    // This enables the button component and leaves its interactable flag alone, because each item
    // button rewrites that flag on every refresh.
    for (auto& b : _buttons)
        if (UIGalleryButton* button = b.Get())
            if (engine::Button* ui = button->button.Get()) ui->SetEnabled(on);
}

// Returns null when the item is not on this page, as with an item of another rarity.
UIGalleryButton* UIGalleryPage::ButtonOf(const GalleryUnlockableAsset* item) const {
    for (const auto& b : _buttons)
        if (UIGalleryButton* button = b.Get(); button && button->Item() == item) return button;
    return nullptr;
}

// --- Tabs -----------------------------------------------------------------------------------------

void UIGalleryTab::Awake() {
    if (!toggle) toggle = GetComponent<engine::Toggle>();
    if (engine::Toggle* t = toggle.Get()) {
        engine::Ref<UIGalleryTab> self(this);
        changedId_ = t->onValueChanged.AddListener([self](bool on) {
            UIGalleryTab* tab = self.Get();
            if (!tab) return;
            // A tap on the tab that is on keeps it on: one of its kind is always chosen.
            if (!on) {
                // SetOn does not notify, so putting the toggle back does not call this listener
                // again.
                tab->SetOn(true);
                return;
            }
            tab->SetOn(true);
            // Raised only when the toggle goes on, so a tap on the tab already chosen does not
            // rebuild its pages.
            tab->Active.Raise();
        });
    }
}

void UIGalleryTab::OnDestroy() {
    if (engine::Toggle* t = toggle.Get(); t && changedId_) t->onValueChanged.RemoveListener(changedId_);
}

void UIGalleryTab::SetCategory(GalleryUnlockableType* category) {
    Category = category;
    if (!category) return;
    if (engine::Text* t = label.Get()) {
        t->GetGameObject()->SetActive(category->showLabel);
        t->SetText(category->label);
        t->SetColor(category->labelColor);
    }
    if (engine::Image* i = icon.Get()) {
        // The icon needs both the category's consent and a sprite name, so a category without a
        // picture leaves no blank image.
        i->GetGameObject()->SetActive(category->showIcon && !category->icon.empty());
        i->SetSprite(category->icon);
        i->SetColor(category->iconColor);
    }
}

void UIGalleryTab::SetRarity(const GalleryUnlockableItemRarity* rarity) {
    Rarity = rarity;
    if (engine::Text* t = label.Get(); t && rarity) t->SetText(rarity->label);
    // Rarity tabs use text only, so an icon present in the prefab is hidden.
    if (engine::Image* i = icon.Get()) i->GetGameObject()->SetActive(false);
}

void UIGalleryTab::SetInteractable(bool on) {
    if (engine::Toggle* t = toggle.Get()) t->SetInteractable(on);
    if (engine::Image* i = isOnImage.Get()) {
        engine::Color c = i->GetColor();
        c.a = on ? 1.0f : 0.25f;
        i->SetColor(c);
    }
}

void UIGalleryTab::Select() {
    // Does from code what a tap does. SetOn is silent, so Active has to be raised separately or
    // the gallery would not open the category.
    SetOn(true);
    Active.Raise();
}

void UIGalleryTab::SetOn(bool on) {
    // The silent setter matters: the gallery calls SetOn on all its tabs while opening a category,
    // and notifying would open categories again from inside that call.
    if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
    if (engine::Image* i = isOnImage.Get()) i->GetGameObject()->SetActive(on);
}

bool UIGalleryTab::IsOn() const {
    const engine::Toggle* t = toggle.Get();
    return t && t->IsOn();
}

// --- Random unlock button ---------------------------------------------------------------------------

void UIGalleryRandomUnlockButton::SetCurrency(CurrencyData* currency) {
    _randomUnlockCurrency = currency;
    if (engine::Image* i = currencyIcon.Get(); i && currency) i->SetSprite(currency->icon);
}

// No cost is reported as -1, so a real price of 0 can still be told apart from a missing one.
std::int32_t UIGalleryRandomUnlockButton::Cost() const { return _cost ? _cost->Value() : -1; }

void UIGalleryRandomUnlockButton::Refresh(bool hasCandidates) {
    const std::int32_t cost = Cost();
    if (engine::Text* t = costText.Get()) t->SetText(cost >= 0 ? std::to_string(cost) : std::string());
    // A missing cost or currency makes the unlock unaffordable. With a cost of 200 a balance of
    // 150 disables the button and 200 enables it.
    const bool affordable = cost >= 0 && _randomUnlockCurrency && _randomUnlockCurrency->Value() >= cost;
    if (engine::Button* b = button.Get()) b->SetInteractable(hasCandidates && affordable);
}

// --- Screen ---------------------------------------------------------------------------------------

UIGallery* UIGallery::Instance() { return g_instance; }

int UIGallery::SelectionData::GetSelection() const {
    int index = 0;
    // When nothing has been stored the first item counts as selected, matching the 0 that Awake
    // seeds.
    return SelectionIndex.TryGetValue(index) ? index : 0;
}

void UIGallery::Awake() {
    // Without a configuration the screen stays inert: Start, Open and the building of tabs all
    // depend on params_.
    params_ = shopParams.Get();
    if (!params_) {
        engine::Log::Error("[Gallery]: no gallery configuration is set");
        return;
    }
    currentCategory_ = params_->UnlockableTypes().empty() ? nullptr : params_->UnlockableTypes().front();
    engine::Ref<UIGallery> self(this);
    for (GalleryUnlockableType* category : params_->UnlockableTypes()) {
        SelectionData& selection = _selectionPerCategory[category];
        // The category's name is part of the saved key, so names must be distinct, and renaming a
        // category loses its stored selection.
        selection.SelectionIndex.dataKey = "Gallery_Selection_" + category->Name();
        RegisterForPersistence(selection.SelectionIndex);
        int held = 0;
        // Seeded before the listener below is connected, so filling in the default does not
        // announce a selection change.
        if (!selection.SelectionIndex.TryGetValue(held)) selection.SelectionIndex.SetValue(0);
        connections_.push_back(selection.SelectionIndex.OnValueChange([self, category](const int& index) {
            UIGallery* gallery = self.Get();
            // Changes in categories that are not open are ignored here; Select raises its own
            // event for those.
            if (!gallery || gallery->currentCategory_ != category) return;
            const auto items = category->Items();
            GalleryUnlockableAsset* item =
                index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)] : nullptr;
            gallery->_selectionPerCategory[category].SelectionChanged.Raise(item, index);
        }));
    }
    // An empty key means the page is not remembered, and the code that writes currentPage makes
    // the same test.
    if (!currentPage.dataKey.empty()) RegisterForPersistence(currentPage);
    if (GalleryListener* pay = listener.Get()) {
        engine::Ref<GalleryListener> payer(pay);
        // Buy only unlocks and raises the event, so what the purchase should cost is left to this
        // listener.
        connections_.push_back(onItemBought.Connect([payer](GalleryUnlockableAsset* item) {
            if (GalleryListener* l = payer.Get()) l->OnItemBought(item);
        }));
        connections_.push_back(onOpened.Connect([self, payer] {
            GalleryListener* l = payer.Get();
            if (UIGallery* gallery = self.Get(); l && gallery) l->OnGalleryOpened(gallery->ItemRandomUnlocked);
        }));
        connections_.push_back(onClosed.Connect([payer] {
            if (GalleryListener* l = payer.Get()) l->OnGalleryClosed();
        }));
    }
    // Ties a handler to this gallery and records the button with its listener id, so OnDestroy can
    // remove them all. A missing button is skipped.
    auto listen = [this, self](engine::Button* b, auto handler) {
        if (!b) return;
        clicks_.emplace_back(b, b->onClick.AddListener([self, handler] {
            if (UIGallery* gallery = self.Get()) handler(*gallery);
        }));
    };
    listen(closeButton.Get(), [](UIGallery& g) {
        AudioController::PlaySound(AudioController::Sounds().buttonSound);
        g.Close();
    });
    // Both arrows clamp at the ends: from page 0 of 3 the left one stays at 0, and from page 2 the
    // right one stays at 2.
    listen(previousPageButton.Get(), [](UIGallery& g) { g.GoToPageCount(std::max(0, g.CurrentPage() - 1)); });
    listen(nextPageButton.Get(),
           [](UIGallery& g) { g.GoToPageCount(std::min(static_cast<int>(g._pages.size()) - 1, g.CurrentPage() + 1)); });
    if (UIGalleryRandomUnlockButton* random = unlockRandomButton.Get())
        listen(random->button.Get(), [](UIGallery& g) { g.UnlockRandomItemOnCurrentPage(); });
    ShowObject(screen, false);
    ShowObject(bottomButtons, false);
}

void UIGallery::Start() {
    if (!params_) return;
    IStoreImplementation* store = MetaServices::Store();
    // The store is started from here only if asked for and not already running.
    if (store && !store->IsInitialised() && initIAPStoreWithGallery) store->Initialise();
    InitGallery();
}

// The random unlock follows its currency, its cost and the unlocks while the gallery is open.
void UIGallery::Update() {
    if (isOpened_) UpdateBottomButtons();
}

void UIGallery::OnDestroy() {
    for (auto& [button, id] : clicks_)
        if (engine::Button* b = button.Get()) b->onClick.RemoveListener(id);
    clicks_.clear();
    // Dropping the connections stops the events of the configuration and the listener from calling
    // into this gallery.
    connections_.clear();
    // A newer gallery may already have taken the shared pointer, and it must keep it.
    if (g_instance == this) g_instance = nullptr;
}

void UIGallery::ClearChildren(engine::RectTransform* root) {
    if (!root) return;
    // Works from its own list of children, so destroying them cannot disturb the loop.
    const std::vector<engine::Transform*> children = root->GetTransform()->Children();
    for (engine::Transform* child : children) {
        child->GetGameObject()->SetActive(false);
        engine::World::Current()->Destroy(child->GetGameObject());
    }
}

template <class T>
T* UIGallery::Make(const engine::TemplateRef& from, engine::RectTransform* parent) {
    // Gives null when the template cannot be made or lacks the wanted component, so callers skip
    // that entry. Without a parent the new object goes under the gallery itself.
    engine::GameObject* made = engine::Instantiate(from, parent ? parent->GetTransform() : GetTransform());
    return made ? made->GetComponent<T>() : nullptr;
}

// Prepares the configuration, clears what stands under the tab and page roots, and makes the tabs.
// No page is made here: tabs are only marked, and OpenCategory fills the pages when the gallery
// opens.
void UIGallery::InitGallery() {
    params_->Initialize();
    g_instance = this;
    _firstTimeOpened = true;
    built_ = true;
    // Clears objects left under the roots by the scene or an earlier build, which would otherwise
    // stand beside the new ones.
    ClearChildren(categoryTabsRoot.Get());
    ClearChildren(pagesRoot.Get());
    _pages.clear();
    Layout();

    engine::Ref<UIGallery> self(this);
    _tabs.clear();
    for (GalleryUnlockableType* category : params_->UnlockableTypes()) {
        UIGalleryTab* tab = Make<UIGalleryTab>(categoryTabPrefab, categoryTabsRoot.Get());
        if (!tab) continue;
        tab->SetCategory(category);
        tab->SetOn(false);
        tab->Active.Connect(*this, [self, category] {
            // A tap asks for a forced build, so the pages are filled afresh from the category's
            // items.
            if (UIGallery* gallery = self.Get()) gallery->OpenCategory(category, true);
        });
        _tabs.emplace_back(tab);
    }
    ClearChildren(rarityTabsRoot.Get());
    _raritiesTabs.clear();
    for (GalleryUnlockableItemRarity* rarity : params_->Rarities()) {
        UIGalleryTab* tab = Make<UIGalleryTab>(rarityTabPrefab, rarityTabsRoot.Get());
        if (!tab) continue;
        tab->SetRarity(rarity);
        tab->SetOn(false);
        tab->Active.Connect(*this, [self, rarity] {
            if (UIGallery* gallery = self.Get()) gallery->GoToRarity(rarity);
        });
        _raritiesTabs.emplace_back(tab);
    }
    // The new tabs all start off, so the first is marked to give Open a category to start from.
    if (!_tabs.empty() && std::none_of(_tabs.begin(), _tabs.end(), [](const auto& t) { return t->IsOn(); }))
        _tabs.front()->SetOn(true);
    // A single category leaves nothing to choose, so its tab is hidden. It stays in the list,
    // because Open still reads the category from it.
    if (_tabs.size() == 1) _tabs.front()->GetGameObject()->SetActive(false);

    // What is unlocked becomes the selection.
    connections_.push_back(params_->onItemUnlocked.Connect([self](GalleryUnlockableAsset* item) {
        if (UIGallery* gallery = self.Get()) gallery->Select(item);
    }));
}

void UIGallery::Open() {
    // Covers an opening that comes before Start has built the gallery.
    if (!built_ && params_) InitGallery();
    if (!params_) return;
    isOpened_ = true;
    UIGalleryTab* chosen = nullptr;
    for (auto& t : _tabs)
        if (t->IsOn()) {
            chosen = t.Get();
            break;
        }
    if (!chosen && !_tabs.empty()) chosen = _tabs.front().Get();
    // The first opening forces a build. Later ones reuse the pages if the category is unchanged,
    // and the buttons bring themselves up to date.
    if (chosen) OpenCategory(chosen->Category, _firstTimeOpened);
    _firstTimeOpened = false;
    // Raised when the pages are ready but before the screen is shown, so listeners can prepare
    // what the player will see.
    onOpened.Raise();
    ShowObject(screen, true);
    UpdateBottomButtons();
}

void UIGallery::Close() {
    // Cleared before the final update, which hides the bottom buttons on the strength of this
    // flag.
    isOpened_ = false;
    onClosed.Raise();
    ShowObject(screen, false);
    UpdateBottomButtons();
}

// Makes a category current and matches the pages to its rarities. Existing pages are reused by
// position, surplus ones are destroyed and missing ones are made. A null type is ignored.
void UIGallery::OpenCategory(GalleryUnlockableType* type, bool forceCreate) {
    if (!type) return;
    for (auto& t : _tabs) t->SetOn(t->Category == type);
    // The same category with its pages in place only needs the bottom buttons refreshed, but
    // listeners are still told.
    if (type == currentCategory_ && !forceCreate && !_pages.empty()) {
        UpdateBottomButtons();
        onCurrentTabChanged.Raise();
        return;
    }
    currentCategory_ = type;
    onCurrentTabChanged.Raise();

    std::vector<GalleryUnlockableItemRarity*> rarities;
    for (GalleryUnlockableItemRarity* rarity : params_->Rarities())
        if (!type->GetUnlockablesByRarity(rarity).empty()) rarities.push_back(rarity);
    std::stable_sort(rarities.begin(), rarities.end(), [](auto* a, auto* b) { return a->order < b->order; });
    for (auto& tab : _raritiesTabs)
        tab->GetGameObject()->SetActive(std::find(rarities.begin(), rarities.end(), tab->Rarity) != rarities.end());

    // Going from a category with 4 rarities to one with 2 destroys the last two pages and refills
    // the first two.
    while (_pages.size() > rarities.size()) {
        if (UIGalleryPage* page = _pages.back().Get()) {
            page->GetGameObject()->SetActive(false);
            engine::World::Current()->Destroy(page->GetGameObject());
        }
        _pages.pop_back();
    }
    for (std::size_t i = 0; i < rarities.size(); ++i) {
        std::vector<GalleryUnlockableAsset*> items = type->GetUnlockablesByRarity(rarities[i]);
        std::stable_sort(items.begin(), items.end(),
                         [](const GalleryUnlockableAsset* a, const GalleryUnlockableAsset* b) {
                             return OrielGames::Internal::MetaSystems::GalleryItemOrder(*a, *b);
                         });
        // A slot whose page has been destroyed is treated like a missing one and gets a new page
        // in the same place.
        UIGalleryPage* page = i < _pages.size() ? _pages[i].Get() : nullptr;
        if (!page) {
            page = Make<UIGalleryPage>(pagePrefab, pagesRoot.Get());
            if (!page) continue;
            if (i < _pages.size()) _pages[i] = page;
            else _pages.emplace_back(page);
        }
        page->SetPage(static_cast<int>(i));
        page->SetRarity(rarities[i]);
        page->SetItems(items, *type);
        page->EnableButtons(static_cast<int>(i) == CurrentPage());
    }
    // Must follow the page loop, since it counts the pages and settles the current one. The rarity
    // read just below depends on that.
    Layout();
    if (UIGalleryRandomUnlockButton* random = unlockRandomButton.Get()) {
        const auto* entry = type->GetRandomUnlock(CurrentRarity());
        random->SetCurrency(entry ? entry->currency.Get() : nullptr);
    }
    UpdateBottomButtons();
}

// Fits the dots and arrows to the number of pages, then moves to a page that exists.
void UIGallery::Layout() {
    const int count = static_cast<int>(_pages.size());
    if (engine::RectTransform* dots = paginationRoot.Get()) {
        dots->GetGameObject()->SetActive(showPagination);
        engine::Transform* root = dots->GetTransform();
        // The first dot is the model for the others, so at least one must be authored; with none
        // the loop does not run. For 5 pages and 3 dots, two copies are added, and for 2 pages the
        // third dot is hidden.
        while (root->ChildCount() > 0 && root->ChildCount() < count)
            engine::Instantiate(root->GetChild(0)->GetGameObject(), root);
        for (int i = 0; i < root->ChildCount(); ++i) root->GetChild(i)->GetGameObject()->SetActive(i < count);
    }
    const bool navigation = showNavigationButtons && count > 1;
    for (auto& n : navigationButtons) ShowObject(n, navigation);
    // A remembered page can lie beyond the end of a category with fewer rarities, in which case
    // the first page is shown.
    const int page = CurrentPage() < count ? CurrentPage() : 0;
    GoToPageCount(page);
}

int UIGallery::CurrentPage() const {
    if (currentPage.dataKey.empty()) return 0;
    return currentPage.Value();
}

const GalleryUnlockableItemRarity* UIGallery::CurrentRarity() const {
    const int page = CurrentPage();
    // Null stands for no page at that number, so callers must accept a missing rarity.
    if (page < 0 || page >= static_cast<int>(_pages.size()) || !_pages[static_cast<std::size_t>(page)]) return nullptr;
    return _pages[static_cast<std::size_t>(page)]->Rarity();
}

void UIGallery::GoToPageCount(int page) {
    // Stored before the pages are switched, because the code that follows asks CurrentPage and
    // CurrentRarity for the new page.
    if (!currentPage.dataKey.empty()) currentPage.SetValue(page);
    // One page shows at a time; the dots mark which.
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        UIGalleryPage* p = _pages[i].Get();
        if (!p) continue;
        const bool current = static_cast<int>(i) == page;
        p->GetGameObject()->SetActive(current);
        p->EnableButtons(current);
    }
    if (engine::RectTransform* dots = paginationRoot.Get()) {
        engine::Transform* root = dots->GetTransform();
        for (int i = 0; i < root->ChildCount(); ++i)
            if (auto* image = root->GetChild(i)->GetGameObject()->GetComponent<engine::Image>())
                image->SetColor(i == page ? engine::Color{1, 0.8f, 0.2f, 1} : engine::Color{1, 1, 1, 0.5f});
    }
    OnCurrentPageChanged(page);
}

void UIGallery::OnCurrentPageChanged(int page) {
    if (!currentPage.dataKey.empty()) currentPage.SetValue(page);
    const GalleryUnlockableItemRarity* rarity = CurrentRarity();
    // The second test keeps every tab off when no rarity is current, instead of lighting a tab
    // whose own rarity is null.
    for (auto& tab : _raritiesTabs) tab->SetOn(tab->Rarity == rarity && rarity);
    if (UIGalleryRandomUnlockButton* random = unlockRandomButton.Get(); random && currentCategory_) {
        const auto* entry = currentCategory_->GetRandomUnlock(rarity);
        // The currency of the random unlock can differ by rarity, so it is set again with each
        // page. It is null when the category has no entry for this one.
        random->SetCurrency(entry ? entry->currency.Get() : nullptr);
    }
    UpdateBottomButtons();
}

void UIGallery::GoToCategory(GalleryUnlockableType* category) {
    // Goes through the tab, so its mark and the forced build happen just as with a tap.
    for (auto& t : _tabs)
        if (t->Category == category) t->Select();
}

void UIGallery::GoToRarity(const GalleryUnlockableItemRarity* rarity) {
    for (std::size_t i = 0; i < _pages.size(); ++i)
        if (_pages[i] && _pages[i]->Rarity() == rarity) GoToPageCount(static_cast<int>(i));
}

// The pool is limited to the current category and rarity, to locked items, and to those that
// random unlocking may give.
std::vector<GalleryUnlockableAsset*> UIGallery::RandomCandidates() const {
    if (!currentCategory_) return {};
    return currentCategory_->GetLockedItems(CurrentRarity(),
                                            [](const GalleryUnlockableAsset& a) { return a.CanUnlockByRandom(); });
}

void UIGallery::UpdateBottomButtons() {
    ShowObject(bottomButtons, isOpened_);
    UIGalleryRandomUnlockButton* random = unlockRandomButton.Get();
    if (!random) return;
    const bool candidates = !RandomCandidates().empty();
    random->GetGameObject()->SetActive(candidates);
    // The cost is fetched again on each update, since a random unlock raises it and a page change
    // selects another.
    random->SetCost(currentCategory_ ? currentCategory_->GetRandomUnlockCost(CurrentRarity()) : nullptr);
    // During the roulette the button stays visible but cannot be pressed, which prevents a second
    // run.
    random->Refresh(candidates && !roulettePlaying_);
}

void UIGallery::Select(GalleryUnlockableAsset* item) {
    if (item && item->Type) Select(item->Type, item->Type->GetIndex(item));
}

void UIGallery::Select(GalleryUnlockableType* type, int index) {
    auto it = _selectionPerCategory.find(type);
    // Only categories prepared in Awake have a selection to change; others are ignored.
    if (it == _selectionPerCategory.end()) return;
    // Written before the events go out, so listeners that ask GetSelection already get the new
    // item.
    it->second.SelectionIndex.SetValue(index);
    const auto items = type->Items();
    GalleryUnlockableAsset* item =
        index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)] : nullptr;
    it->second.SelectionChanged.Raise(item, index);
    onSelectionChanged.Raise(item);
    UpdateBottomButtons();
}

GalleryUnlockableAsset* UIGallery::GetSelection() const { return GetSelection(currentCategory_); }

// Null covers both an unknown category and a stored index that no longer fits, for example index 7
// after the category has shrunk to 5 items.
GalleryUnlockableAsset* UIGallery::GetSelection(GalleryUnlockableType* category) const {
    auto it = _selectionPerCategory.find(category);
    if (it == _selectionPerCategory.end()) return nullptr;
    const auto items = category->Items();
    const int index = it->second.GetSelection();
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)] : nullptr;
}

void UIGallery::Buy(GalleryUnlockableAsset* item) {
    if (!item) return;
    // The unlock precedes the event, so listeners see the item as already owned.
    item->Unlock();
    onItemBought.Raise(item);
}

UIGalleryButton* UIGallery::ButtonOf(const GalleryUnlockableAsset* item) const {
    for (const auto& page : _pages)
        if (UIGalleryButton* b = page ? page->ButtonOf(item) : nullptr) return b;
    return nullptr;
}

void UIGallery::UnlockRandomItemOnCurrentPage() {
    if (roulettePlaying_) return;
    StartRoutine(Roulette());
}

// Picks the winner first, then moves a highlight over the candidates with growing pauses and ends
// on the winner. The unlock, its event and the price increase come only after the last pause. A
// single candidate skips the show and is unlocked directly.
engine::Routine UIGallery::Roulette() {
    std::vector<GalleryUnlockableAsset*> candidates = RandomCandidates();
    // Category and rarity are held from the start because the player may change tab or page during
    // the waits, and the price increase must go to the pair the draw was made from.
    GalleryUnlockableType* category = currentCategory_;
    const GalleryUnlockableItemRarity* rarity = CurrentRarity();
    if (candidates.empty()) {
        engine::Log::WarningF("Nothing to random unlock for {} - {}", category ? category->label : std::string(),
                              rarity ? rarity->label : std::string());
        co_return;
    }
    lastRoulette_.clear();
    GalleryUnlockableAsset* result = candidates.front();
    if (candidates.size() > 1) {
        roulettePlaying_ = true;
        if (!playingRoulette.dataKey.empty()) playingRoulette.SetValue(true);
        UpdateBottomButtons();
        result = candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
        std::vector<const GalleryUnlockableAsset*> order;
        // One step is kept back for the result: with 10 steps this makes 9 picks, and the result
        // becomes the tenth.
        for (int step = 0; step + 1 < rouletteNumberOfSteps; ++step) {
            const GalleryUnlockableAsset* pick = nullptr;
            do {
                pick =
                    candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
            } while (!order.empty() && pick == order.back());
            order.push_back(pick);
        }
        order.push_back(result);
        float delay = rouletteDelayBetweenSteps;
        UIGalleryButton* lit = nullptr;
        for (const GalleryUnlockableAsset* item : order) {
            if (lit) lit->SetHighlight(false);
            // Looked up anew at each step, since the pages may have been rebuilt meanwhile. With
            // no button on show the step still takes its time.
            lit = ButtonOf(item);
            if (lit) lit->SetHighlight(true);
            lastRoulette_.push_back(item);
            // The pause grows up to a ceiling: with a base of 0.1, an increase of 0.1 and a
            // maximum of 0.3 the pauses are 0.1, 0.2, 0.3, 0.3. The maximum must not be below the
            // base, as std::clamp requires.
            co_await engine::Wait::RealSeconds(std::clamp(delay, rouletteDelayBetweenSteps, rouletteMaxDelay));
            delay += rouletteDelayIncrease;
        }
        if (lit) lit->SetHighlight(false);
        // Must be cleared before the last UpdateBottomButtons, or the random button would stay
        // disabled after the run.
        roulettePlaying_ = false;
        if (!playingRoulette.dataKey.empty()) playingRoulette.SetValue(false);
    } else {
        lastRoulette_.push_back(result);
    }
    UIGalleryRandomUnlockButton* random = unlockRandomButton.Get();
    // Read before RaiseRandomUnlockCost below, so the listener is given the price of this unlock
    // and not the raised one. Without a random button the event carries a cost of 0 and no
    // currency.
    const std::int32_t cost = random ? random->Cost() : 0;
    CurrencyData* currency = random ? random->Currency() : nullptr;
    result->Unlock();
    ItemRandomUnlocked.Raise(result, currency, cost);
    if (category) category->RaiseRandomUnlockCost(rarity);
    UpdateBottomButtons();
}

void RegisterGalleryComponents() {
    engine::ComponentRegistry::Register<UIGallery>("UIGallery");
    engine::ComponentRegistry::Register<UIGalleryPage>("UIGalleryPage");
    engine::ComponentRegistry::Register<UIGalleryButton>("UIGalleryButton");
    engine::ComponentRegistry::Register<UIGalleryTab>("UIGalleryTab");
    engine::ComponentRegistry::Register<UIGalleryRandomUnlockButton>("UIGalleryRandomUnlockButton");
}

}  // namespace Brightwell::HarborFalcon
