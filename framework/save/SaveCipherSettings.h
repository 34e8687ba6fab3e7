#pragma once

#include <string>

#include "engine/reflect/DataAsset.h"

namespace Brightwell {

// What the text cipher of the serialiser mixes into every key: the salt, and the key the load and
// write operations would take when a save is ever enciphered. Authored, so no secret sits in code.
class SaveCipherSettings final : public engine::DataAsset {
public:
    static constexpr const char* kPath = "settings/SaveCipherSettings.json";

    std::string salt;
    std::string secureKey;

    template <class V>
    void Fields(V& v) {
        v("salt", salt);
        v("secureKey", secureKey);
    }
};

}  // namespace Brightwell
