#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace KPTOOL {

// Placed in the boot scene: when it starts it fetches the kit's configuration, reads the
// automatic sea-parcel interval ("zdcp") from it and starts the automatic offer, which also
// starts when the fetch fails (with the built-in interval).
class GetWebManager final : public engine::Component {
public:
    static GetWebManager* Instance() { return instance.Get(); }
    static void ResetForTests() { instance = nullptr; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The kit's "zdcp" as the interval when it is a whole number of seconds (sign and blanks
    // allowed); anything else keeps the interval as it is.
    static void SetAdPlaqueTime();

    bool IsResult = false;  // the fetch succeeded

    template <class V>
    void Fields(V&) {}

private:
    static void OnConfigFetched(GetWebManager* self, bool success);
    static inline engine::Ref<GetWebManager> instance;
};

}  // namespace KPTOOL
