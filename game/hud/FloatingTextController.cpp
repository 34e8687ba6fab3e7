/*
 * Keeps one pool of floating texts per style and spawns from them by the hash of the style name.
 * Inititalise builds the pools, fills the hash-to-index table and registers the answer object
 * through which other systems reach this controller; until then the static spawn calls return
 * null. Every request ends in Spawn, which places a pooled object and activates its behaviour.
 * Upgrade requests pass through SpawnUpgradeText first, which adds the icon, the colour and an
 * optional target to the spawned note.
 */
#include "game/hud/FloatingTextController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "framework/core/Collaborator.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolSettings.h"
#include "framework/save/StringHash.h"
#include "game/port/ContainerUpgrade.h"
#include "game/port/StallUpgrade.h"
#include "game/progression/UpgradesFloatingText.h"

namespace Brightwell::HarborFalcon {

namespace {
engine::Ref<FloatingTextController> g_instance;
}  // namespace

FloatingTextController* FloatingTextController::Instance() { return g_instance.Get(); }

// Callers that spawn by hash must use this same function, since its results are the keys of
// floatingTextLink.
std::int32_t FloatingTextController::GetHash(const std::string& styleName) { return GetLegacyHash(styleName); }

void FloatingTextController::Inititalise() {
    g_instance = this;
    floatingTextLink.clear();
    for (size_t i = 0; i < floatingTextCases.size(); ++i) {
        FloatingTextCase& c = floatingTextCases[i];
        // A case that already has its pool keeps it. A case without a template gets none, yet is
        // still linked below, so spawning it yields null.
        if (!c.floatingTextPool && c.floatingTextBehaviour) {
            PoolPrefab prefab(c.floatingTextBehaviour);
            c.floatingTextPool = std::make_shared<Pool>(PoolSettings(prefab.Name(), prefab, 1, true, nullptr));
            c.floatingTextPool->Initialize();
        }
        // The link stores an index into floatingTextCases, so the list must not be reordered
        // afterwards. If two cases share a name, the later one wins.
        floatingTextLink[GetHash(c.floatingTextStyleName)] = i;
    }
    isInitialised = true;
    // The registered pointer is to a member of this controller, so OnDestroy has to unregister it
    // before the memory goes away.
    Collaborator<IFloatingTexts>::Register(&answer);
    Collaborator<IPortFloatingTexts>::Register(&answer);
    Collaborator<IWorkerUpgradeText>::Register(&answer);
    engine::Log::Info("[Floating Text]: Initialised");
}

void FloatingTextController::OnDestroy() {
    Collaborator<IFloatingTexts>::Unregister(&answer);
    Collaborator<IPortFloatingTexts>::Unregister(&answer);
    Collaborator<IWorkerUpgradeText>::Unregister(&answer);
    // Cleared only if it still points here, so that destroying an old controller does not drop a
    // newer one that has taken its place.
    if (g_instance.Get() == this) g_instance = nullptr;
}

FloatingTextBaseBehaviour* FloatingTextController::Spawn(std::int32_t styleHash, const std::string& text,
                                                         engine::Vector3 position) {
    const auto it = floatingTextLink.find(styleHash);
    if (it == floatingTextLink.end()) return nullptr;
    Pool* pool = floatingTextCases[it->second].floatingTextPool.get();
    engine::GameObject* object = pool ? pool->GetPooledObject(false) : nullptr;
    if (!object) return nullptr;
    // The position is set before Activate because the behaviours compute the end of their rise
    // from where the object stands at that moment.
    object->GetTransform()->SetPosition(position);
    object->SetActive(true);
    FloatingTextBaseBehaviour* behaviour = object->GetComponent<FloatingTextBaseBehaviour>();
    if (behaviour) behaviour->Activate(text);
    return behaviour;
}

FloatingTextBaseBehaviour* FloatingTextController::SpawnFloatingText(std::int32_t styleHash, const std::string& text,
                                                                     engine::Vector3 position) {
    FloatingTextController* controller = Instance();
    return controller ? controller->Spawn(styleHash, text, position) : nullptr;
}

FloatingTextBaseBehaviour* FloatingTextController::SpawnFloatingText(const std::string& styleName,
                                                                     const std::string& text,
                                                                     engine::Vector3 position) {
    return SpawnFloatingText(GetHash(styleName), text, position);
}

// Spawns the note at the target's position plus the offset, or at the offset itself without a
// target. A target at (2, 0, 1) with offset (0, 3, 0) puts it at (2, 3, 1).
void FloatingTextController::SpawnUpgradeText(const std::string& text, const std::string& icon, engine::Color color,
                                              const engine::Transform* target, engine::Vector3 offset) {
    const engine::Vector3 at = target ? target->Position() + offset : offset;
    FloatingTextBaseBehaviour* spawned = Spawn(UpgradesFloatingText::TEXT_HASH, text, at);
    // The cast gives null both for a failed spawn and for a style with another kind of behaviour;
    // in the second case the text still shows, but without icon, colour or following.
    auto* note = dynamic_cast<FloatingTextUpgradesBehaviour*>(spawned);
    if (!note) return;
    // This must come after Spawn, because the Activate inside it clears the target.
    if (target) note->FixToTarget(target, offset);
    note->SetIconAndColor(icon, color);
}

// The position goes in as the offset with a null target, so the note appears at that world point
// and follows nothing. Without settings no note is spawned. The other upgrade answers work the
// same way.
void FloatingTextController::Answer::SpawnContainerUpgradeText(const ContainerUpgrade&, engine::Vector3 position) {
    if (const UpgradesFloatingTextSettings* s = UpgradesFloatingText::Settings())
        owner.SpawnUpgradeText(s->containerUpgradeMessage, s->containerUpgradeSprite, s->containerUpgradeColor, nullptr,
                               position);
}

void FloatingTextController::Answer::SpawnStallUpgradeText(const StallUpgrade&, engine::Vector3 position) {
    if (const UpgradesFloatingTextSettings* s = UpgradesFloatingText::Settings())
        owner.SpawnUpgradeText(s->stallUpgradeMessage, s->stallUpgradeSprite, s->stallUpgradeColor, nullptr, position);
}

void FloatingTextController::Answer::SpawnMarketUpgradeText(MarketPlaceBehavior::UpgradeText text,
                                                            engine::Vector3 position) {
    const UpgradesFloatingTextSettings* s = UpgradesFloatingText::Settings();
    if (!s) return;
    // Any value other than ConverterSpeed gets the storage message; both share one sprite and
    // colour.
    const std::string& message = text == MarketPlaceBehavior::UpgradeText::ConverterSpeed
                                     ? s->converterSpeedUpgradeMessage
                                     : s->converterStorageUpgradeMessage;
    owner.SpawnUpgradeText(message, s->converterUpgradeSprite, s->converterUpgradeColor, nullptr, position);
}

void FloatingTextController::Answer::SpawnWorkerUpgradeText(engine::Vector3 position) {
    if (const UpgradesFloatingTextSettings* s = UpgradesFloatingText::Settings())
        owner.SpawnUpgradeText(s->workerUpgradeMessage, s->workerUpgradeSprite, s->workerUpgradeColor, nullptr,
                               position);
}

// The pools and the links stay in place, so texts can be spawned again without another
// Inititalise.
void FloatingTextController::Unload() {
    for (FloatingTextCase& c : floatingTextCases)
        if (c.floatingTextPool) c.floatingTextPool->ReturnToPoolEverything();
}

std::vector<FloatingTextBaseBehaviour*> FloatingTextController::Shown(const std::string& styleName) const {
    std::vector<FloatingTextBaseBehaviour*> out;
    const auto it = floatingTextLink.find(GetHash(styleName));
    if (it == floatingTextLink.end() || !floatingTextCases[it->second].floatingTextPool) return out;
    // A text deactivates itself when its move ends, so the active objects in the pool are the ones
    // still on show.
    for (const auto& ref : floatingTextCases[it->second].floatingTextPool->PooledObjects())
        if (engine::GameObject* o = ref.Get(); o && o->ActiveSelf())
            if (auto* b = o->GetComponent<FloatingTextBaseBehaviour>()) out.push_back(b);
    return out;
}

void FloatingTextController::ResetState() { g_instance = nullptr; }

namespace {
// Initialising this constant is what registers ResetState; its value is not read here.
const bool kStateRegistered =
    engine::ProcessState::Register("FloatingTextController", &FloatingTextController::ResetState,
                                   engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
