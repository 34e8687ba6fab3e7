#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Kp {

// Fetches the kit's configuration at start and keeps its "hthd" value (5 until the fetch
// succeeds with an integer). Survives scene changes.
class HttpConfig final : public engine::Component {
public:
    static HttpConfig* Instance() { return instance_.Get(); }

    void Awake() override;
    void Start() override;

    std::int32_t Hthd() const { return hthd_; }

    template <class V>
    void Fields(V& v) {
        v("Hthd", hthd_);
    }

private:
    void OnConfig(bool success);

    static inline engine::Ref<HttpConfig> instance_;
    std::int32_t hthd_ = 5;
};

}  // namespace Kp
