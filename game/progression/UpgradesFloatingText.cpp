/*
 * Holds the shared note settings and passes each note on to whichever floating text service is
 * present. Settings and spawning are independent: SpawnText reads nothing from the settings, so
 * callers supply text, icon and colour themselves.
 */
#include "game/progression/UpgradesFloatingText.h"

#include <utility>

#include "engine/core/ProcessState.h"
#include "framework/core/Collaborator.h"
#include "game/progression/IFloatingTexts.h"

namespace Brightwell::HarborFalcon {

namespace {
std::shared_ptr<UpgradesFloatingTextSettings> g_settings;
}  // namespace

void UpgradesFloatingText::Initialise(std::shared_ptr<UpgradesFloatingTextSettings> settings) {
    g_settings = std::move(settings);
}

// A borrowed pointer: fetch it again after Initialise or ResetState, which both drop this
// reference to the settings.
const UpgradesFloatingTextSettings* UpgradesFloatingText::Settings() { return g_settings.get(); }

void UpgradesFloatingText::SpawnText(const std::string& text, const std::string& icon, engine::Color color,
                                     const engine::Transform* target, engine::Vector3 offset) {
    // Without a service the note is dropped silently.
    if (IFloatingTexts* texts = Collaborator<IFloatingTexts>::Get())
        texts->SpawnUpgradeText(text, icon, color, target, offset);
}

void UpgradesFloatingText::ResetState() { g_settings.reset(); }

namespace {
const bool kStateRegistered = engine::ProcessState::Register("UpgradesFloatingText", &UpgradesFloatingText::ResetState,
                                                             engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
