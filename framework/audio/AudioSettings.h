#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/DataAsset.h"

namespace Brightwell {

// Clips are named: "click" is the sound described in sounds/click.json. An empty name is no clip.

// The music clips; every string field here is one track PlayRandomMusic may pick, so adding a
// track is adding a field (and visiting it).
struct Music {
    std::string defaultMusic;

    template <class V>
    void Fields(V& v) {
        v("defaultMusic", defaultMusic);
    }
};

// The clips the rest of the game plays through AudioController::PlaySound.
struct Sounds {
    std::string buttonSound;
    std::string moneyPickup;
    std::string playerUpgrade;
    std::string buildingUpgrade;
    std::string cameraMovement;
    std::string windowOpening;
    std::string itemPick;
    std::string itemPlace;
    std::string moneySpend;
    std::string panelOpening;

    template <class V>
    void Fields(V& v) {
        v("buttonSound", buttonSound);
        v("moneyPickup", moneyPickup);
        v("playerUpgrade", playerUpgrade);
        v("buildingUpgrade", buildingUpgrade);
        v("cameraMovement", cameraMovement);
        v("windowOpening", windowOpening);
        v("itemPick", itemPick);
        v("itemPlace", itemPlace);
        v("moneySpend", moneySpend);
        v("panelOpening", panelOpening);
    }
};

// Vibration lengths in milliseconds.
struct Vibrations {
    std::int32_t shortVibration = 0;
    std::int32_t longVibration = 0;

    template <class V>
    void Fields(V& v) {
        v("shortVibration", shortVibration);
        v("longVibration", longVibration);
    }
};

// The audio settings asset the audio module hands to the controller.
class AudioSettings final : public engine::DataAsset {
public:
    Brightwell::Music music;
    Brightwell::Sounds sounds;
    Brightwell::Vibrations vibrations;

    const Brightwell::Music& Music() const { return music; }
    const Brightwell::Sounds& Sounds() const { return sounds; }
    const Brightwell::Vibrations& Vibrations() const { return vibrations; }

    template <class V>
    void Fields(V& v) {
        v("music", music);
        v("sounds", sounds);
        v("vibrations", vibrations);
    }
};

}  // namespace Brightwell
