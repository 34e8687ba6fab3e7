#include "tests/support/AutoPlayer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <typeindex>
#include <utility>

#include <fmt/format.h>

#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/ui/FloatingJoystick.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIPage.h"
#include "game/characters/PlayerBehavior.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/ResourcePileExtractorBehavior.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/hud/ExperienceUIController.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/PierBehavior.h"
#include "game/port/PierUnlockZone.h"
#include "game/port/PlayerUpgradeEntranceBehavior.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/LockedByXpIndicatorTravel.h"
#include "game/progression/UpgradesController.h"
#include "tests/support/NewLevelPanel.h"

namespace test_support {

namespace {

using Brightwell::CurrenciesController;
using Brightwell::Currency;
using Brightwell::UIController;
using Brightwell::UIPage;
using namespace Brightwell::HarborFalcon;
using engine::Vector2;
using engine::Vector3;

constexpr int kSecond = 60;  // frames of 1/60 s
// Cards and panels come in over a moment: the finger waits before it taps, and taps again
// when a tap went unanswered.
constexpr int kPageSettle = kSecond * 3 / 2;
constexpr int kTapAgain = kSecond * 2;
// A walk that has not come nearer for this long is given up; its target rests for a while.
constexpr int kStuckFrames = kSecond * 3;
constexpr int kUnreachableRest = kSecond * 30;
constexpr int kMaxWalk = kSecond * 25;
// Standing in a transfer zone: done once nothing moved for this long.
constexpr int kIdleTransfer = kSecond * 3 / 2;
constexpr int kLookAgain = 12;
constexpr int kBoothEvery = kSecond * 180;
// How far the player steps off a zone to come back onto it.
constexpr float kStepOff = 4.0f;
// Pixels the thumb's wanted place may drift from where it is before the thumb moves.
constexpr float kThumbSlack = 6.0f;

float Ground(Vector3 a, Vector3 b) { return Vector2{a.x - b.x, a.z - b.z}.Magnitude(); }
Vector3 PlayerAt() { return PlayerBehavior::Position(); }
int Money() { return CurrenciesController::Get(Currency::Type::Money); }
int Carried() {
    SimpleEntityStorageBehavior* stack = PlayerBehavior::Storage();
    return stack ? stack->Count() : 0;
}
bool PlayerServed(const ResourceExtractorBehavior& zone) {
    return (static_cast<int>(zone.supportedEntities) & static_cast<int>(::EntityType::Player)) != 0;
}

template <class T>
std::vector<T*> Seen(engine::World& world) {
    std::vector<T*> found;
    world.FindAll([&](engine::GameObject* o) {
        for (T* c : o->GetComponents<T>())
            if (c->IsActiveAndEnabled()) found.push_back(c);
        return false;
    });
    return found;
}

// The item kinds on the carried stack.
std::vector<ResourceType> CarriedTypes() {
    std::vector<ResourceType> types;
    SimpleEntityStorageBehavior* stack = PlayerBehavior::Storage();
    if (!stack || stack->Count() == 0) return types;
    for (const auto& e : engine::EnumTraits<ResourceType>::entries)
        if (e.value != ResourceType::None && stack->CountType(e.value) > 0) types.push_back(e.value);
    return types;
}

bool Accepts(const AbstractStorage& storage, ResourceType type) {
    return !storage.IsFull() &&
           (storage.RequiredResource() == ResourceType::None || storage.RequiredResource() == type);
}

// A drop-off zone the player may use now, and a destination in it that takes `type`.
AbstractStorage* TakerOf(EntityStorageExtractorBehavior& zone, ResourceType type) {
    if (!PlayerServed(zone) || !zone.IsAvailable()) return nullptr;
    for (const auto& ref : zone.DestinationStorages()) {
        AbstractStorage* d = ref.Get();
        if (d && d->IsActiveAndEnabled() && Accepts(*d, type)) return d;
    }
    return nullptr;
}

// Zones on offer: switched on by the progression and not yet bought.
std::vector<UpgradePurchaseZoneBehavior*> OnOffer(engine::World& world) {
    std::vector<UpgradePurchaseZoneBehavior*> zones;
    for (UpgradePurchaseZoneBehavior* z : Seen<UpgradePurchaseZoneBehavior>(world))
        if (z->IsBuyingPointActivated() && !z->IsFinished()) zones.push_back(z);
    return zones;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The finger's choice of button on a page: the first of the answer words found in a button's
// name, else the first button that can be tapped; buttons in `passed` are left alone.
engine::Button* AnswerButton(engine::GameObject& page, const std::vector<engine::Ref<engine::Button>>& passed) {
    std::vector<engine::Button*> buttons;
    for (engine::Button* b : page.GetComponentsInChildren<engine::Button>())
        if (b->IsActiveAndEnabled() && b->Interactable() &&
            std::none_of(passed.begin(), passed.end(), [b](const auto& p) { return p.Get() == b; }))
            buttons.push_back(b);
    for (const std::string& word : AutoPlayer::AnswerWords())
        for (engine::Button* b : buttons)
            if (Lower(b->GetGameObject()->Name()).find(word) != std::string::npos) return b;
    return buttons.empty() ? nullptr : buttons.front();
}

}  // namespace

AutoPlayer::AutoPlayer(app::GameApp& game) : game_(game) {
    // A test's player tells its decisions when asked to, for finding out why a play stalls.
    if (std::getenv("HF_AUTOPLAY_TRACE"))
        trace_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
}

AutoPlayer::~AutoPlayer() { ThumbUp(); }

const std::vector<std::string>& AutoPlayer::AnswerWords() {
    // A new page needs at most a word here, when its button is named otherwise.
    static const std::vector<std::string> words = {"claim",    "get",     "buy",   "upgrade",
                                                   "continue", "collect", "close", "ok"};
    return words;
}

UIPage* AutoPlayer::OpenPage() {
    if (!UIController::Instance()) return nullptr;
    const std::type_index game = UIController::GamePageType();
    for (const auto& [type, ref] : UIController::PagesLink()) {
        UIPage* page = ref.Get();
        if (type != game && page && page->IsPageDisplayed() && page->GetGameObject()->ActiveInHierarchy()) return page;
    }
    return nullptr;
}

bool AutoPlayer::PlayUntil(const std::function<bool()>& done, std::int64_t maxFrames) {
    for (std::int64_t i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

void AutoPlayer::Note(std::string what) { milestones_.push_back({frames_, std::move(what)}); }

void AutoPlayer::WatchProgress() {
    const bool loaded = LevelController::IsLevelLoaded() && !LevelController::IsLoading() && PlayerBehavior::Instance();
    if (loaded && !loaded_) {
        world_ = LevelController::LevelNumber();
        Note(fmt::format("world {} loaded", world_));
        openDocks_ = 0;
        loadedFrames_ = 0;
    }
    loaded_ = loaded;
    if (!loaded) return;
    const int level = ExperienceController::CurrentLevel();
    if (level != level_) {
        if (level_ != 0) Note(fmt::format("level {}", level));
        level_ = level;
    }
    // The stages bought, for the record (the upgrade's level rises once the purchase has run
    // its course, a boat's after its card).
    if (frames_ % 30 == 0)
        for (const auto& ref : UpgradesController::ActiveUpgrades()) {
            const BaseUpgrade* upgrade = ref.Get();
            if (!upgrade) continue;
            int& known = levels_[static_cast<int>(upgrade->UpgradeType())];
            if (upgrade->UpgradeLevel() > known && loadedFrames_ > kSecond) {
                stagesBought_ += upgrade->UpgradeLevel() - known;
                Note(fmt::format("bought {} #{}", engine::EnumToString(upgrade->UpgradeType()),
                                 upgrade->UpgradeLevel()));
            }
            known = upgrade->UpgradeLevel();
        }
    ++loadedFrames_;
    int open = 0;
    if (HarborBehavior* harbor = LevelController::Harbor())
        for (int i = 0; i < harbor->PiersCount(); ++i)
            if (PierBehavior* dock = harbor->GetPier(i); dock && dock->IsActive()) ++open;
    if (open > openDocks_) Note(fmt::format("world {}: dock {} open", world_, open));
    openDocks_ = open;
}

engine::Vector2 AutoPlayer::Thumb() { return {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f}; }

void AutoPlayer::ThumbUp() {
    if (!thumbDown_) return;
    engine::Input::InjectPointerUp(Thumb());
    thumbDown_ = false;
}

void AutoPlayer::Step() {
    WatchProgress();
    if (!loaded_) {
        // Loading between worlds: hands off.
        ThumbUp();
        task_.active = false;
    } else if (!AnswerNewLevelPanel() && !AnswerPage()) {
        if (!task_.active) Decide();
        if (task_.active) Walk(task_);
    }
    game_.RunHeadless(1);
    ++frames_;
}

// The new-level panel lies over the game page rather than being a page: once its reveal is over,
// its claim button takes the reward.
bool AutoPlayer::AnswerNewLevelPanel() {
    ExperienceUIController* panel = test_support::NewLevelPanel();
    if (!panel || !panel->IsPanelOpen()) return false;
    ThumbUp();
    task_.active = false;
    if (!panel->IsClaimable() || frames_ - lastTap_ < kTapAgain) return true;
    engine::Button* claim = panel->claimCloseButton.Get();
    if (!claim) return true;
    // A page that lies over the panel where the finger would land is answered first.
    const engine::Rect r = claim->GetComponent<engine::RectTransform>()->ScreenRect();
    if (CoverAt({r.x + r.width / 2, r.y + r.height / 2})) return false;
    Tap(*claim);
    Note(fmt::format("claimed level {}'s reward", ExperienceController::CurrentLevel()));
    return true;
}

void AutoPlayer::Tap(engine::Button& button) {
    const engine::Rect r = button.GetComponent<engine::RectTransform>()->ScreenRect();
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    if (trace_) {
        std::vector<engine::RaycastResult> hits;
        engine::UISystem::Raycast(game_.World(), centre, hits);
        trace_(fmt::format("{:7.1f}s   tap on '{}' at ({:.0f}, {:.0f}) lands on '{}'", frames_ / 60.0,
                           button.GetGameObject()->Name(), centre.x, centre.y,
                           hits.empty() ? std::string("nothing") : hits.front().gameObject.Get()->Name()));
    }
    // Down this frame, up the next: a tap.
    engine::Input::InjectPointerDown(centre);
    game_.RunHeadless(1);
    ++frames_;
    engine::Input::InjectPointerUp(centre);
    lastTap_ = frames_;
}

engine::GameObject* AutoPlayer::CoverAt(Vector2 point) const {
    std::vector<engine::RaycastResult> hits;
    engine::UISystem::Raycast(game_.World(), point, hits);
    if (hits.empty() || !hits.front().canvas) return nullptr;
    engine::GameObject* hit = hits.front().gameObject.Get();
    engine::Canvas* canvas = hits.front().canvas;
    if (!hit || canvas->RootCanvas()->IsWorldSpace()) return nullptr;
    // The page it belongs to, else the canvas it is drawn on; the game's own screen (the
    // joystick's touch area, the counters) is not in the way.
    const UIPage* game = UIController::GamePage();
    for (const engine::Transform* t = hit->GetTransform(); t; t = t->Parent())
        if (const UIPage* page = t->GetGameObject()->GetComponent<UIPage>())
            return page == game ? nullptr : t->GetGameObject();
    return canvas->GetGameObject();
}

engine::GameObject* AutoPlayer::Covering() {
    // What lies over the thumb first: a popup may open over a page.
    UIPage* page = OpenPage();
    if (page || page_.Get() || (!thumbDown_ && frames_ >= nextCoverLook_)) {
        // Other screens are looked for now and then while the thumb is off the glass, and
        // every frame while a page is open.
        nextCoverLook_ = frames_ + kLookAgain;
        if (engine::GameObject* cover = CoverAt(Thumb())) return cover;
    }
    return page ? page->GetGameObject() : nullptr;
}

bool AutoPlayer::AnswerPage() {
    engine::GameObject* page = Covering();
    if (!page) {
        page_ = nullptr;
        return false;
    }
    ThumbUp();
    task_.active = false;
    if (page_.Get() != page) {
        page_ = page;
        pageSince_ = frames_;
        passed_.clear();
        tapped_ = nullptr;
    }
    if (frames_ - pageSince_ < kPageSettle || frames_ - lastTap_ < kTapAgain) return true;
    // The page is still open: a tap that changed nothing on the counters is not tried again on
    // this visit (a price the purse does not cover); a tap that bought something may buy again.
    if (tapped_.Get() && Money() == moneyAtTap_) passed_.push_back(tapped_);
    engine::Button* button = AnswerButton(*page, passed_);
    if (!button) {
        // Everything was tried: the page stays until the game closes it.
        return true;
    }
    // Where the finger would land something else lies on top: that is answered first.
    const engine::Rect r = button->GetComponent<engine::RectTransform>()->ScreenRect();
    if (engine::GameObject* over = CoverAt({r.x + r.width / 2, r.y + r.height / 2}); over && over != page) {
        page_ = over;
        passed_.clear();
        tapped_ = nullptr;
        button = AnswerButton(*over, passed_);
        if (!button) return true;
        page = over;
    }
    Tap(*button);
    tapped_ = button;
    moneyAtTap_ = Money();
    ++pagesAnswered_;
    Note(fmt::format("tapped '{}' on {}", button->GetGameObject()->Name(), page->Name()));
    return true;
}

void AutoPlayer::Walk(Task& task) {
    const Vector2 thumb = Thumb();
    if (!task.standing) {
        const float distance = Ground(task.target, PlayerAt());
        if (distance <= task.reach || (task.arrived && task.arrived())) {
            ThumbUp();
            task.standing = true;
            return;
        }
        if (distance < task.best - 0.05f) {
            task.best = distance;
            task.sinceBest = 0;
        }
        if (++task.sinceBest > kStuckFrames || ++task.walked > kMaxWalk) {
            ThumbUp();
            unreachable_.emplace_back(task.target, frames_ + kUnreachableRest);
            if (trace_) {
                std::vector<engine::RaycastResult> hits;
                engine::UISystem::Raycast(game_.World(), thumb, hits);
                Brightwell::FloatingJoystick* stick = Brightwell::FloatingJoystick::Instance();
                trace_(fmt::format("{:7.1f}s   gave up: {} (thumb over '{}', stick {} input ({:.2f},{:.2f}))",
                                   frames_ / 60.0, task.what,
                                   hits.empty() ? std::string("nothing") : hits.front().gameObject.Get()->Name(),
                                   stick && stick->GetGameObject()->ActiveInHierarchy() ? "on" : "off",
                                   stick ? stick->Input().x : 0.f, stick ? stick->Input().y : 0.f));
            }
            if (unreachable_.size() == 1 || giveUps_++ % 20 == 0)
                Note(fmt::format("gave up {} at ({:.1f}, {:.1f}), standing at ({:.1f}, {:.1f})", task.what,
                                 task.target.x, task.target.z, PlayerAt().x, PlayerAt().z));
            task.active = false;
            return;
        }
        // Round what stands in the way: head for the next corner of the way there, looked up
        // again every few steps (a person glances, not stares).
        if (task.turnAge-- <= 0 || Ground(task.turn, PlayerAt()) < 0.2f) {
            task.turn = task.target;
            task.turnAge = kLookAgain;
            engine::NavMeshPath path;
            if (engine::NavMesh::CalculatePath(PlayerAt(), task.target, engine::NavAreas::AllAreas, path))
                for (size_t i = 1; i + 1 < path.corners.size(); ++i)
                    if (Ground(path.corners[i], PlayerAt()) > 0.2f) {
                        task.turn = path.corners[i];
                        break;
                    }
        }
        const Vector3 turn = task.turn;
        const Vector3 to = turn - PlayerAt();
        // Full lean while far, a gentle one on the last steps so the player does not overshoot.
        const float lean = distance > 1.5f ? 120.0f : 30.0f;
        if (!thumbDown_) {
            engine::Input::InjectPointerDown(thumb);
            thumbDown_ = true;
            lastThumb_ = thumb;
            return;
        }
        // The thumb stays where it is while the way goes on straight; it moves when the way
        // turns (every move is a pointer event the interface has to hit-test).
        const Vector2 lean2 = thumb + Vector2{to.x, to.z}.Normalized() * lean;
        if ((lean2 - lastThumb_).Magnitude() > kThumbSlack) {
            engine::Input::InjectPointerMove(lean2);
            lastThumb_ = lean2;
        }
        return;
    }
    if (++task.stood > task.standFrames || !task.stay || !task.stay()) task.active = false;
}

void AutoPlayer::Decide() {
    ++decisions_;
    unreachable_.erase(std::remove_if(unreachable_.begin(), unreachable_.end(),
                                      [&](const auto& u) { return u.second <= frames_; }),
                       unreachable_.end());
    const auto traced = [this] {
        if (trace_)
            trace_(fmt::format("{:7.1f}s at ({:.1f}, {:.1f}), {} money, {} carried: {}", frames_ / 60.0, PlayerAt().x,
                               PlayerAt().z, Money(), Carried(), task_.what));
        return true;
    };
    if (TryUnlockPad() || TryUnload() || TryBuy(false) || TryCollect(false) || TryFetch() || TryBooth() ||
        TryCollect(true) || TryBuy(true)) {
        traced();
        return;
    }
    // Nothing to do: stand a moment and look again.
    const std::vector<UpgradePurchaseZoneBehavior*> offered = OnOffer(game_.World());
    int cheapest = 0;
    for (const UpgradePurchaseZoneBehavior* z : offered)
        if (cheapest == 0 || z->AmountLeft() < cheapest) cheapest = z->AmountLeft();
    task_ = Task{};
    task_.what = fmt::format("waiting ({} zones on offer, the cheapest at {}; {} money, {} carried)", offered.size(),
                             cheapest, Money(), Carried());
    task_.target = PlayerAt();
    task_.active = true;
    task_.standFrames = kSecond / 2;
    task_.stay = [] { return true; };
    traced();
}

namespace {

bool Resting(const std::vector<std::pair<Vector3, std::int64_t>>& unreachable, Vector3 at) {
    return std::any_of(unreachable.begin(), unreachable.end(),
                       [&](const auto& u) { return Ground(u.first, at) < 0.3f; });
}

}  // namespace

bool AutoPlayer::TryUnlockPad() {
    for (PierUnlockZone* pad : Seen<PierUnlockZone>(game_.World())) {
        if (!pad->IsArmed()) continue;
        const Vector3 at = pad->GetTransform()->Position();
        if (Resting(unreachable_, at)) continue;
        // The pad under the travel sign leads out of the world: only with the purse saved up.
        HarborBehavior* harbor = LevelController::Harbor();
        const auto* sign = harbor ? harbor->nextWorldTravelPoint.Get() : nullptr;
        if (sign && sign->GetGameObject()->ActiveInHierarchy() && Ground(sign->InteractionPointPosition(), at) < 1.0f &&
            Money() < purseToTravel_)
            continue;
        task_ = Task{};
        task_.what = "stepping onto the unlock pad";
        task_.target = at;
        task_.active = true;
        engine::Ref<PierUnlockZone> ref(pad);
        task_.standFrames = kSecond * 2;
        task_.stay = [ref] { return ref.Get() && ref.Get()->IsArmed(); };
        return true;
    }
    return false;
}

void AutoPlayer::TransferAt(ResourceExtractorBehavior& zone, const std::string& what, std::function<bool()> more) {
    task_ = Task{};
    task_.what = what + zone.GetGameObject()->Name();
    task_.target = zone.GetTransform()->Position();
    task_.active = true;
    engine::Ref<ResourceExtractorBehavior> ref(&zone);
    task_.arrived = [ref] { return ref.Get() && ref.Get()->IsPointInside(PlayerAt()); };
    task_.standFrames = kSecond * 20;
    auto last = std::make_shared<std::pair<int, int>>(Carried(), 0);
    task_.stay = [last, more = std::move(more)] {
        if (!more()) return false;
        if (Carried() != last->first) *last = {Carried(), 0};
        return ++last->second < kIdleTransfer;
    };
}

bool AutoPlayer::TryBooth() {
    if (frames_ < nextBooth_ || Money() <= 0) return false;
    const std::vector<PlayerUpgradeEntranceBehavior*> booths = Seen<PlayerUpgradeEntranceBehavior>(game_.World());
    if (booths.empty() || Resting(unreachable_, booths.front()->GetTransform()->Position())) return false;
    nextBooth_ = frames_ + kBoothEvery;
    // Standing still on the pad opens the booth's window, if the booth has one; its page is
    // answered like any other.
    task_ = Task{};
    task_.what = "looking in at the upgrade booth";
    task_.target = booths.front()->GetTransform()->Position();
    task_.active = true;
    task_.standFrames = kSecond;
    task_.stay = [] { return true; };
    return true;
}

bool AutoPlayer::TryUnload() {
    const std::vector<ResourceType> types = CarriedTypes();
    if (types.empty()) return false;
    EntityStorageExtractorBehavior* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (EntityStorageExtractorBehavior* zone : Seen<EntityStorageExtractorBehavior>(game_.World())) {
        const Vector3 at = zone->GetTransform()->Position();
        if (Resting(unreachable_, at)) continue;
        const bool takes = std::any_of(types.begin(), types.end(), [&](ResourceType t) { return TakerOf(*zone, t); });
        if (takes && Ground(at, PlayerAt()) < bestDistance) {
            best = zone;
            bestDistance = Ground(at, PlayerAt());
        }
    }
    if (!best) return false;
    // Standing while items keep going in.
    TransferAt(*best, "unloading at ", [] { return Carried() > 0; });
    ++loadsCarried_;
    return true;
}

bool AutoPlayer::TryBuy(bool partly) {
    const int money = Money();
    UpgradePurchaseZoneBehavior* cheapest = nullptr;
    for (UpgradePurchaseZoneBehavior* zone : OnOffer(game_.World())) {
        if (Resting(unreachable_, zone->GetTransform()->Position())) continue;
        if (!cheapest || zone->AmountLeft() < cheapest->AmountLeft()) cheapest = zone;
    }
    if (!cheapest) return false;
    if (cheapest->AmountLeft() > money && !(partly && money > 0)) return false;
    engine::Ref<UpgradePurchaseZoneBehavior> ref(cheapest);
    const int level = cheapest->NextLevel();
    // A zone that showed up under the standing player takes nothing until the player has
    // stepped off it and come back: after a visit that took nothing, off first.
    if (lastZone_.Get() == cheapest && lastZoneLevel_ == level && lastZoneTook_ && !*lastZoneTook_ &&
        cheapest->IsPlayerInZone())
        return StepOff(*cheapest);
    auto took = std::make_shared<bool>(false);
    lastZone_ = ref;
    lastZoneLevel_ = level;
    lastZoneTook_ = took;
    task_ = Task{};
    task_.what = fmt::format("paying {} of {} into {}{}", std::min(money, cheapest->AmountLeft()),
                             cheapest->AmountLeft(), cheapest->GetGameObject()->Name(),
                             PlayerBehavior::IsPurchasePaused() ? " (purchases are paused)" : "");
    task_.target = cheapest->GetTransform()->Position();
    task_.reach = 0.35f;
    task_.active = true;
    task_.standFrames = kSecond * 15;
    auto last = std::make_shared<std::pair<int, int>>(Money(), 0);
    task_.stay = [ref, level, last, took] {
        UpgradePurchaseZoneBehavior* zone = ref.Get();
        if (!zone || zone->NextLevel() != level || zone->IsFinished() || !zone->IsBuyingPointActivated()) return false;
        // Paying, or about to (payments start a moment after the player stops): stay.
        if (Money() != last->first) {
            *last = {Money(), 0};
            *took = true;
        }
        return Money() > 0 && ++last->second < kSecond * 2;
    };
    return true;
}

bool AutoPlayer::StepOff(UpgradePurchaseZoneBehavior& offZone) {
    // Away from the zone's middle, the way the player stands from it (or towards the camera),
    // until the player is out of it.
    const Vector3 zone = offZone.GetTransform()->Position();
    Vector3 away = PlayerAt() - zone;
    away.y = 0;
    if (away.SqrMagnitude() < 0.01f) away = {0, 0, -1};
    away = away.Normalized();
    const Vector3 sides[] = {away, {-away.z, 0, away.x}, {away.z, 0, -away.x}, away * -1.0f};
    for (const Vector3& side : sides) {
        engine::NavMeshHit hit;
        if (!engine::NavMesh::SamplePosition(zone + side * kStepOff, 0.5f, engine::NavAreas::AllAreas, hit)) continue;
        task_ = Task{};
        task_.what = "stepping off the zone to come back";
        task_.target = hit.position;
        task_.active = true;
        engine::Ref<UpgradePurchaseZoneBehavior> ref(&offZone);
        task_.arrived = [ref] { return !ref.Get() || !ref.Get()->IsPlayerInZone(); };
        task_.standFrames = kSecond / 4;
        task_.stay = [] { return true; };
        lastZoneTook_ = nullptr;  // the next visit is a new one
        return true;
    }
    return false;
}

bool AutoPlayer::TryCollect(bool any) {
    std::int64_t lying = 0;
    MoneyStackBehaviour* nearest = nullptr;
    for (MoneyStackBehaviour* stack : Seen<MoneyStackBehaviour>(game_.World())) {
        if (stack->Amount() <= 0 || Resting(unreachable_, stack->GetTransform()->Position())) continue;
        lying += stack->Amount();
        if (!nearest || Ground(stack->GetTransform()->Position(), PlayerAt()) <
                            Ground(nearest->GetTransform()->Position(), PlayerAt()))
            nearest = stack;
    }
    if (!nearest) return false;
    if (!any) {
        // Worth the walk when it pays for the cheapest zone on offer.
        int cheapest = std::numeric_limits<int>::max();
        for (UpgradePurchaseZoneBehavior* zone : OnOffer(game_.World()))
            cheapest = std::min(cheapest, zone->AmountLeft());
        if (cheapest == std::numeric_limits<int>::max() || Money() + lying < cheapest) return false;
    }
    task_ = Task{};
    task_.what = fmt::format("picking up {} money", nearest->Amount());
    task_.target = nearest->GetTransform()->Position();
    task_.reach = 0.5f;
    task_.active = true;
    engine::Ref<MoneyStackBehaviour> ref(nearest);
    task_.standFrames = kSecond * 5;
    task_.stay = [ref] { return ref.Get() && ref.Get()->Amount() > 0; };
    return true;
}

bool AutoPlayer::TryFetch() {
    SimpleEntityStorageBehavior* stack = PlayerBehavior::Storage();
    if (!stack || stack->IsFull()) return false;
    engine::World& world = game_.World();
    const std::vector<EntityStorageExtractorBehavior*> dropOffs = Seen<EntityStorageExtractorBehavior>(world);
    ResourcePileExtractorBehavior* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (ResourcePileExtractorBehavior* pickUp : Seen<ResourcePileExtractorBehavior>(world)) {
        AbstractStorage* source = pickUp->SourceStorage();
        if (!PlayerServed(*pickUp) || !pickUp->IsAvailable() || !source || source->Count() == 0) continue;
        const Vector3 from = pickUp->GetTransform()->Position();
        if (Resting(unreachable_, from)) continue;
        const ResourceType type = source->RequiredResource();
        for (EntityStorageExtractorBehavior* dropOff : dropOffs) {
            AbstractStorage* taker = TakerOf(*dropOff, type);
            // Never from a station's own store back into it.
            if (!taker || taker == source) continue;
            const Vector3 to = dropOff->GetTransform()->Position();
            if (Resting(unreachable_, to)) continue;
            const float cost = Ground(PlayerAt(), from) + Ground(from, to);
            if (cost < bestCost) {
                best = pickUp;
                bestCost = cost;
            }
        }
    }
    if (!best) return false;
    engine::Ref<ResourcePileExtractorBehavior> ref(best);
    // Standing while items keep coming, until the stack is full or the pile empty.
    TransferAt(*best, "loading at ", [ref] {
        SimpleEntityStorageBehavior* stack = PlayerBehavior::Storage();
        AbstractStorage* source = ref.Get() ? ref.Get()->SourceStorage() : nullptr;
        return stack && !stack->IsFull() && source && source->Count() > 0;
    });
    return true;
}

}  // namespace test_support
