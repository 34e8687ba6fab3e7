/*
 * Runs two reward-offer tutorials and a developer teleport, and answers questions about the offers
 * through two registered answer objects. An answer's Start looks the tutorial up by ID, links the
 * pickup and only then starts it, because OnTutorialStarted reads the link and gives up when it is
 * empty. The start subscribes to the pickup's events, and the granted reward is what leads to
 * FinishTutorial.
 */
#include "game/tutorials/HoverboardTutorial.h"

#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/core/Collaborator.h"
#include "game/characters/PlayerBehavior.h"
#include "game/hud/HoverboardRVBehavior.h"
#include "game/hud/IOfferTutorials.h"
#include "game/hud/MoneyRVBehavior.h"
#include "game/tutorials/TutorialController.h"

namespace Brightwell::HarborFalcon {

// --- Hoverboard ------------------------------------------------------------------------------

void HoverboardTutorial::LinkHoverboard(HoverboardRVBehavior* offer) { hoverRV = offer; }

// Clears only the finished flag; the other saved values stay as they are. Without save data it
// does nothing.
void HoverboardTutorial::ResetTutorial() {
    if (TutorialBaseSave* save = SaveData()) save->isFinished = false;
}

void HoverboardTutorial::OnTutorialStarted(int) {
    HoverboardRVBehavior* offer = hoverRV.Get();
    // Old connections go before the null check, so a restart never keeps handlers on an earlier
    // pickup, even when no new one is linked.
    hidden.Disconnect();
    granted.Disconnect();
    if (!offer) return;
    // The handlers hold a Ref and test it on each event instead of capturing a bare this, which
    // would dangle if the pickup outlived the tutorial.
    engine::Ref<HoverboardTutorial> self(this);
    hidden = offer->OnHidden.Connect([self] {
        if (HoverboardTutorial* t = self.Get()) t->hidden.Disconnect();
    });
    // Hiding drops only its own connection, so a reward granted after the pickup was hidden still
    // finishes the tutorial.
    granted = offer->OnRewardGrantedEvent.Connect([self] {
        if (HoverboardTutorial* t = self.Get()) {
            t->granted.Disconnect();
            t->FinishTutorial();
        }
    });
    // Comes after both connections, so an event raised during this call already has its handler.
    offer->SetTutor(true);
}

// --- Money can -------------------------------------------------------------------------------

void MoneycanTutorial::LinkMoneycan(MoneyRVBehavior* can, std::int32_t amount) {
    moneyRV = can;
    amountLeft = amount;
}

void MoneycanTutorial::OnTutorialStarted(int) {
    MoneyRVBehavior* can = moneyRV.Get();
    hidden.Disconnect();
    granted.Disconnect();
    if (!can) return;
    engine::Ref<MoneycanTutorial> self(this);
    hidden = can->OnHidden.Connect([self] {
        if (MoneycanTutorial* t = self.Get()) t->hidden.Disconnect();
    });
    granted = can->OnRewardGrantedEvent.Connect([self] {
        if (MoneycanTutorial* t = self.Get()) {
            // Disconnecting first means a repeated grant cannot finish the tutorial twice.
            t->granted.Disconnect();
            t->FinishTutorial();
        }
    });
    can->InitTutorial(amountLeft);
}

// --- Test ------------------------------------------------------------------------------------

void TestTutorial::OnTutorialStarted(int) {
    if (engine::Transform* point = newSpawnPoint.Get()) PlayerBehavior::SetPosition(point->Position());
    engine::Log::Info("TEST TUTORIAL");
}

// --- Answers to the offers -------------------------------------------------------------------

namespace {

// Null covers both an ID with no tutorial and a tutorial of another type, so callers need a single
// test.
template <class T>
T* Find(TutorialID id) {
    return dynamic_cast<T*>(TutorialController::GetTutorial(id));
}

class HoverboardAnswer final : public IHoverboardTutorial {
public:
    bool Exists() override { return Find<HoverboardTutorial>(TutorialID::Hoverboard) != nullptr; }
    // A missing tutorial counts as done, so nothing waits on it.
    bool IsFinished() override {
        HoverboardTutorial* t = Find<HoverboardTutorial>(TutorialID::Hoverboard);
        return !t || t->IsFinished();
    }
    void Start(HoverboardRVBehavior& pickup) override {
        if (HoverboardTutorial* t = Find<HoverboardTutorial>(TutorialID::Hoverboard)) {
            t->LinkHoverboard(&pickup);
            t->StartTutorial();
        }
    }
    void Reset() override {
        if (HoverboardTutorial* t = Find<HoverboardTutorial>(TutorialID::Hoverboard)) t->ResetTutorial();
    }
};

class MoneycanAnswer final : public IMoneycanTutorial {
public:
    bool IsFinished() override {
        MoneycanTutorial* t = Find<MoneycanTutorial>(TutorialID::Coincan);
        return !t || t->IsFinished();
    }
    void Start(MoneyRVBehavior& can, std::int32_t amountLeft) override {
        if (MoneycanTutorial* t = Find<MoneycanTutorial>(TutorialID::Coincan)) {
            t->LinkMoneycan(&can, amountLeft);
            t->StartTutorial();
        }
    }
};

}  // namespace

void RegisterOfferTutorialTypes() {
    engine::ComponentRegistry::Register<HoverboardTutorial>("HoverboardTutorial");
    engine::ComponentRegistry::Register<MoneycanTutorial>("MoneycanTutorial");
    engine::ComponentRegistry::Register<TestTutorial>("TestTutorial");
    // Function-local statics outlive this call, so the registered addresses stay valid, and a
    // second call hands over the same two objects.
    static HoverboardAnswer hoverboard;
    static MoneycanAnswer moneycan;
    Collaborator<IHoverboardTutorial>::Register(&hoverboard);
    Collaborator<IMoneycanTutorial>::Register(&moneycan);
}

}  // namespace Brightwell::HarborFalcon
