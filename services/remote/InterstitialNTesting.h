#pragma once

#include <string_view>

#include "services/remote/INTestingObject.h"

namespace Brightwell::HarborFalcon {

// The remote interstitial timing: once the remote variables are in, a non-zero "I_FIRST_IS"
// becomes the advert facade's first interstitial delay and a non-zero "I_IS_TIMER" its
// interval; a 0 leaves that setting as it was.
class InterstitialNTesting final : public INTestingObject {
public:
    void OnNTestingVariablesLoaded() override;
    std::string_view Name() const override { return "InterstitialNTesting"; }

    bool IsLoaded() const { return isLoaded; }

private:
    bool isLoaded = false;
};

}  // namespace Brightwell::HarborFalcon
