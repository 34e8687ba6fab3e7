#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/characters/IPaymentEffects.h"
#include "game/economy/CurrencyParticleSystem.h"
#include "game/economy/MoneyAudioHandler.h"

namespace Brightwell::HarborFalcon {

// What the player's payments look and sound like: each payment into a zone flies one money
// item from above the player into it and plays the rising spending sound. Sits on the player,
// beside its currency particle system.
class PlayerPaymentEffects final : public engine::Component, public IPaymentEffects {
public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnMoneyPaid(BuyingPoint& point, std::int32_t amount, engine::Vector3 from) override;

    CurrencyParticleSystem* Particles() const { return particles.Get(); }
    const MoneyAudioHandler* Audio() const { return moneyAudioHandler.get(); }

private:
    engine::Ref<CurrencyParticleSystem> particles;
    std::unique_ptr<MoneyAudioHandler> moneyAudioHandler;
};

}  // namespace Brightwell::HarborFalcon
