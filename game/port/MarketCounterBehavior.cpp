/*
 * Runs the checkout from payment to hand-over and works out where waiting customers stand.
 * ProcessCustomer pays into the money pile, marks the counter busy and passes control to the
 * packer; BoxClosed, called directly when there is no packer, ends that state. ProcessCustomer
 * sets customer and isBusy together, and BoxClosed and Clear reset both. Init has to supply the
 * money pile before the first customer is served, or the payment is lost.
 */
#include "game/port/MarketCounterBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/characters/MarketCustomerBehavior.h"
#include "game/economy/BoxResourceBehavior.h"
#include "game/economy/ResourceData.h"
#include "game/economy/ResourceManager.h"
#include "game/port/CounterPackerBehavior.h"
#include "game/port/LevelController.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

void MarketCounterBehavior::Awake() {
    if (CounterPackerBehavior* p = packer.Get()) p->SetCounter(this);
    else
        engine::Log::ErrorF("[Market Counter]: '{}' has no box packer; customers leave unpacked",
                            GetGameObject()->Name());
    if (!counterPoint) engine::Log::ErrorF("[Market Counter]: '{}' has no counter point", GetGameObject()->Name());
    maxCustomersInLine = 0;
    if (counterPoint && lineStartPoint) {
        const float length = Vector3::Distance(lineStartPoint->Position(), counterPoint->Position());
        maxCustomersInLine = static_cast<int>(std::floor(length / LINE_SPACING));
    }
}

void MarketCounterBehavior::Init(MoneyStackBehaviour* moneyStack) {
    moneyPile = moneyStack;
    isBusy = false;
}

Vector3 MarketCounterBehavior::CounterPosition() const {
    return counterPoint ? counterPoint->Position() : GetTransform()->Position();
}

// --- Checkout ---------------------------------------------------------------------------------

std::int32_t MarketCounterBehavior::GetProductPrice(ResourceType type) {
    return GetProductPrice(type, LevelController::LevelNumber());
}

std::int32_t MarketCounterBehavior::GetProductPrice(ResourceType type, std::int32_t levelNumber) {
    // The record is needed even for fish at the flat price: without one the result is 0 before the
    // type is looked at.
    const ResourceData* data = ResourceManager::GetResourceData(type);
    if (!data) {
        engine::Log::ErrorF("[Market Counter]: no resource record for {}; it sells for nothing",
                            engine::EnumToString(type));
        return 0;
    }
    switch (type) {
        case ResourceType::Fish_1:
        case ResourceType::Fish_2:
        case ResourceType::Fish_3:
            // With a record price of 100, a fish sells for 103 in world 1 and for 900 in world 2,
            // where the record's price is ignored.
            return levelNumber == 1 ? data->Price() + FIRST_LEVEL_FISH_BONUS : LATER_LEVEL_FISH_PRICE;
        default: return data->Price();
    }
}

void MarketCounterBehavior::ProcessCustomer(MarketCustomerBehavior* newCustomer) {
    if (!newCustomer) return;
    if (isBusy) {
        // Serving a second one would strand the first one's box.
        engine::Log::WarningF("[Market Counter]: '{}' is busy; {} has to wait", GetGameObject()->Name(),
                              newCustomer->GetGameObject()->Name());
        return;
    }
    EntityStorageBehavior* stack = newCustomer->Storage();
    const ResourceType type = stack ? stack->CurrentResourceType() : ResourceType::None;
    // An empty stack has type None and skips the price lookup, which would log an error if it
    // found no record. Three items at 900 each come to 2700.
    const std::int32_t amount = type == ResourceType::None ? 0 : GetProductPrice(type) * newCustomer->ProductsNumber();
    if (MoneyStackBehaviour* stackOfMoney = moneyPile.Get()) {
        const Vector3 from = newCustomer->GetTransform()->Position() + Vector3::Up() * 3.0f + Vector3::Forward();
        if (amount > 0) stackOfMoney->AddMoney(amount, from);
    } else {
        engine::Log::ErrorF("[Market Counter]: '{}' has no money stack; {} is lost", GetGameObject()->Name(), amount);
    }
    // A customer served from the line no longer waits in it.
    std::erase_if(customersLine, [newCustomer](const auto& r) { return r.Get() == newCustomer; });
    // Has to be set before the packer branch below: without a packer BoxClosed runs inside this
    // call and reads customer to know whom to release.
    customer = newCustomer;
    isBusy = true;
    if (CounterPackerBehavior* p = packer.Get()) p->SpawnBox(newCustomer);
    else BoxClosed(nullptr);
}

// A null box is valid and means the customer leaves unpacked; the customer is released and the
// counter freed all the same.
void MarketCounterBehavior::BoxClosed(BoxResourceBehavior* box) {
    MarketCustomerBehavior* served = customer.Get();
    if (CounterPackerBehavior* p = packer.Get()) p->RemoveCustomerFromExtractor(served);
    if (served) {
        served->SetBoxData();
        EntityStorageBehavior* stack = served->Storage();
        // Store is tried only when there is a stack; a missing stack or a refused box both end in
        // Clear, so the box is not left without an owner.
        if (box && !(stack && stack->Store(box))) box->Clear();
    } else if (box) {
        box->Clear();  // nobody to hand it to
    }
    if (box && box->GetGameObject()->ActiveSelf()) box->Shrink();
    isBusy = false;
    customer = nullptr;
    if (engine::Animator* a = counterAnimator.Get(); a && a->IsActiveAndEnabled()) a->SetTrigger(WORK_TRIGGER);
}

void MarketCounterBehavior::Clear() {
    for (const engine::Ref<MarketCustomerBehavior>& r : customersLine)
        if (MarketCustomerBehavior* waiting = r.Get()) waiting->ResetCustomer();
    customersLine.clear();
    // The packer is emptied while customer is still set; the served customer is reset and
    // forgotten only afterwards.
    if (CounterPackerBehavior* p = packer.Get()) p->Clear();
    if (MarketCustomerBehavior* served = customer.Get()) served->ResetCustomer();
    customer = nullptr;
    // Otherwise the counter would wait for a hand-over that the cleared packer never makes.
    isBusy = false;
}

// --- Waiting line -----------------------------------------------------------------------------

void MarketCounterBehavior::PruneLine() {
    std::erase_if(customersLine, [](const auto& r) {
        const MarketCustomerBehavior* c = r.Get();
        return !c || !c->GetGameObject()->ActiveInHierarchy();
    });
}

bool MarketCounterBehavior::IsFull() {
    // Pruning first keeps customers who are gone or inactive from taking up places in the count.
    PruneLine();
    return static_cast<int>(customersLine.size()) >= maxCustomersInLine;
}

void MarketCounterBehavior::AddCustomerToLine(MarketCustomerBehavior* newCustomer) {
    if (!newCustomer) return;
    PruneLine();
    customersLine.emplace_back(newCustomer);
    // The index is taken after the append, so the first customer gets 0, the counter point itself.
    // The limit is not enforced here; callers ask IsFull beforehand.
    newCustomer->Move(GetPositionInLine(static_cast<int>(customersLine.size()) - 1));
}

// Index 0 stands at the counter; the others are spread from one spacing before it back to the line
// start. With 20 units and a limit of 4, index 1 stands 5 + 15 * 0.25 = 8.75 units from the
// counter and index 4 exactly at the start. Higher indices are clamped to the start.
Vector3 MarketCounterBehavior::GetPositionInLine(int index) const {
    const Vector3 counterPos = CounterPosition();
    const Vector3 lineStart = lineStartPoint ? lineStartPoint->Position() : counterPos;
    const Vector3 toCounter = counterPos - lineStart;
    // Points that practically coincide have no usable direction; zero avoids normalizing a vector
    // of almost no length.
    const Vector3 direction = toCounter.Magnitude() < 1e-5f ? Vector3::Zero() : toCounter.Normalized();
    const float t = maxCustomersInLine == 0
                        ? 0.0f
                        : std::clamp(static_cast<float>(index) / static_cast<float>(maxCustomersInLine), 0.0f, 1.0f);
    const Vector3 base = index == 0 ? counterPos : counterPos - direction * LINE_SPACING;
    return base + (lineStart - base) * t;
}

// --- Cashier ----------------------------------------------------------------------------------

void CachierAnimHandler::Awake() {
    // The handler captures this, so it relies on the component being alive when the animation
    // event arrives.
    RegisterMessageHandler(PLAY_PARTICLE_EVENT, [this](const std::string&) { PlayParticle(); });
}

void CachierAnimHandler::PlayParticle() {
    if (engine::ParticleSystem* p = poof.Get()) p->Play();
}

}  // namespace Brightwell::HarborFalcon
