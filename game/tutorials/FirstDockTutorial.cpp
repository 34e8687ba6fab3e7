/*
 * Drives the dock lesson as a chain of steps: OnTutorialStarted enters at the given step, and
 * after that each awaited event has a handler that checks the progress, stops its own listener,
 * stores the next step and prepares it. The eight Listening members and activeArrowCase are the
 * shared state; handlers complete a guide text on the strength of activeArrowCase, so the arrow
 * has to be up for the banner to count as followed. Camera moves run beside the listeners, so the
 * player may act before a focus ends, and the later callbacks check for that. Tween callbacks that
 * touch the lesson hold a Ref and test it, since the object can go away while they wait.
 */
#include "game/tutorials/FirstDockTutorial.h"

#include "bridge/guide/GuideData.h"
#include "bridge/panels/GuidePanel.h"
#include "bridge/panels/KpUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "framework/tween/Tween.h"
#include "framework/ui/FloatingJoystick.h"
#include "framework/ui/UIController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/hud/StarterPackPopupHandler.h"
#include "game/hud/UIGame.h"
#include "game/port/ContainerBehavior.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/port/PlayerUpgradeEntranceBehavior.h"
#include "game/port/ShipBehavior.h"
#include "game/port/UpgradeBoothBehavior.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/UpgradesController.h"
#include "services/ads/AdsManager.h"

namespace Brightwell::HarborFalcon {

namespace {

// Gives null for a missing pier, a pier with no ship, or a ship object without the behavior, so
// callers need one check.
ShipBehavior* ShipOf(const ContainersPierBehavior* pier) {
    engine::GameObject* g = pier ? pier->Ship() : nullptr;
    return g ? g->GetComponent<ShipBehavior>() : nullptr;
}

void SetZoneActive(EntityStorageExtractorBehavior* zone, bool active) {
    if (zone) zone->GetGameObject()->SetActive(active);
}

}  // namespace

// A pier of another kind makes the cast yield null. OnTutorialStarted then returns before it
// starts a step.
void FirstDockTutorial::LinkPier(PierBehavior& pier) { pierBehavior = dynamic_cast<ContainersPierBehavior*>(&pier); }

void FirstDockTutorial::OnDisable() {
    StopListening();
    // The pending guide delay is not one of the listeners, so it needs its own kill; otherwise the
    // banner could still appear after the lesson is disabled.
    if (guideCase && guideCase->isActive) guideCase->Kill();
    DockTutorial::OnDisable();
}

void FirstDockTutorial::StopListening() {
    // A new Listening member has to be added to this list as well, or it stays subscribed after a
    // restart, a disable or the finish.
    for (Listening* l : {&stackFilled, &stackEmptied, &moneyPicked, &workersBought, &shipInstalled, &entranceEntered,
                         &playerUpgraded, &levelIncreased})
        l->Stop();
}

UIGame* FirstDockTutorial::GameUI() const { return UIController::GetPage<UIGame>(); }

void FirstDockTutorial::PauseInterstitial() { AdsManager::PauseInterstitial(); }

void FirstDockTutorial::OnTutorialFinished() {
    StopListening();
    HideArrow();
    DisableLineArrow();
}

// --- Guide layer ----------------------------------------------------------------------------

void FirstDockTutorial::ShowGuide(int n, bool withLine) {
    // Texts count from 1 here and from 0 in the guide, so text 3 is step 2. When Show returns
    // null, titleConfig keeps the text shown before it.
    const KPTOOL::TitleConfig* text = KPTOOL::GuideSteps::Show(n - 1);
    if (!text) return;
    titleConfig = text;
    if (!withLine) return;
    LineArrowTo(text->GetEndPos());
}

void FirstDockTutorial::CompleteGuide(int n) {
    // Completes a text if it is the last one ShowGuide put up. With text 1 showing,
    // CompleteGuide(2) compares type 0 with 1 and leaves the guide where it is.
    if (!titleConfig || titleConfig->GetTypeName() != static_cast<KPTOOL::GuideType>(n - 1)) return;
    KPTOOL::GuideSteps::Complete(n - 1);
}

void FirstDockTutorial::OpenGuide() {
    // The money's banner needs the guide at its step; it has no arrow check.
    ShowGuide(3);
}

void FirstDockTutorial::OpenTutorial() {
    // A second call replaces the first. Without the kill, two chains would run and the older one
    // would no longer be reachable through guideCase.
    if (guideCase && guideCase->isActive) guideCase->Kill();
    const engine::Ref<FirstDockTutorial> self(this);
    // Two delays in a row: text 4 comes up after 0.5 s and is closed 5 s later. The inner call
    // takes over guideCase, so a kill in OnDisable reaches whichever of the two is waiting.
    guideCase = Tween::DelayedCall(
        GUIDE_FOUR_DELAY,
        [self] {
            FirstDockTutorial* t = self.Get();
            if (!t) return;
            t->ShowGuide(4, false);
            t->guideCase = Tween::DelayedCall(
                GUIDE_FOUR_DURATION,
                [self] {
                    FirstDockTutorial* tutorial = self.Get();
                    if (!tutorial) return;
                    // Done whether or not it showed; the banner goes in any case.
                    KPTOOL::GuideData::CompleteStep(3);
                    if (KPTOOL::KpUIManager* manager = KPTOOL::KpUIManager::Inst()) manager->Hide<KPTOOL::GuidePanel>();
                },
                true);
        },
        true);
}

// --- Steps ----------------------------------------------------------------------------------

void FirstDockTutorial::OnTutorialStarted(int step) {
    // Starting again drops the subscriptions of the previous run first, so no event is handled for
    // a step that has been left.
    StopListening();
    ContainersPierBehavior* pier = pierBehavior.Get();
    if (!pier) return;
    // The first step ends with the money that pays the first hire.
    if (IsPastFirstStep(step, pier->WorkersUpgradePoint())) {
        FinishTutorial();
        return;
    }
    UIGame* ui = GameUI();
    switch (step) {
        case STAGE_FISH_DELIVERING: StartFishDelivering(); break;
        case STAGE_WORKER_HIRING:
            PauseInterstitial();
            // Offering the zone waits for the camera, while the listener starts at once. The
            // callback reads the pier again because it may be gone by the time the focus ends.
            FloatingJoystick::DisableJoystick();  // the camera gives it back when it is done
            HideFirstSteps(true);
            Focus(PositionOf(pier->WorkersUpgradePoint()), ZONE_FOCUS_TIME, nullptr,
                  [this] { Offer(pierBehavior.Get() ? pierBehavior->WorkersUpgradePoint() : nullptr); });
            WaitForWorkers();
            break;
        case STAGE_SHIP_UPGRADING:
            PauseInterstitial();
            // Everything is withdrawn first and the ship zone offered after it. In the other order
            // HideFirstSteps would take the zone straight back.
            HideFirstSteps(true);
            Offer(pier->ShipUpgradePoint());
            // Resumed here the boat's own bought event moves it on.
            if (MultiUpgradePurchaseZoneBehavior* ship = pier->ShipUpgradePoint())
                shipInstalled.Start(ship, ship->OnBought, [this] { OnShipUpgraded(); });
            break;
        case STAGE_PLAYER_UPGRADE:
            if (ui) ui->HideIAPButton();
            TeachPlayerUpgrade();
            PauseInterstitial();
            break;
        case STAGE_SECOND_LEVEL:
            // The level may have been reached before this step was resumed. Waiting for another
            // level event would then hold the lesson open, so it finishes here.
            if (ExperienceController::CurrentLevel() >= FINISH_LEVEL) {
                if (ui) ui->ShowIAPButton();
                FinishTutorial();
                return;
            }
            if (ui) ui->HideIAPButton();
            // The level event belongs to no object, hence the null owner.
            levelIncreased.Start(nullptr, ExperienceController::OnLevelIncreased, [this] { OnNewLevelReached(); });
            break;
        default: break;
    }
}

// The caller must have checked the pier, since it is used here without a test. OnTutorialStarted
// does so before any path leads here.
void FirstDockTutorial::HideFirstSteps(bool withWorkers) {
    ContainersPierBehavior* pier = pierBehavior.Get();
    if (UIGame* ui = GameUI()) {
        ui->HideStoreButton();
        ui->HideMapButton();
        ui->HideIAPButton();
    }
    if (withWorkers) Withdraw(pier->WorkersUpgradePoint());
    Withdraw(pier->ShipUpgradePoint());
    Withdraw(pier->FirstContainerUpgradePoint());
    if (UpgradeBoothBehavior* booth = pier->UpgradeBooth()) booth->Hide();
}

void FirstDockTutorial::StartFishDelivering() {
    ContainersPierBehavior* pier = pierBehavior.Get();
    PauseInterstitial();
    HideFirstSteps(true);

    PlayerBehavior* player = PlayerBehavior::Instance();
    if (player && pierSpawnPoint.Get()) {
        // The agent is off while the player is set down at the spawn point and goes on again
        // afterwards. The camera target follows last, so it reads the new position.
        player->DisableAgent();
        player->GetTransform()->SetPositionAndRotation(pierSpawnPoint->Position(),
                                                       engine::Quaternion::Euler(0, SPAWN_YAW, 0));
        player->EnableAgent();
        TutorialCamera::SetTargetPosition(player->GetTransform()->Position());
    }

    ShipBehavior* ship = ShipOf(pier);
    // Clears the stage before the ship sails in: ship, container and the container's drop zone are
    // all off. The zone comes back in OnPlayerPickedAllFishes, once the fish are on the player's
    // stack.
    if (ship) ship->Disable();
    if (ContainerBehavior* container = pier->FirstContainer()) container->Disable();
    SetZoneActive(pier->FirstContainerExtractor(), false);

    if (ship) {
        const engine::Ref<ShipBehavior> moored(ship);
        // The arrival takes time, so the callback checks that the fish step is still running. A
        // player who has moved on gets no arrow over the ship.
        ship->ArriveFromSpawnPoint(Guarded([this, moored] {
            if (Progress() != STAGE_FISH_DELIVERING || IsFinished()) return;
            if (ShipBehavior* s = moored.Get()) ArrowAbove(s->GetTransform()->Position());
            ShowGuide(1);
        }));
    }
    if (SimpleEntityStorageBehavior* stack = PlayerBehavior::Storage())
        stackFilled.Start(stack, stack->OnFilled, [this] { OnPlayerPickedAllFishes(); });
}

void FirstDockTutorial::OnPlayerPickedAllFishes() {
    if (Progress() != STAGE_FISH_DELIVERING) return;
    stackFilled.Stop();
    // Without an arrow the first text was not put up by the arrival callback, so there is nothing
    // to complete.
    if (activeArrowCase) {
        HideArrow();
        CompleteGuide(1);
        DisableLineArrow();
    }
    ContainersPierBehavior* pier = pierBehavior.Get();
    if (!pier) return;
    // The container is not there yet, so the camera goes to its parking place, or to the pier
    // itself when none is set.
    const engine::Vector3 container =
        pier->FirstContainerParkPosition() ? pier->FirstContainerParkPosition()->Position() : PositionOf(pier);
    // The container arrives and its drop zone opens together in the callback, so the player sees
    // both and cannot deliver before there is somewhere to put the fish.
    Focus(container, CONTAINER_FOCUS_TIME, nullptr, [this] {
        ContainersPierBehavior* dock = pierBehavior.Get();
        if (!dock) return;
        if (ContainerBehavior* c = dock->FirstContainer()) c->Arrive();
        SetZoneActive(dock->FirstContainerExtractor(), true);
        ArrowAbove(PositionOf(dock->FirstContainerExtractor()));
        ShowGuide(2);
    });
    // Starts after the stack has filled. Listening for the empty stack any earlier could take some
    // other emptying for the delivery.
    if (SimpleEntityStorageBehavior* stack = PlayerBehavior::Storage())
        stackEmptied.Start(stack, stack->OnEmptied, [this] { OnPlayerDeliveredAllFishes(); });
}

void FirstDockTutorial::OnPlayerDeliveredAllFishes() {
    if (Progress() != STAGE_FISH_DELIVERING) return;
    stackEmptied.Stop();
    ContainersPierBehavior* pier = pierBehavior.Get();
    // The money is listened for before the guide work, so a player who picks it up within the half
    // second before the banner still moves on.
    if (MoneyStackBehaviour* money = pier ? pier->MoneyPile() : nullptr)
        moneyPicked.Start(money, money->OnMoneyPickedUp, [this] { OnMoneyPickedUp(); });
    // The third text depends on the second having been marked with an arrow; the 0.5 s call is not
    // stored, so the Ref is what protects it when the lesson is destroyed.
    if (activeArrowCase) {
        HideArrow();
        CompleteGuide(2);
        DisableLineArrow();
        const engine::Ref<FirstDockTutorial> self(this);
        Tween::DelayedCall(GUIDE_DELAY, [self] {
            if (FirstDockTutorial* t = self.Get()) t->OpenGuide();
        });
    }
}

void FirstDockTutorial::OnMoneyPickedUp() {
    if (Progress() != STAGE_FISH_DELIVERING) return;
    moneyPicked.Stop();
    // The money's banner closes as the player takes the money.
    if (KPTOOL::GuideData::GetUnlock() == 2) {
        const KPTOOL::TitleConfig* text = KPTOOL::GuideData::Find(KPTOOL::GuideType::LEVEL_Guide3);
        if (text && !text->GetLocalUnlock() && KPTOOL::GuideSteps::Complete(2)) {
            DisableLineArrow();
            OpenTutorial();
        }
    }
    // Progress is stored ahead of the pier check, so the pickup counts even when the dock is gone.
    // The hire step can then be resumed.
    SetProgress(STAGE_WORKER_HIRING);
    ContainersPierBehavior* pier = pierBehavior.Get();
    if (!pier) return;
    Offer(pier->WorkersUpgradePoint());
    HideArrow();
    WaitForWorkers();
}

// Shared by the live path from the money and by a resume at the hiring step. A missing pier or
// zone means nothing is listened for.
void FirstDockTutorial::WaitForWorkers() {
    ContainersPierBehavior* pier = pierBehavior.Get();
    if (UpgradePurchaseZoneBehavior* workers = pier ? pier->WorkersUpgradePoint() : nullptr)
        workersBought.Start(workers, workers->OnBought, [this] { OnWorkerHired(); });
}

void FirstDockTutorial::OnWorkerHired() {
    if (Progress() != STAGE_WORKER_HIRING) return;
    workersBought.Stop();
    SetProgress(STAGE_SHIP_UPGRADING);
    ContainersPierBehavior* pier = pierBehavior.Get();
    if (!pier) return;
    Offer(pier->ShipUpgradePoint());
    HideArrow();
    // Coming straight from the hire, the step ends when the part is installed. A resumed step
    // listens to the zone's bought event through the same shipInstalled member, so either way one
    // subscription leads to OnShipUpgraded.
    if (MultiUpgradePurchaseZoneBehavior* ship = pier->ShipUpgradePoint())
        shipInstalled.Start(ship, ship->OnShipPartInstalled, [this] { OnShipUpgraded(); });
}

void FirstDockTutorial::OnShipUpgraded() {
    if (Progress() != STAGE_SHIP_UPGRADING) return;
    shipInstalled.Stop();
    ContainersPierBehavior* pier = pierBehavior.Get();
    if (!pier) return;
    // The worker zone returns and the container zone takes the state its own progress gives it.
    // Store and map buttons come back as well, but the IAP button waits for FINISH_LEVEL.
    Offer(pier->WorkersUpgradePoint());
    if (UpgradePurchaseZoneBehavior* box = pier->FirstContainerUpgradePoint()) box->ActivateFromProgress();
    if (UIGame* ui = GameUI()) {
        ui->ShowStoreButton();
        ui->ShowMapButton();
    }
    HideArrow();
    SetProgress(STAGE_PLAYER_UPGRADE);
    TeachPlayerUpgrade();
}

// Used both by the live path and by a resume, so it sets up all the step needs: the entrance is
// told which upgrade to teach, then purchase, camera and entrance are hooked up.
void FirstDockTutorial::TeachPlayerUpgrade() {
    ContainersPierBehavior* pier = pierBehavior.Get();
    UpgradeBoothBehavior* booth = pier ? pier->UpgradeBooth() : nullptr;
    PlayerUpgradeEntranceBehavior* entrance = booth ? booth->Entrance() : nullptr;
    if (entrance) entrance->SetTutorial(playerTutorUpgradeType);
    // The upgrade's lifetime is passed as a weak pointer from LifeOf, where the other listeners
    // pass the object that owns the event.
    if (BaseUpgrade* upgrade = UpgradesController::GetUpgradeByType(playerTutorUpgradeType))
        playerUpgraded.Start(std::weak_ptr<const void>(UpgradesController::LifeOf(upgrade)), upgrade->OnUpgraded,
                             [this] { OnPlayerUpgraded(); });
    FocusBoothEntrance();
    // Still listening means the player has not gone in yet. The focus callback reads it that way
    // and puts up no arrow after an entry.
    if (entrance) entranceEntered.Start(entrance, entrance->OnEntered, [this] { OnEnteredUpgradesZone(); });
}

void FirstDockTutorial::FocusBoothEntrance() {
    ContainersPierBehavior* pier = pierBehavior.Get();
    UpgradeBoothBehavior* booth = pier ? pier->UpgradeBooth() : nullptr;
    if (!booth) return;
    // Points at the entrance, or at the booth when it has none. The booth is spawned by the first
    // callback, in view of the camera, and marked by the second.
    const engine::Ref<UpgradeBoothBehavior> spawned(booth);
    Focus(
        PositionOf(booth->Entrance() ? static_cast<engine::Component*>(booth->Entrance()) : booth), ZONE_FOCUS_TIME,
        [spawned] {
            if (UpgradeBoothBehavior* b = spawned.Get()) b->Spawn();
        },
        [this, spawned] {
            UpgradeBoothBehavior* b = spawned.Get();
            if (!b || IsFinished() || !entranceEntered.IsListening()) return;
            ArrowAbove(PositionOf(b->Entrance() ? static_cast<engine::Component*>(b->Entrance()) : b));
            ShowGuide(5);
        });
}

void FirstDockTutorial::OnEnteredUpgradesZone() {
    entranceEntered.Stop();
    // The player can walk in before the arrow is up. There is then no arrow or line to remove and
    // text 5 stays uncompleted.
    if (!activeArrowCase) return;
    HideArrow();
    DisableLineArrow();
    CompleteGuide(5);
}

void FirstDockTutorial::OnPlayerUpgraded() {
    playerUpgraded.Stop();
    if (Progress() != STAGE_PLAYER_UPGRADE) return;
    SetProgress(STAGE_SECOND_LEVEL);
    levelIncreased.Start(nullptr, ExperienceController::OnLevelIncreased, [this] { OnNewLevelReached(); });
    // Captures nothing, so the popup still comes after 3 s when the check below finishes the
    // lesson at once.
    Tween::DelayedCall(STARTER_PACK_DELAY, [] { StarterPackPopupHandler::DisplayPopup(); });
    // The level can already be 2 when the upgrade is bought, and no new event would report it, so
    // the check is made by hand.
    OnNewLevelReached();
}

void FirstDockTutorial::OnNewLevelReached() {
    // Below the finish level the listener stays on: a call at level 1 returns here, and the event
    // for level 2 goes through to the end.
    if (ExperienceController::CurrentLevel() < FINISH_LEVEL) return;
    levelIncreased.Stop();
    if (UIGame* ui = GameUI()) ui->ShowIAPButton();
    FinishTutorial();
}

}  // namespace Brightwell::HarborFalcon
