#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Brightwell {

// Bursts of currency icons that spread around a source and fly into a counter. Held by the page
// controller, which initialises it when it starts. Only the registry of clouds exists so far;
// the flights come with the main game screen's reward animations.
class CurrencyCloud {
public:
    struct FloatingCloudCase {
        std::string name;  // its hash is the key
        float cloudRadius = 0;

        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("cloudRadius", cloudRadius);
        }
    };

    std::vector<FloatingCloudCase> floatingCloudCases;

    // Becomes the instance and registers every cloud by the hash of its name, in array order; a
    // name seen before logs an error and that cloud is skipped.
    void Initialise();

    static int32_t StringToHash(const std::string& cloudName);
    static CurrencyCloud* Instance();
    // The cloud registered under that hash, or nullptr.
    static const FloatingCloudCase* GetCloud(int32_t hash);
    // Forgets the instance (its owner is going away).
    static void Release(const CurrencyCloud* owner);

    template <class V>
    void Fields(V& v) {
        v("floatingCloudCases", floatingCloudCases);
    }

private:
    static inline CurrencyCloud* currencyCloud_ = nullptr;
    static inline std::unordered_map<int32_t, size_t> floatingCloudCasesLink_;
};

}  // namespace Brightwell
