#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/World.h"

namespace engine {
namespace {

std::vector<AudioSystem*>& Registry() {
    static std::vector<AudioSystem*> systems;
    return systems;
}

}  // namespace

AudioSystem& AudioSystem::For(World& world) {
    if (AudioSystem* existing = Of(&world)) return *existing;
    std::shared_ptr<AudioSystem> system(new AudioSystem(world));
    Registry().push_back(system.get());
    // The hook owns the system, so it goes away with the World's hooks, after every source
    // of the World has been disabled and destroyed.
    world.AddHook(FramePhase::EndOfFrame, [system] { system->EndOfFrame(); });
    return *system;
}

AudioSystem* AudioSystem::Of(const World* world) {
    if (!world) return nullptr;
    for (AudioSystem* s : Registry())
        if (&s->world_ == world) return s;
    return nullptr;
}

AudioSystem::AudioSystem(World& world) : world_(world), device_(std::make_unique<NullAudioDevice>()) {
    device_->Start(mixer_);
}

AudioSystem::~AudioSystem() {
    // The device thread must be done with the mixer before the mixer goes.
    device_->Stop();
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    device_->Stop();
    device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    device_->Start(mixer_);
    if (device_->Audible()) GiveSoundToSilentVoices();
}

void AudioSystem::GiveSoundToSilentVoices() {
    // Music begun at boot, before the window's sound card came, would stay silent; one-shots
    // are short and end as they are.
    std::vector<std::pair<Ref<AudioSource>, std::string>> restart;
    for (const auto& [id, o] : owners_)
        if (o.silent && !o.oneShot)
            if (const AudioSource* s = o.source.Get(); s && s->voice_ == id) restart.emplace_back(o.source, o.clip);
    for (const auto& [source, clip] : restart)
        if (AudioSource* s = source.Get()) StartMain(*s, clip);
}

void AudioSystem::Ask(RequestKind kind, AudioSource& source, std::string clip, float scale, uint32_t serial) {
    requests_.push_back(Pending{kind, Ref<AudioSource>(&source), std::move(clip), scale, serial});
}

VoiceSettings AudioSystem::SettingsFor(const AudioSource& s, const Owner& o) {
    VoiceSettings v;
    v.volume = s.Mute() ? 0.0f : s.Volume() * o.scale;
    v.pitch = s.Pitch();
    v.loop = !o.oneShot && s.Loop();
    return v;
}

void AudioSystem::StopVoicesOf(const AudioSource* s, bool oneShotsToo) {
    for (auto it = owners_.begin(); it != owners_.end();) {
        const Owner& o = it->second;
        if (o.source.Get() == s && (oneShotsToo || !o.oneShot)) {
            mixer_.Stop(it->first);
            it = owners_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioSystem::StartMain(AudioSource& s, const std::string& clipName) {
    StopVoicesOf(&s, false);
    s.voice_ = 0;
    if (clipName.empty()) {
        s.isPlaying_ = false;
        return;
    }
    Owner o{Ref<AudioSource>(&s), false, 1.0f, {}, clipName};
    o.sent = SettingsFor(s, o);
    const std::shared_ptr<const AudioClip> clip = AudioClip::Find(clipName, device_->Audible());
    o.silent = clip && !clip->HasSound();
    const VoiceId id = mixer_.Play(clip, o.sent);
    if (!id) {
        s.isPlaying_ = false;
        return;
    }
    s.voice_ = id;
    owners_.emplace(id, std::move(o));
}

void AudioSystem::StartOneShot(AudioSource& s, const std::string& clipName, float scale) {
    Owner o{Ref<AudioSource>(&s), true, scale, {}, clipName};
    o.sent = SettingsFor(s, o);
    const VoiceId id = mixer_.Play(AudioClip::Find(clipName, device_->Audible()), o.sent);
    if (!id) {
        s.oneShots_ = std::max(0, s.oneShots_ - 1);
        return;
    }
    owners_.emplace(id, std::move(o));
}

void AudioSystem::EndOfFrame() {
    // What sources were asked, in the order asked; a request made void by a later Play or Stop
    // of the same source is skipped.
    std::vector<Pending> requests;
    requests.swap(requests_);
    for (const Pending& r : requests) {
        AudioSource* s = r.source.Get();
        if (!s) continue;  // destroyed: its voices are swept below
        switch (r.kind) {
            case RequestKind::Play:
                if (r.serial == s->playSerial_) StartMain(*s, r.clip);
                break;
            case RequestKind::OneShot:
                if (r.serial == s->stopSerial_) StartOneShot(*s, r.clip, r.scale);
                break;
            case RequestKind::Stop:
                StopVoicesOf(s, true);
                s->voice_ = 0;
                break;
        }
    }

    // Settings of playing sources follow them; voices of destroyed sources end.
    for (auto it = owners_.begin(); it != owners_.end();) {
        AudioSource* s = it->second.source.Get();
        if (!s) {
            mixer_.Stop(it->first);
            it = owners_.erase(it);
            continue;
        }
        const VoiceSettings now = SettingsFor(*s, it->second);
        if (!(now == it->second.sent)) {
            mixer_.Set(it->first, now);
            it->second.sent = now;
        }
        ++it;
    }

    mixer_.Update();
    for (VoiceId id : mixer_.Ended()) {
        auto it = owners_.find(id);
        if (it == owners_.end()) continue;  // stopped by us: already accounted for
        if (AudioSource* s = it->second.source.Get()) {
            if (it->second.oneShot) {
                s->oneShots_ = std::max(0, s->oneShots_ - 1);
            } else if (s->voice_ == id) {
                s->voice_ = 0;
                s->isPlaying_ = false;
            }
        }
        owners_.erase(it);
    }

    if (!device_->RunsItself()) device_->Advance(world_.UnscaledDeltaTime());
}

}  // namespace engine
