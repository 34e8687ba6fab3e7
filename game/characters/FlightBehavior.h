#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Brightwell::HarborFalcon {

// A list of item flights kept beside the customers' area. Items are flown by the storages'
// flight service; this list is never filled, and AddItem deliberately takes nothing.
class FlightBehavior final : public engine::Component {
public:
    struct FlightRecord {
        engine::Ref<engine::Transform> item;
        engine::Vector3 startPosition{};
        engine::Vector3 endPosition{};
        engine::Vector3 startEulerAngles{};
        engine::Vector3 endEulerAngles{};
    };

    void AddItem(engine::Transform* item, engine::Vector3 startPosition, engine::Vector3 endPosition);

    const std::vector<FlightRecord>& Flights() const { return flights; }

    template <class V>
    void Fields(V&) {}

private:
    std::vector<FlightRecord> flights;
};

}  // namespace Brightwell::HarborFalcon
