#pragma once

#include <string>

#include "engine/reflect/DataAsset.h"

namespace Brightwell {

// The advert settings asset the advert module carries; the advert facade (services/ads) and
// the consent and settings pages read it.
class AdsData final : public engine::DataAsset {
public:
    bool isGDPREnabled = false;
    std::string privacyLink;
    std::string termsOfUseLink;

    template <class V>
    void Fields(V& v) {
        v("isGDPREnabled", isGDPREnabled);
        v("privacyLink", privacyLink);
        v("termsOfUseLink", termsOfUseLink);
    }
};

}  // namespace Brightwell
