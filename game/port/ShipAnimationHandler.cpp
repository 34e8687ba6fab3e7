/*
 * Binds five animation message names to the hull the handler refers to. Awake registers the
 * handlers, and each looks the hull up when its message arrives, so the hull may be assigned or
 * replaced later; without one the message is dropped.
 */
#include "game/port/ShipAnimationHandler.h"

#include "engine/core/GameObject.h"
#include "game/port/ShipBodyBehavior.h"

namespace Brightwell::HarborFalcon {

void ShipAnimationHandler::Awake() {
    RegisterMessageHandler("OnBridgeDropped", [this](const std::string&) { OnBridgeDropped(); });
    RegisterMessageHandler("OnBridgeRaised", [this](const std::string&) { OnBridgeRaised(); });
    RegisterMessageHandler("BridgeParticlePlay", [this](const std::string&) { BridgeParticlePlay(); });
    RegisterMessageHandler("OnBridgeShown", [this](const std::string&) { SetBridgeShown(true); });
    RegisterMessageHandler("OnBridgeHidden", [this](const std::string&) { SetBridgeShown(false); });
}

void ShipAnimationHandler::OnBridgeDropped() {
    if (ShipBodyBehavior* body = ship.Get()) body->BridgeDropped();
}

void ShipAnimationHandler::OnBridgeRaised() {
    if (ShipBodyBehavior* body = ship.Get()) body->BridgeRaised();
}

void ShipAnimationHandler::BridgeParticlePlay() {
    if (ShipBodyBehavior* body = ship.Get()) body->PlayBridgeParticle();
}

// Both the hull and its bridge may be absent, and then nothing is switched. ShipBehavior hides the
// same object before it drops the bridge on a new hull.
void ShipAnimationHandler::SetBridgeShown(bool shown) {
    ShipBodyBehavior* body = ship.Get();
    if (engine::GameObject* bridge = body ? body->Bridge() : nullptr) bridge->SetActive(shown);
}

}  // namespace Brightwell::HarborFalcon
