/*
 * Answers a payment with a flying money particle and a pick sound, and is registered as the
 * IPaymentEffects collaborator only between OnEnable and OnDisable. Awake secures the particle
 * system, Start the audio handler.
 */
#include "game/characters/PlayerPaymentEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/core/Collaborator.h"
#include "game/characters/BuyingPoint.h"

namespace Brightwell::HarborFalcon {

void PlayerPaymentEffects::Awake() {
    particles = GetGameObject()->GetComponent<CurrencyParticleSystem>();
    if (!particles) particles = GetGameObject()->AddComponent<CurrencyParticleSystem>();
}

// The sources come from the audio service, which exists once the scenes have woken.
void PlayerPaymentEffects::Start() {
    if (!moneyAudioHandler) moneyAudioHandler = std::make_unique<MoneyAudioHandler>(MoneyAudioHandler::SOURCES_AMOUNT);
}

void PlayerPaymentEffects::OnEnable() { Collaborator<IPaymentEffects>::Register(this); }

void PlayerPaymentEffects::OnDisable() { Collaborator<IPaymentEffects>::Unregister(this); }

void PlayerPaymentEffects::OnMoneyPaid(BuyingPoint& point, std::int32_t, engine::Vector3 from) {
    if (CurrencyParticleSystem* p = particles.Get())
        p->SpawnParticle(Currency::Type::Money, from, point.GetTransform());
    // Registration happens in OnEnable, so a payment can come in before Start has run. Calling it
    // here makes sure there is a handler to play on, and its own null check keeps a second one
    // from being made.
    if (!moneyAudioHandler) Start();
    moneyAudioHandler->PlayPickSound(engine::Time::TimeAsDouble());
}

}  // namespace Brightwell::HarborFalcon
