#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/pool/Pool.h"

namespace Brightwell {

// Bursts of currency icons that spread around a source and fly into a counter, with an optional
// caption. Held by the page controller, which initialises it when it starts. All its timings
// ignore the time scale.
class CurrencyCloud {
public:
    struct FloatingCloudCase {
        std::string name;  // its hash is the key
        engine::TemplateRef icon;
        std::string appearAudioClip;
        float cloudRadius = 0;
        std::shared_ptr<Pool> pool;  // "FloatingCloud_" + name, made at initialisation
        // The arrival callback of the burst still in the air: a new burst of the same cloud
        // recalls its icons, and the money it carries must land all the same.
        std::function<void()> pendingArrival;
        int burst = 0;  // counts the bursts: a recalled burst's late tweens know they are stale

        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("icon", icon);
            v("appearAudioClip", appearAudioClip);
            v("cloudRadius", cloudRadius);
        }
    };

    static constexpr int POOL_SIZE = 10;

    std::vector<FloatingCloudCase> floatingCloudCases;
    engine::Ref<engine::Text> floatingText;  // the caption

    // Becomes the instance and registers every cloud by the hash of its name, in array order; a
    // name seen before logs an error and that cloud is skipped.
    void Initialise();

    static int32_t StringToHash(const std::string& cloudName);
    static CurrencyCloud* Instance();
    // The cloud registered under that hash, or nullptr.
    static const FloatingCloudCase* GetCloud(int32_t hash);
    // `elementsAmount` icons of the cloud from `rectTransform` into `targetTransform`; the first to
    // arrive calls `onCurrencyHittedTarget`. An unknown hash logs and calls nothing back.
    static void SpawnCurrency(int32_t hash, engine::RectTransform* rectTransform,
                              engine::RectTransform* targetTransform, int elementsAmount, const std::string& text,
                              std::function<void()> onCurrencyHittedTarget);
    // Icons of the cloud out now.
    static int IconsOut(int32_t hash);
    // Forgets the instance (its owner is going away).
    static void Release(const CurrencyCloud* owner);

    template <class V>
    void Fields(V& v) {
        v("floatingCloudCases", floatingCloudCases);
    }

private:
    static bool IsCurrent(size_t index, int burst);

    static inline CurrencyCloud* currencyCloud_ = nullptr;
    static inline std::unordered_map<int32_t, size_t> floatingCloudCasesLink_;
};

}  // namespace Brightwell
