#pragma once

#include "engine/assets/DataAsset.h"

namespace Brightwell {

// The audio settings asset (music, sounds, vibrations); its records come with the audio
// service.
class AudioSettings final : public engine::DataAsset {
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace Brightwell
