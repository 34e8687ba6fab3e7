/*
 * Runs the skin store: swiped pages of product tiles, tabs by product type, a preview and a random
 * unlock. Show calls InitStoreUI, which returns the pooled objects, lets InitPages lay out pages
 * and tiles again, and then refreshes the buttons through UpdateCurrentPage. Tile clicks go to
 * StoreController, and its OnProductSelected signal brings the page and the preview up to date.
 * Much of the state hangs on currentPageIndex, so UpdateCurrentPage has to follow a change of page
 * or an unlock. While isAnimationRunning is set, tabs, swipes and closing are refused.
 */
#include "game/hud/UIStore.h"

#include <algorithm>
#include <cmath>

#include "bridge/kptool/AdManager.h"
#include "bridge/panels/YuansHTPanel.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/TemplateData.h"
#include "engine/ui/Screen.h"
#include "framework/audio/AudioController.h"
#include "framework/store/StoreController.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "framework/ui/FloatingJoystick.h"
#include "framework/ui/UIController.h"
#include "game/hud/UIGame.h"
#include "services/ads/AdsManager.h"

namespace Brightwell::HarborFalcon {

namespace {

// The constant exists for its initialiser, which hands ResetState to the process state registry
// while static objects are being set up.
const bool kStateRegistered = engine::ProcessState::Register("UIStore", &UIStore::ResetState);

// Gives null for a product of another class and also for a null product, so callers need a single
// check.
const PlayerSkinProduct* AsSkin(const StoreProduct* product) { return dynamic_cast<const PlayerSkinProduct*>(product); }

// Takes the pointer by reference and empties it, so the owner does not keep a stopped tween. An
// empty pointer is accepted.
void Kill(std::shared_ptr<TweenCase>& c) {
    if (c) c->Kill();
    c.reset();
}

void NativeMiniVideo(bool allowed) {
    if (KPTOOL::YuansHTPanel* ads = KPTOOL::YuansHTPanel::Instance()) ads->SetHTState(allowed);
}

}  // namespace

// --- Tile -----------------------------------------------------------------------------------

void StoreItemUI::Awake() {
    // An authored button wins; without one, the button on the tile's own object is used.
    if (!button) button = GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) {
        engine::Ref<StoreItemUI> self(this);
        clickId_ = b->onClick.AddListener([self] {
            if (StoreItemUI* tile = self.Get()) tile->OnClick();
        });
    }
}

void StoreItemUI::OnDestroy() {
    // An id of 0 means that Awake bound nothing.
    if (engine::Button* b = button.Get(); b && clickId_) b->onClick.RemoveListener(clickId_);
}

void StoreItemUI::Init(StoreProduct* product, bool selected, bool unlocked) {
    product_ = product;
    // UpdateItem returns early for a null product, so the markers are cleared here too; otherwise
    // a reused tile could keep those of its former product.
    for (auto& marker : tip) {
        if (engine::GameObject* m = marker.Get()) m->SetActive(false);
    }
    UpdateItem(selected, unlocked);
}

void StoreItemUI::UpdateItem(bool selected, bool unlocked) {
    if (!product_) {
        engine::Log::Error("Store Items is not initialized.");
        return;
    }
    SetHighlightState(selected);
    const PlayerSkinProduct* skin = AsSkin(product_);
    if (engine::Image* image = productImage.Get()) {
        // The skin's portrait once it is won, the locked picture until then.
        image->SetColor(engine::Color::White());
        // Only a skin brings its own pictures; for other products the image keeps its present
        // sprite.
        if (skin) image->SetSprite(unlocked ? skin->unlockedIcon : skin->lockedIcon);
    }
    // All markers go off first, so an unlocked or Dummy product ends with none, and only a locked
    // real product gets them back through IsIap.
    for (auto& marker : tip) {
        if (engine::GameObject* m = marker.Get()) m->SetActive(false);
    }
    if (!unlocked && product_->behaviourType != BehaviourType::Dummy) IsIap(product_->isIAP);
}

// Only paints the tile and notes the flag; it does not touch the selection in StoreController.
// RandomUnlock relies on this to run a highlight over tiles that are not selected.
void StoreItemUI::SetHighlightState(bool selected) {
    highlighted_ = selected;
    if (engine::Image* o = outlineImage.Get()) o->SetColor(selected ? outlineColorSelected : outlineColorNeutral);
    if (engine::Image* b = backImage.Get()) b->SetColor(selected ? backColorSelected : backColorNeutral);
}

// Marker 0 stands for a shop item, marker 1 for one that is not, and marker 2 goes with both. A
// list with fewer markers is accepted, as each index is checked.
void StoreItemUI::IsIap(bool isShopItem) {
    auto show = [this](std::size_t i, bool on) {
        if (i < tip.size())
            if (engine::GameObject* m = tip[i].Get()) m->SetActive(on);
    };
    show(0, isShopItem);
    show(1, !isShopItem);
    show(2, true);
    if (engine::Text* t = tipText.Get()) t->SetText(isShopItem ? "商店购买" : "升级解锁");
}

// An unlocked product is selected, a locked shop product leads to the shop page, and a locked
// product of the other sort ignores the tap.
void StoreItemUI::OnClick() {
    if (!product_) return;
    if (StoreController::IsProductUnlocked(product_)) {
        // The highlights are not changed here; UIStore::OnNewSkinSelected redraws them when the
        // selection signal arrives.
        StoreController::TryToSelectProduct(product_);
        return;
    }
    if (!product_->isIAP) return;
    engine::Log::Error("跳转商店");
    if (UIStore* page = UIController::GetPage<UIStore>()) page->CloseStoreButton();
    // Shop skins are won on the shop page: the tile takes the player there.
    if (UIGame* game = UIGame::Instance()) game->IAPButton();
}

// --- Page -----------------------------------------------------------------------------------

void StorePage::Init(const std::vector<StoreProduct*>& products) {
    UIStore* store = UIController::GetPage<UIStore>();
    // Cleared before the early return, so a page from the pool does not hold on to tiles of its
    // former use.
    storeItemsList.clear();
    if (!store) return;
    if (engine::LayoutGroup* grid = gridLayourGroup.Get()) grid->SetEnabled(true);
    for (StoreProduct* product : products) {
        // The tiles belong to the store's pool, not to the page, so UIStore can take them all back
        // at once without asking each page.
        engine::GameObject* made = store->Take(store->StoreItemPool(), store->storeItemPrefab, GetTransform());
        StoreItemUI* tile = made ? made->GetComponent<StoreItemUI>() : nullptr;
        if (!tile) continue;
        // A reused tile may carry another scale from earlier, and the new parent does not correct
        // it.
        made->GetTransform()->SetLocalScale(engine::Vector3::One());
        tile->Init(product, product->ID() == StoreController::GetSelectedProductSkinID(product->type),
                   StoreController::IsProductUnlocked(product));
        storeItemsList.emplace_back(tile);
    }
}

// Redraws the existing tiles in place from the controller's current state, without touching the
// pool. Tiles without a product are passed over, as UpdateItem would log an error for them.
void StorePage::UpdatePage() {
    for (auto& t : storeItemsList) {
        StoreItemUI* tile = t.Get();
        if (!tile || !tile->ProductRef()) continue;
        const StoreProduct* product = tile->ProductRef();
        tile->UpdateItem(product->ID() == StoreController::GetSelectedProductSkinID(product->type),
                         StoreController::IsProductUnlocked(product));
    }
}

// --- Tab ------------------------------------------------------------------------------------

void StoreTab::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) {
        engine::Ref<StoreTab> self(this);
        clickId_ = b->onClick.AddListener([self] {
            if (StoreTab* tab = self.Get()) tab->OnClick();
        });
    }
}

void StoreTab::Start() {
    if (engine::Text* t = tabText.Get()) t->SetText(tabName);
}

void StoreTab::OnDestroy() {
    if (engine::Button* b = button.Get(); b && clickId_) b->onClick.RemoveListener(clickId_);
}

void StoreTab::SetActiveState(bool active) {
    if (engine::Image* f = frontPanelImage.Get()) f->SetColor(active ? frontSelectedColor : frontNeutralColor);
    if (engine::Image* s = shadow.Get()) s->SetColor(active ? backSelectedColor : backNeutralColor);
}

void StoreTab::OnClick() {
    // The tab does not mark itself active; the page decides whether the press counts and then
    // repaints all its tabs.
    if (UIStore* page = UIController::GetPage<UIStore>()) page->OnTabPressed(type);
}

// --- Preview --------------------------------------------------------------------------------

void ProductPreviewController::OnEnable() {
    engine::Ref<ProductPreviewController> self(this);
    selected_ = StoreController::OnProductSelected.Connect([self](StoreProduct* product) {
        if (ProductPreviewController* p = self.Get()) p->VisualizeProduct(product);
    });
}

void ProductPreviewController::OnDisable() { selected_.Disconnect(); }

void ProductPreviewController::OnDestroy() {
    selected_.Disconnect();
    Kill(hideCase_);
}

// Each type's selection is drawn over the one before, so the last type with a skin selected is
// what stays in view.
void ProductPreviewController::Init() {
    for (StoreProductType type : StoreController::GetAllProductTypes()) {
        VisualizeProduct(StoreController::GetSelectedProduct(type));
    }
}

void ProductPreviewController::VisualizeProduct(StoreProduct* product) {
    shown_ = product;
    const PlayerSkinProduct* skin = AsSkin(product);
    // A product that is not a skin is remembered in shown_, but the picture and texts of the
    // previous skin remain.
    if (!skin) return;
    if (engine::Image* image = previewImage.Get()) {
        image->SetSprite(skin->unlockedIcon);  // the skin's portrait
        image->SetColor(engine::Color::White());
    }
    if (engine::Text* t = productDescription.Get()) t->SetText(skin->description);
    if (engine::Text* t = productTitle.Get()) t->SetText(skin->productName);
}

void ProductPreviewController::ShowPreview() {
    // A hide still running would switch the holder off when it completes, so it is stopped first.
    Kill(hideCase_);
    if (engine::RectTransform* holder = previewHolderTransform.Get()) {
        holder->GetGameObject()->SetActive(true);
        // The animated hide shrinks the holder to 0, so its scale has to be restored before it can
        // be seen again.
        holder->GetTransform()->SetLocalScale(engine::Vector3::One());
    }
}

void ProductPreviewController::HidePreview(bool immediately) {
    Kill(hideCase_);
    engine::RectTransform* holder = previewHolderTransform.Get();
    if (!holder) return;
    if (immediately) {
        holder->GetGameObject()->SetActive(false);
        return;
    }
    // The completion holds a Ref to the holder alone, so it does not depend on the controller
    // still being there.
    engine::Ref<engine::RectTransform> ref(holder);
    // A slight swell to 1.05 comes before the shrink to 0. The shares 0.36 and 0.64 add up to
    // hideDuration: with 0.5 seconds, 0.18 and 0.32.
    hideCase_ =
        TweenExtensions::DOPushScale(holder->GetTransform(), 1.05f, 0.0f, 0.36f * hideDuration, 0.64f * hideDuration);
    hideCase_->OnComplete([ref] {
        if (engine::RectTransform* h = ref.Get()) h->GetGameObject()->SetActive(false);
    });
}

// --- Store page -----------------------------------------------------------------------------

void UIStore::ResetState() {
    currentProductType = StoreProductType::PlayerSkin;
    coins = 0;
}

// Hands out a free object, or a new instance when none is left, active and under the given parent.
// Returns null only if the instance cannot be made.
engine::GameObject* UIStore::Take(Pool& pool, const engine::TemplateRef& from, engine::Transform* parent) {
    engine::GameObject* made = nullptr;
    // References whose object has since been destroyed give null and are thrown away, and the
    // search goes on to the next one.
    while (!pool.free.empty() && !made) {
        made = pool.free.back().Get();
        pool.free.pop_back();
    }
    if (made) {
        made->GetTransform()->SetParent(parent, false);
    } else {
        made = engine::Instantiate(from, parent);
        if (!made) return nullptr;
    }
    made->SetActive(true);
    // Recorded as used, since ReturnAll takes back only what is in this list.
    pool.used.emplace_back(made);
    return made;
}

// Objects go back inactive but keep their parent until Take moves them. Destroyed ones are left
// out of the free list.
void UIStore::ReturnAll(Pool& pool) {
    for (auto& used : pool.used) {
        if (engine::GameObject* g = used.Get()) {
            g->SetActive(false);
            pool.free.push_back(used);
        }
    }
    pool.used.clear();
}

// Binds a member function to a button and stores the button with its listener id, so that
// OnDestroy can undo each binding.
void UIStore::Listen(engine::Ref<engine::Button>& ref, void (UIStore::*handler)()) {
    engine::Button* button = ref.Get();
    if (!button) return;
    engine::Ref<UIStore> self(this);
    handlers_.emplace_back(button, button->onClick.AddListener([self, handler] {
        if (UIStore* page = self.Get()) (page->*handler)();
    }));
}

void UIStore::Init() {
    if (engine::CanvasScaler* scaler = UIController::CanvasScaler()) canvasWidth = scaler->ReferenceResolution().x;
    // The resting height is read here, before Show or Hide has moved the panel; both work out
    // their slides from it.
    if (engine::RectTransform* panel = storeAnimatedPanelRect.Get())
        startedStorePanelRectPositionY = panel->AnchoredPosition().y;
    if (StoreDatabase* db = StoreController::Database())
        pagesAmountForEachProductType = db->GetPagesAmountPerProducts();
    // A second Init finds the list filled and does not bind the buttons again.
    if (handlers_.empty()) {
        Listen(closeButtonButton, &UIStore::CloseStoreButton);
        Listen(unlockRandomButton, &UIStore::UnlockRandomButton);
        Listen(getCoinsButton, &UIStore::GetCoinsForAdsButton);
    }
    if (ProductPreviewController* preview = productPreview.Get()) {
        preview->Init();
        // Hidden without a tween, because the page itself is not open yet.
        preview->HidePreview(true);
    }
}

void UIStore::OnEnable() {
    engine::Ref<UIStore> self(this);
    selected_ = StoreController::OnProductSelected.Connect([self](StoreProduct* product) {
        if (UIStore* page = self.Get()) page->OnNewSkinSelected(product);
    });
}

void UIStore::OnDisable() { selected_.Disconnect(); }

void UIStore::OnDestroy() {
    for (auto& [button, id] : handlers_) button->onClick.RemoveListener(id);
    handlers_.clear();
    // The tweens and the signal are dropped together with the listeners, so nothing keeps running
    // on behalf of a destroyed page.
    selected_.Disconnect();
    Kill(panelCase_);
    Kill(holderCase_);
    Kill(advertCase_);
}

void UIStore::Show() {
    EnableCanvas();
    // Opening again restarts the wait, so quick reopening does not stack adverts. Hide does not
    // stop it, so the advert also comes after an early close.
    Kill(advertCase_);
    advertCase_ = Tween::DelayedCall(
        kPlacementAdvertDelay, [] { KPTOOL::AdManager::Instance().OpenAd(KPTOOL::ADNAME::game_fail); }, true);
    NativeMiniVideo(true);
    AudioController::PlaySound(AudioController::Sounds().windowOpening);
    UIController::SetGameUIInputState(false);
    FloatingJoystick::HideAndReset();
    backgroundFade.Show(0.25f);
    closeButton.Show();
    // Opens on the default type each time, not on the tab that was last used.
    InitStoreUI(defaultStoreProductType);

    // The panel is placed below at once, so the slide starts from the same spot even if an earlier
    // one was cut short.
    if (engine::RectTransform* panel = storeAnimatedPanelRect.Get())
        panel->SetAnchoredPosition({panel->AnchoredPosition().x, PANEL_BOTTOM_OFFSET_Y});
    // Rises to 100 above the resting height in 0.4 seconds, then settles in 0.2.
    SlidePanel(startedStorePanelRectPositionY + 100, 0.4f, startedStorePanelRectPositionY, 0.2f, nullptr);
    if (ProductPreviewController* preview = productPreview.Get()) {
        preview->ShowPreview();
        preview->VisualizeProduct(StoreController::GetSelectedProduct(StoreProductType::PlayerSkin));
    }
}

void UIStore::Hide() {
    NativeMiniVideo(false);
    closeButton.Hide();
    backgroundFade.Hide(0.55f);
    engine::Ref<UIStore> self(this);
    // The reverse of the opening: a short lift, then down, 0.6 seconds in all. The background fade
    // of 0.55 is over before the canvas goes off.
    SlidePanel(startedStorePanelRectPositionY + 100, 0.2f, PANEL_BOTTOM_OFFSET_Y, 0.4f, [self] {
        if (UIStore* page = self.Get()) page->DisableCanvas();
    });
    if (ProductPreviewController* preview = productPreview.Get()) preview->HidePreview(false);
}

// Moves the panel in two legs, the second started by the completion of the first, and calls done
// after the second.
void UIStore::SlidePanel(float firstY, float firstTime, float thenY, float thenTime, std::function<void()> done) {
    Kill(panelCase_);
    engine::RectTransform* panel = storeAnimatedPanelRect.Get();
    if (!panel) {
        // Without a panel there is nothing to wait for, but done still has to run: Hide depends on
        // it to switch the canvas off.
        if (done) done();
        return;
    }
    engine::Ref<UIStore> self(this);
    engine::Ref<engine::RectTransform> ref(panel);
    panelCase_ = TweenExtensions::DOAnchoredPosition(panel, {panel->AnchoredPosition().x, firstY}, firstTime);
    panelCase_->SetEasing(Ease::Type::SineInOut)->OnComplete([self, ref, thenY, thenTime, done] {
        UIStore* page = self.Get();
        engine::RectTransform* p = ref.Get();
        if (!page || !p) return;
        // The second leg takes the place of the first in panelCase_, so a later Kill reaches
        // whichever leg is running.
        page->panelCase_ = TweenExtensions::DOAnchoredPosition(p, {p->AnchoredPosition().x, thenY}, thenTime);
        page->panelCase_->SetEasing(Ease::Type::SineInOut);
        if (done) page->panelCase_->OnComplete(done);
    });
}

void UIStore::OnTabPressed(StoreProductType type) {
    // A press on the current tab is ignored, as it would rebuild the pages and jump back to the
    // selected product's page.
    if (isAnimationRunning || type == currentProductType) return;
    InitStoreUI(type);
}

void UIStore::CloseStoreButton() {
    // RandomUnlock works on the current page and its tiles across several waits, so the store does
    // not close under it.
    if (!IsPageDisplayed() || isAnimationRunning) return;
    UIController::HidePage<UIStore>();
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
}

// Pages are spaced by the wider of canvas and screen, so a neighbour does not show at the edge. A
// canvas of 1080 on a screen of 1440 gives 1440.
float UIStore::PageWidth() const { return std::max(canvasWidth, static_cast<float>(engine::Screen::Width())); }

// The page index doubles as the group key. A group without products gives an empty list, and its
// page has no tiles.
std::vector<StoreProduct*> UIStore::ProductsOfPage(int index) const {
    auto it = productsByGroupDictionary.find(static_cast<StorePageName>(index));
    return it == productsByGroupDictionary.end() ? std::vector<StoreProduct*>{} : it->second;
}

// The page of the selected product is set before InitPages, which places the holder and lights the
// dot by it. The clamp follows, because pagesAmount is known only then; with no pages, the index
// becomes 0.
void UIStore::InitStoreUI(StoreProductType type) {
    currentProductType = type;
    ReturnAll(itemPool_);
    pageDotsImagesList.clear();
    isAnimationRunning = false;
    StoreDatabase* db = StoreController::Database();
    InitGetCoinsButton(std::string(GET_COINS_FOR_AD_LABEL) + std::to_string(db ? db->CoinsForAdsAmount() : 0));
    currentPageIndex = 0;
    if (const StoreProduct* selected = StoreController::GetSelectedProduct(type))
        currentPageIndex = static_cast<int>(selected->page);
    InitPages();
    currentPageIndex = std::clamp(currentPageIndex, 0, std::max(0, pagesAmount - 1));
    // No redraw is needed, as InitPages has just drawn the tiles from the same state.
    UpdateCurrentPage(false);
    UpdateTabsState();
    InitUnlockRandomButton(db ? db->GetProductPrice() : 0);
}

void UIStore::InitPages() {
    ReturnAll(pagePool_);
    ReturnAll(dotPool_);
    pagesList.clear();
    pageDotsImagesList.clear();
    const auto typeIndex = static_cast<std::size_t>(currentProductType);
    // The product type serves as the index into the page counts; a type beyond the list has no
    // pages.
    pagesAmount = typeIndex < pagesAmountForEachProductType.size() ? pagesAmountForEachProductType[typeIndex] : 0;
    StoreDatabase* db = StoreController::Database();
    productsByGroupDictionary = db ? db->GetProductsByPageDictionary(currentProductType)
                                   : std::map<StorePageName, std::vector<StoreProduct*>>{};
    const float w = PageWidth();
    if (engine::RectTransform* holder = pagesHolderTransform.Get()) {
        // The holder moves left by one width per page, while page i sits at i widths inside it.
        // With a width of 1080 and index 2, the holder is at -2160 and page 2 at +2160, which
        // brings that page to 0.
        pagesHolderLocalPosition = {-w * static_cast<float>(currentPageIndex), holder->AnchoredPosition().y};
        holder->SetAnchoredPosition(pagesHolderLocalPosition);
    }
    if (engine::RectTransform* dots = pageDotsHolderTransform.Get()) dots->GetGameObject()->SetActive(pagesAmount > 1);
    for (int i = 0; i < pagesAmount; ++i) {
        engine::Transform* holder = pagesHolderTransform ? pagesHolderTransform->GetTransform() : GetTransform();
        engine::GameObject* made = Take(pagePool_, pagePrefab, holder);
        StorePage* page = made ? made->GetComponent<StorePage>() : nullptr;
        if (!page) continue;
        if (auto* rect = made->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({w * static_cast<float>(i), rect->AnchoredPosition().y});
        }
        pagesList.emplace_back(page);
        // A single page needs no dots; their holder is switched off above for the same case.
        if (pagesAmount > 1 && pageDotsHolderTransform) {
            engine::GameObject* dot = Take(dotPool_, pageDotPrefab, pageDotsHolderTransform->GetTransform());
            if (engine::Image* image = dot ? dot->GetComponent<engine::Image>() : nullptr) {
                image->SetColor({1, 1, 1, i == currentPageIndex ? 1.0f : 0.4f});
                pageDotsImagesList.emplace_back(image);
            }
        }
        page->Init(ProductsOfPage(i));
    }
}

void UIStore::UpdatePagePoints() {
    for (std::size_t i = 0; i < pageDotsImagesList.size(); ++i) {
        if (engine::Image* dot = pageDotsImagesList[i].Get())
            dot->SetColor({1, 1, 1, static_cast<int>(i) == currentPageIndex ? 1.0f : 0.4f});
    }
}

// Brings everything that depends on the current page into line: dots, the product and closed
// lists, the unlock button and the counter. redrawPage also repaints the tiles, for callers that
// have changed what is unlocked.
void UIStore::UpdateCurrentPage(bool redrawPage) {
    UpdatePagePoints();
    skinsOnCurrentPageList = ProductsOfPage(currentPageIndex);
    closedSkinsOnCurrentPageIndexes.clear();
    // Stores positions in the page's product list, not product ids. If 0 is unlocked, 1 and 3 are
    // locked and 2 is a Dummy, the result is 1 and 3.
    for (std::size_t i = 0; i < skinsOnCurrentPageList.size(); ++i) {
        const StoreProduct* p = skinsOnCurrentPageList[i];
        if (!StoreController::IsProductUnlocked(p) && p->behaviourType != BehaviourType::Dummy)
            closedSkinsOnCurrentPageIndexes.push_back(static_cast<int>(i));
    }
    StoreDatabase* db = StoreController::Database();
    const std::int32_t price = db ? db->GetProductPrice() : 0;
    // Too few coins only greys the button out; with nothing left to unlock on this page, it
    // disappears.
    UpdateUnlockRandomButton(coins >= price, !closedSkinsOnCurrentPageIndexes.empty());
    if (redrawPage && currentPageIndex < static_cast<int>(pagesList.size())) {
        if (StorePage* page = pagesList[currentPageIndex].Get()) page->UpdatePage();
    }
    if (engine::Text* t = unlockedAmountText.Get()) {
        const std::int32_t unlocked = StoreController::GetAmountOfUnlockedProductsByType(StoreProductType::PlayerSkin);
        const std::int32_t locked = StoreController::GetAmountOfLockedProductsByType(StoreProductType::PlayerSkin);
        // One product is left out of both numbers. With 4 unlocked and 8 locked, the text reads "3
        // / 11". The counts are those of the player skins, whichever tab is open.
        t->SetText(std::to_string(unlocked - 1) + " / " + std::to_string(locked + unlocked - 1));
    }
}

void UIStore::UpdateTabsState() {
    for (auto& t : tabsList) {
        if (StoreTab* tab = t.Get()) tab->SetActiveState(tab->type == currentProductType);
    }
}

void UIStore::InitUnlockRandomButton(std::int32_t price) {
    if (engine::Text* t = unlockRandomPriceText.Get()) t->SetText(std::to_string(price));
}

void UIStore::UpdateUnlockRandomButton(bool enoughCoins, bool active) {
    engine::Button* b = unlockRandomButton.Get();
    if (!b) return;
    b->SetInteractable(enoughCoins);
    b->GetGameObject()->SetActive(active);
}

void UIStore::InitGetCoinsButton(const std::string& text) {
    if (engine::Text* t = coinsForAdsText.Get()) t->SetText(text);
}

void UIStore::OnNewSkinSelected(StoreProduct*) {
    // A closed page is drawn afresh when it opens; only an open one answers with its sound.
    if (!IsPageDisplayed()) return;
    // All pages are redrawn, since the product that lost the selection may be on another page than
    // the new one.
    for (auto& p : pagesList) {
        if (StorePage* page = p.Get()) page->UpdatePage();
    }
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
}

// Searches the pages now laid out, so a product of another tab gives null.
StoreItemUI* UIStore::TileOf(std::int32_t productId) const {
    for (const auto& p : pagesList) {
        const StorePage* page = p.Get();
        if (!page) continue;
        for (const auto& t : page->StoreItemsList()) {
            StoreItemUI* tile = t.Get();
            if (tile && tile->ProductRef() && tile->ProductRef()->ID() == productId) return tile;
        }
    }
    return nullptr;
}

// --- Swipes ---------------------------------------------------------------------------------

void UIStore::OnBeginDrag(engine::PointerEventData& data) { pressPosition_ = data.pressPosition; }

void UIStore::OnDrag(engine::PointerEventData& data) {
    if (isAnimationRunning) return;
    engine::RectTransform* holder = pagesHolderTransform.Get();
    if (!holder) return;
    // The holder follows at 0.8 of the finger's way: 100 to the left moves it 80 to the left. It
    // is measured from the stored position each time, so drag events do not add up.
    holder->SetAnchoredPosition({pagesHolderLocalPosition.x - 0.8f * (data.pressPosition.x - data.position.x),
                                 pagesHolderLocalPosition.y});
}

void UIStore::OnEndDrag(engine::PointerEventData& data) {
    if (isAnimationRunning) return;
    // The swipe as a share of the canvas width, positive towards the left, which means the next
    // page. From 800 to 500 on a width of 1000 gives 0.3, which is compared with the threshold.
    const float d = (data.pressPosition.x - data.position.x) / canvasWidth;
    const int next = d >= 0 ? currentPageIndex + 1 : currentPageIndex - 1;
    if (std::fabs(d) >= swipeThereshold && next >= 0 && next < pagesAmount) {
        currentPageIndex = next;
        UpdateCurrentPage(false);
        MoveHolder(-PageWidth() * static_cast<float>(currentPageIndex), 0.1f, true);
    } else {
        // A swipe that is too short, or goes past the first or last page, returns to the stored
        // position.
        MoveHolder(pagesHolderLocalPosition.x, 0.1f, false);
    }
}

// Only a page change records the new resting position, once the move completes. A return ends
// where the stored position already is, so it has nothing to record.
void UIStore::MoveHolder(float x, float duration, bool storeWhenDone) {
    engine::RectTransform* holder = pagesHolderTransform.Get();
    if (!holder) return;
    Kill(holderCase_);
    engine::Ref<UIStore> self(this);
    holderCase_ = TweenExtensions::DOAnchoredPosition(holder, {x, pagesHolderLocalPosition.y}, duration, true);
    holderCase_->OnComplete([self, storeWhenDone] {
        UIStore* page = self.Get();
        if (!page || !storeWhenDone || !page->pagesHolderTransform) return;
        page->pagesHolderLocalPosition = page->pagesHolderTransform->AnchoredPosition();
    });
}

// --- Random unlock and coins ----------------------------------------------------------------

void UIStore::UnlockRandomButton() {
    // RandomUnlock picks from this list straight away, so it must not start with an empty one.
    if (closedSkinsOnCurrentPageIndexes.empty() || isAnimationRunning) return;
    StartRoutine(RandomUnlock());
}

// Runs a slowing highlight over the closed products and then tries to buy the one it stops on. It
// spans many frames, and the flag set first keeps tabs, swipes and closing away until the end.
engine::Routine UIStore::RandomUnlock() {
    isAnimationRunning = true;
    if (engine::Button* b = getCoinsButton.Get()) b->SetInteractable(false);
    if (engine::Button* b = unlockRandomButton.Get()) b->SetInteractable(false);
    // Shared with the tween's callback, so the value stays alive for as long as either of them
    // uses it.
    auto delay = std::make_shared<float>(0.05f);
    std::vector<int> closed = closedSkinsOnCurrentPageIndexes;
    int candidate = closed[engine::Random::Range(0, static_cast<int>(closed.size()))];
    StorePage* page =
        currentPageIndex < static_cast<int>(pagesList.size()) ? pagesList[currentPageIndex].Get() : nullptr;
    // Relies on tiles and products having the same order on the page. An index of -1 matches no
    // tile and clears every highlight, including that of the real selection.
    auto highlightOnly = [page](int index) {
        if (!page) return;
        const auto& tiles = page->StoreItemsList();
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            if (StoreItemUI* tile = tiles[i].Get()) tile->SetHighlightState(static_cast<int>(i) == index);
        }
    };
    // A single closed product needs no draw and is bought at once; the loop below could not find
    // another candidate for it.
    if (closed.size() >= 2) {
        highlightOnly(-1);
        // The wait between steps grows from 0.05 to 0.5 seconds over 3 seconds, and reaching 0.5
        // is also what ends the loop.
        auto slow = Tween::DoFloat(0.05f, 0.5f, 3.0f, [delay](float v) { *delay = v; });
        while (*delay < 0.5f) {
            // The present candidate is left out, so the highlight moves at every step. With at
            // least two closed products, this list is not empty.
            std::vector<int> others;
            for (int i : closed)
                if (i != candidate) others.push_back(i);
            candidate = others[engine::Random::Range(0, static_cast<int>(others.size()))];
            highlightOnly(candidate);
            co_await engine::Wait::Seconds(*delay);
        }
        // Holds the final choice in view for half the last delay, about 0.25 seconds, before the
        // purchase.
        co_await engine::Wait::Seconds(*delay / 2);
        if (slow) slow->Kill();
    }
    if (candidate < static_cast<int>(skinsOnCurrentPageList.size()) &&
        StoreController::TryToBuyProduct(skinsOnCurrentPageList[candidate])) {
        // The redraw shows the new product as unlocked and puts the highlight back on the real
        // selection.
        UpdateCurrentPage(true);
    }
    isAnimationRunning = false;
    if (engine::Button* b = getCoinsButton.Get()) b->SetInteractable(true);
    StoreDatabase* db = StoreController::Database();
    // The button was disabled for the run, so its state is worked out again from the coins and
    // from what is still closed.
    UpdateUnlockRandomButton(coins >= (db ? db->GetProductPrice() : 0), !closedSkinsOnCurrentPageIndexes.empty());
}

void UIStore::GetCoinsForAdsButton() {
    // The advert modules of this edition show nothing, so the coins never come.
    AdsManager::ShowRewardBasedVideo(
        [](bool success) {
            if (!success) return;
            StoreDatabase* db = StoreController::Database();
            // The total is static and the callback captures nothing, so it does not need the page
            // to exist when the answer comes.
            coins += db ? db->CoinsForAdsAmount() : 0;
        },
        AdvertisingModules::Dummy);
}

// Covers the page and the parts it is built from, each under its own type name.
void RegisterStorePageComponents() {
    engine::ComponentRegistry::Register<UIStore>("UIStore");
    engine::ComponentRegistry::Register<StorePage>("StorePage");
    engine::ComponentRegistry::Register<StoreItemUI>("StoreItemUI");
    engine::ComponentRegistry::Register<StoreTab>("StoreTab");
    engine::ComponentRegistry::Register<ProductPreviewController>("ProductPreviewController");
}

}  // namespace Brightwell::HarborFalcon
