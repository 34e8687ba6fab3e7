/*
 * Runs a bonus round in which the player spends keys on chests that give coins or one main prize.
 * OpenChestRoom resets the round and shows the canvas; each accepted click then goes through
 * OnChestClick, which opens the chest and takes one key off. When the keys run out, the room first
 * offers extra keys and, once those are used, closes by itself after a delay. The static methods
 * reach the scene's component through the instance that Awake stores, and share the round's state
 * in g with the tween callbacks.
 */
#include "framework/chestroom/ChestRoomController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Screen.h"
#include "framework/chestroom/ChestRoomSprites.h"
#include "framework/core/DeveloperKeys.h"
#include "framework/tween/Ease.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell {

namespace {

// Per opening, but the prize flag, which follows the stored preference.
struct RoomState {
    engine::Ref<ChestRoomController> instance;
    // Holds whichever half of the pulse is running, growing or shrinking, so one Kill ends the
    // whole loop.
    std::shared_ptr<TweenCase> keyScaleAnimTween;
    std::shared_ptr<TweenCase> delayedCloseTween;
    std::shared_ptr<TweenCase> closeButtonTween;
    engine::Ref<engine::CanvasScaler> canvasScalerRef;
    // Besides limiting the clicks, this selects the key image that pulses, so it has to be up to
    // date before ActiveKey is asked.
    std::int32_t keysLeft = 0;
    // Starts from the amount passed to OpenChestRoom and grows with each coin chest.
    std::int32_t coinsAmount = 0;
    // Limits GetExtraKeys to one grant per opening and decides what happens when the keys run out:
    // an offer while false, a delayed close once true.
    bool extraKeysUsed = false;
    bool isTopPrizeOwned = false;
    // While false, the main prize is held back for the click on the last key; once true, chests
    // draw it by chance.
    bool wasLaunched = false;
};
RoomState g;

void Kill(std::shared_ptr<TweenCase>& tween) {
    if (tween) tween->Kill();
    tween.reset();
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Fallbacks for the accessors that return references, which need an object that outlives the call
// when there is no room.
const std::vector<std::int32_t> kNoCoins;
const std::vector<engine::Ref<ChestUIBehaviour>> kNoChests;
const std::string kNoSprite;

}  // namespace

ChestRoomController* ChestRoomController::Instance() { return g.instance.Get(); }

void ChestRoomController::ResetState() {
    // The tweens are stopped one by one because overwriting g would merely let go of its pointers
    // to them.
    Kill(g.keyScaleAnimTween);
    Kill(g.delayedCloseTween);
    Kill(g.closeButtonTween);
    g = RoomState{};
}

void ChestRoomController::Awake() {
    g.instance = this;
    RegisterChestRoomSprites();
    engine::GameObject* canvas = canvasObject.Get();
    g.canvasScalerRef = canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
    // A screen wider than the layout was drawn for keeps the room's height on screen.
    if (engine::CanvasScaler* scaler = g.canvasScalerRef.Get()) {
        const engine::Vector2 reference = scaler->ReferenceResolution();
        const float screen = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
        // A 1080 x 1920 reference has the ratio 0.5625; a 1200 x 1920 screen has 0.625, so it is
        // wider and the scaler matches the height. The test on y comes first to keep a zero height
        // out of the division.
        if (reference.y > 0 && screen > reference.x / reference.y) scaler->SetMatchWidthOrHeight(1.0f);
    }
    SetActive(canvas, false);
    // With the guarantee switched off the flag starts out true, so chance decides from the first
    // chest on, whatever the preference holds.
    g.wasLaunched = !firstLaunchMainPrizeWinGuarantee || engine::Prefs::GetInt(WAS_CHEST_ROOM_LAUNCHED, 0) != 0;

    // The listener ids are kept so that OnDestroy can take off exactly these two listeners.
    if (engine::Button* button = extraKeysButton.Get())
        extraKeysClickId = button->onClick.AddListener([] { GetExtraKeys(); });
    if (engine::GameObject* close = closeChestRoomButtonObject.Get())
        if (engine::Button* button = close->GetComponent<engine::Button>())
            closeClickId = button->onClick.AddListener([] { CloseChestRoom(); });
}

void ChestRoomController::Update() {
    // The developer entry at the desk.
    if (DeveloperKeys::Down(engine::KeyCode::K) && !IsChestRoomOpened()) OpenChestRoomDev();
}

void ChestRoomController::OnDestroy() {
    if (engine::Button* button = extraKeysButton.Get()) button->onClick.RemoveListener(extraKeysClickId);
    if (engine::GameObject* close = closeChestRoomButtonObject.Get())
        if (engine::Button* button = close->GetComponent<engine::Button>())
            button->onClick.RemoveListener(closeClickId);
    // A room that has already been replaced as the instance must not wipe the state of its
    // successor.
    if (g.instance.Get() == this) ResetState();
}

// Keys are spent from right to left: 3 left gives the right image, 2 the middle one, and any other
// count the left one.
engine::Image* ChestRoomController::ActiveKey() const {
    if (g.keysLeft == 3) return rightKeyImage.Get();
    if (g.keysLeft == 2) return middleKeyImage.Get();
    return leftKeyImage.Get();
}

// Pulses a key until it is stopped: one tween grows it to maxKeyScale, its completion starts
// another back to 1, and that one calls this method again. With a keyScaleTime of 0.5 a full beat
// lasts one second. The slot is overwritten without a kill, so callers stop the old pulse first or
// two loops would run.
void ChestRoomController::RunKeyScaleAnimation(engine::Image* image) {
    if (!image) return;
    // The callbacks keep references rather than raw pointers, so the loop ends quietly if the
    // image or the room is destroyed between two steps.
    engine::Ref<engine::Image> key(image);
    engine::Ref<ChestRoomController> self(this);
    engine::Transform* t = image->GetTransform();
    g.keyScaleAnimTween =
        TweenExtensions::DOScale(t, maxKeyScale, keyScaleTime)->SetEasing(Ease::Type::SineIn)->OnComplete([self, key] {
            engine::Image* image = key.Get();
            ChestRoomController* room = self.Get();
            if (!image || !room) return;
            g.keyScaleAnimTween = TweenExtensions::DOScale(image->GetTransform(), 1.0f, room->keyScaleTime)
                                      ->SetEasing(Ease::Type::SineOut)
                                      ->OnComplete([self, key] {
                                          if (ChestRoomController* r = self.Get()) r->RunKeyScaleAnimation(key.Get());
                                      });
        });
}

void ChestRoomController::KillKeyPulse() { Kill(g.keyScaleAnimTween); }

// Fills keys from the left and never empties one: a count of 2 sets the left and the middle key
// and leaves the right one as it is.
void ChestRoomController::ShowKeys(std::int32_t count) {
    engine::Image* keys[] = {leftKeyImage.Get(), middleKeyImage.Get(), rightKeyImage.Get()};
    for (int i = 0; i < 3; ++i)
        if (keys[i] && i < count) keys[i]->SetSprite(keySprite);
}

void ChestRoomController::SetCoinsText() const {
    if (engine::Text* text = coinsText.Get()) text->SetText(std::to_string(g.coinsAmount));
}

void ChestRoomController::OpenChestRoom(std::int32_t currentCoins, const std::string& mainPrizePicture) {
    ChestRoomController* room = Instance();
    if (!room) return;
    Kill(g.delayedCloseTween);
    // A close button still pending from the previous round would otherwise appear in the middle of
    // this one.
    Kill(g.closeButtonTween);
    room->KillKeyPulse();
    g.extraKeysUsed = false;
    g.isTopPrizeOwned = false;
    g.coinsAmount = currentCoins;
    room->SetCoinsText();
    room->mainPrizePicture = mainPrizePicture;
    if (engine::Image* prize = room->mainPrizeImage.Get()) {
        prize->SetSprite(mainPrizePicture);
        // Without a picture the image is hidden instead of being drawn with no sprite.
        prize->SetEnabled(!mainPrizePicture.empty());
    }
    if (engine::Button* extra = room->extraKeysButton.Get()) SetActive(extra->GetGameObject(), false);
    SetActive(room->closeChestRoomButtonObject.Get(), false);
    for (const engine::Ref<ChestUIBehaviour>& chest : room->chestsBehavioursArray)
        if (ChestUIBehaviour* c = chest.Get()) c->Reset();
    // A killed pulse leaves its key at whatever size it had reached, so all three go back to
    // normal size.
    for (engine::Image* key : {room->leftKeyImage.Get(), room->middleKeyImage.Get(), room->rightKeyImage.Get()})
        if (key) key->GetTransform()->SetLocalScale({1, 1, 1});
    room->ShowKeys(MAX_KEYS);
    // Has to come before the pulse starts, since ActiveKey picks the image by this count.
    g.keysLeft = MAX_KEYS;
    room->RunKeyScaleAnimation(room->ActiveKey());
    // Shown last, when the round is set up. OnChestClick ignores clicks until this makes
    // IsChestRoomOpened true.
    SetActive(room->canvasObject.Get(), true);
}

void ChestRoomController::OpenChest(ChestUIBehaviour& chest) {
    // At most one main prize per opening. The count still includes the key being spent, so while
    // wasLaunched is false a round of three keys gives coins for the first two chests and the
    // prize for the third, where keysLeft is 1.
    const bool prize =
        !g.isTopPrizeOwned && (g.wasLaunched ? engine::Random::Value() < mainPrizeChance : g.keysLeft == 1);
    if (prize) {
        g.isTopPrizeOwned = true;
        chest.OpenItemReward(mainPrizePicture);
        // Stored when the prize is won, not when the room opens, so a player who leaves a round
        // early still has the guarantee next time. Saving at once keeps it from being granted
        // again after a restart.
        engine::Prefs::SetInt(WAS_CHEST_ROOM_LAUNCHED, 1);
        engine::Prefs::Save();
        g.wasLaunched = true;
    } else if (coinsRewardsList.empty()) {
        // Nothing authored to draw from: the chest opens empty rather than reading past the list.
        engine::Log::Error("[UI Module] The chest room has no coin amounts to give.");
        chest.OpenCoinReward(0);
    } else {
        // The upper bound is the list's size, so the index is valid only because Range leaves that
        // bound out for integers.
        const int index = engine::Random::Range(0, static_cast<int>(coinsRewardsList.size()));
        const std::int32_t amount = coinsRewardsList[static_cast<std::size_t>(index)];
        chest.OpenCoinReward(amount);
        g.coinsAmount += amount;
        SetCoinsText();
    }
}

void ChestRoomController::OnChestClick(ChestUIBehaviour* chest) {
    ChestRoomController* room = Instance();
    // Clicks are dropped when no key is left, which also covers the wait before the room closes.
    if (!room || !chest || g.keysLeft <= 0 || !IsChestRoomOpened()) return;
    room->KillKeyPulse();
    // The spent key is put back to normal size and shown as used before the count drops;
    // afterwards ActiveKey would already name the next one.
    if (engine::Image* key = room->ActiveKey()) {
        key->GetTransform()->SetLocalScale({1, 1, 1});
        key->SetSprite(room->keyUncollectedSprite);
    }
    room->OpenChest(*chest);
    engine::Log::Info("[UI Module] Chest opened. Please add reward to current balance or unlock new item.");
    // Taken off only after OpenChest, which recognises the last key by a count of 1.
    --g.keysLeft;
    if (g.keysLeft > 0) {
        room->RunKeyScaleAnimation(room->ActiveKey());
        return;
    }
    // The first time the keys run out, the extra keys button appears at once and the close button
    // only after a delay. The second time there is nothing left to offer.
    if (!g.extraKeysUsed) {
        if (engine::Button* extra = room->extraKeysButton.Get()) {
            SetActive(extra->GetGameObject(), true);
            extra->SetInteractable(true);
        }
        // The object may be destroyed before the delay ends, so the callback holds a reference and
        // looks it up again.
        engine::Ref<engine::GameObject> close(room->closeChestRoomButtonObject.Get());
        g.closeButtonTween =
            Tween::DelayedCall(EXTRA_KEYS_CLOSE_BUTTON_DELAY, [close] { SetActive(close.Get(), true); });
    } else {
        // Captures nothing: CloseChestRoom finds the current room itself when the delay ends, and
        // does nothing if there is none.
        g.delayedCloseTween = Tween::DelayedCall(CLOSE_DELAY, [] { CloseChestRoom(); });
    }
}

void ChestRoomController::GetExtraKeys() {
    ChestRoomController* room = Instance();
    if (!room || g.extraKeysUsed) return;
    engine::Log::Info("[UI Module] Get extra keys button pressed. Please implement rewarded video here.");
    if (engine::Button* extra = room->extraKeysButton.Get()) extra->SetInteractable(false);
    // Blocks a second grant in this round and makes OnChestClick schedule the close when the added
    // keys are spent.
    g.extraKeysUsed = true;
    AddExtraKeys(room->extraKeysAmount);
}

void ChestRoomController::AddExtraKeys(std::int32_t amount) {
    ChestRoomController* room = Instance();
    if (!room || amount <= 0) return;
    room->KillKeyPulse();
    // The total is capped at MAX_KEYS, so a larger grant is cut. From 0 keys an amount of 2 gives
    // 2: the left and middle keys are filled and the middle one pulses.
    g.keysLeft = std::clamp(g.keysLeft + amount, 0, MAX_KEYS);
    room->RunKeyScaleAnimation(room->ActiveKey());
    room->ShowKeys(std::min(amount, MAX_KEYS));
}

void ChestRoomController::CloseChestRoom() {
    ChestRoomController* room = Instance();
    // Unspent keys keep the room open, whether the call comes from the close button or from the
    // delayed tween, so a close scheduled before keys were added has no effect.
    if (!room || g.keysLeft > 0) return;
    room->KillKeyPulse();
    Kill(g.delayedCloseTween);
    Kill(g.closeButtonTween);
    // Only the canvas is hidden. The coin total and the prize flag keep their values until the
    // next opening or a reset, so they can still be read after the room has closed.
    SetActive(room->canvasObject.Get(), false);
}

// Starts from 20 coins; the empty picture name hides the main prize image.
void ChestRoomController::OpenChestRoomDev() { OpenChestRoom(20, std::string()); }

void ChestRoomController::InitCoinsReward() {
    ChestRoomController* room = Instance();
    if (!room) return;
    room->coinsRewardsList.clear();
    // Replaces the list with nine independent draws, so amounts may repeat. A draw of 4 gives 25 *
    // 4 + 1 = 101.
    for (int i = 0; i < 9; ++i) room->coinsRewardsList.push_back(25 * engine::Random::Range(1, 16) + 1);
}

// The canvas's own active flag is the only record of the room being open, so hiding the canvas by
// other means also stops chest clicks.
bool ChestRoomController::IsChestRoomOpened() {
    const ChestRoomController* room = Instance();
    const engine::GameObject* canvas = room ? room->canvasObject.Get() : nullptr;
    return canvas && canvas->ActiveSelf();
}

// These five read g directly and so answer without a room too, with the defaults of RoomState
// after a reset.
std::int32_t ChestRoomController::KeysLeft() { return g.keysLeft; }
std::int32_t ChestRoomController::CoinsAmount() { return g.coinsAmount; }
bool ChestRoomController::ExtraKeysUsed() { return g.extraKeysUsed; }
bool ChestRoomController::IsTopPrizeOwned() { return g.isTopPrizeOwned; }
bool ChestRoomController::WasLaunched() { return g.wasLaunched; }

// From here on the accessors read the current room's fields and fall back to zero, null or an
// empty value without one.
float ChestRoomController::MainPrizeChance() { return Instance() ? Instance()->mainPrizeChance : 0.0f; }
const std::vector<std::int32_t>& ChestRoomController::CoinsRewardsList() {
    return Instance() ? Instance()->coinsRewardsList : kNoCoins;
}
std::int32_t ChestRoomController::ExtraKeysAmount() { return Instance() ? Instance()->extraKeysAmount : 0; }
bool ChestRoomController::FirstLaunchMainPrizeWinGuarantee() {
    return Instance() && Instance()->firstLaunchMainPrizeWinGuarantee;
}
float ChestRoomController::KeyScaleTime() { return Instance() ? Instance()->keyScaleTime : 0.0f; }
// Falls back to normal size rather than zero, so a key scaled by it would not vanish.
engine::Vector3 ChestRoomController::MaxKeyScale() {
    return Instance() ? Instance()->maxKeyScale : engine::Vector3{1, 1, 1};
}
engine::GameObject* ChestRoomController::CanvasObject() {
    return Instance() ? Instance()->canvasObject.Get() : nullptr;
}
engine::Image* ChestRoomController::MainPrizeImage() { return Instance() ? Instance()->mainPrizeImage.Get() : nullptr; }
engine::Text* ChestRoomController::CoinsText() { return Instance() ? Instance()->coinsText.Get() : nullptr; }
const std::vector<engine::Ref<ChestUIBehaviour>>& ChestRoomController::ChestsBehavioursArray() {
    return Instance() ? Instance()->chestsBehavioursArray : kNoChests;
}
engine::Image* ChestRoomController::LeftKeyImage() { return Instance() ? Instance()->leftKeyImage.Get() : nullptr; }
engine::Image* ChestRoomController::MiddleKeyImage() { return Instance() ? Instance()->middleKeyImage.Get() : nullptr; }
engine::Image* ChestRoomController::RightKeyImage() { return Instance() ? Instance()->rightKeyImage.Get() : nullptr; }
const std::string& ChestRoomController::KeySprite() { return Instance() ? Instance()->keySprite : kNoSprite; }
const std::string& ChestRoomController::KeyUncollectedSprite() {
    return Instance() ? Instance()->keyUncollectedSprite : kNoSprite;
}
engine::Button* ChestRoomController::ExtraKeysButton() {
    return Instance() ? Instance()->extraKeysButton.Get() : nullptr;
}
engine::GameObject* ChestRoomController::CloseChestRoomButtonObject() {
    return Instance() ? Instance()->closeChestRoomButtonObject.Get() : nullptr;
}

void RegisterChestRoomComponents() {
    engine::ComponentRegistry::Register<ChestRoomController>("ChestRoomController");
    engine::ComponentRegistry::Register<ChestUIBehaviour>("ChestUIBehaviour");
}

namespace {
// Initialising this constant registers ResetState at program start, so no other code has to call
// for it.
const bool kStateRegistered = engine::ProcessState::Register("ChestRoomController", &ChestRoomController::ResetState);
}  // namespace

}  // namespace Brightwell
