#pragma once

#include "engine/assets/DataAsset.h"

namespace Brightwell {

// The stored-preference settings asset. This version is only what start-up needs: Init makes
// the asset the static instance; the settings themselves come with the settings service.
class PrefsSettings final : public engine::DataAsset {
public:
    void Init();
    // Reads every setting from the stored preferences (nothing yet).
    void Load() {}

    static PrefsSettings* Instance();
    static void ResetState();

    template <class V>
    void Fields(V&) {}
};

}  // namespace Brightwell
