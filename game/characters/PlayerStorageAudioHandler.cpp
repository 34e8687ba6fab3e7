#include "game/characters/PlayerStorageAudioHandler.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "framework/audio/AudioCaseCustom.h"
#include "framework/audio/AudioController.h"

namespace Brightwell::HarborFalcon {

void PlayerStorageAudioHandler::Init(int sourcesAmount, std::string pick_, std::string place_) {
    Release();
    pickSound = std::move(pick_);
    placeSound = std::move(place_);
    if (!AudioController::Instance()) return;
    for (int i = 0; i < sourcesAmount; ++i)
        if (auto source = AudioController::GetCustomSource(false, AudioType::Sound))
            customAudioCases.push_back(std::move(source));
}

void PlayerStorageAudioHandler::Release() {
    for (const auto& c : customAudioCases) AudioController::ReleaseCustomSource(c);
    customAudioCases.clear();
}

void PlayerStorageAudioHandler::PlayPick(double now) { Play(pick, now, PICK_PITCH_MIN, PICK_PITCH_MAX, pickSound); }

void PlayerStorageAudioHandler::PlayPlace(double now) {
    Play(place, now, PLACE_PITCH_MIN, PLACE_PITCH_MAX, placeSound);
}

bool PlayerStorageAudioHandler::Advance(Kind& kind, double now, float minPitch, float maxPitch, float& pitch) {
    if (!(now > kind.lastTime)) return false;
    if (now > kind.resetTime) {
        kind.pitchStep = 0;
    } else if (++kind.pitchStep > PITCH_STEPS) {
        kind.pitchStep = PITCH_LOOP_STEP;
    }
    pitch = minPitch + (maxPitch - minPitch) *
                           engine::Mathf::Clamp01(static_cast<float>(kind.pitchStep) / static_cast<float>(PITCH_STEPS));
    kind.lastTime = now + COOLDOWN;
    kind.resetTime = now + RESET_TIME;
    return true;
}

void PlayerStorageAudioHandler::Play(Kind& kind, double now, float minPitch, float maxPitch, const std::string& clip) {
    float pitch = 1.0f;
    if (!Advance(kind, now, minPitch, maxPitch, pitch)) return;
    if (clip.empty()) return;
    for (const auto& c : customAudioCases) {
        engine::AudioSource* source = c ? c->Source() : nullptr;
        if (!source || source->IsPlaying()) continue;
        source->SetPitch(pitch);
        c->Play(clip);
        return;
    }
}

}  // namespace Brightwell::HarborFalcon
