#pragma once

// Navigation rebuilds delivered on a fixed frame after they start, whatever the machine, for as
// long as the object lives; the delivery set before comes back when it goes.
#include "engine/nav/NavMesh.h"

namespace test_support {

class FixedNavDelivery {
public:
    explicit FixedNavDelivery(int frames = 1)
        : previous(engine::NavMesh::Delivery()), previousFrames(engine::NavMesh::DeliveryFrames()) {
        engine::NavMesh::SetDelivery(engine::NavBuildDelivery::FixedFrames, frames);
    }
    ~FixedNavDelivery() { engine::NavMesh::SetDelivery(previous, previousFrames); }
    FixedNavDelivery(const FixedNavDelivery&) = delete;
    FixedNavDelivery& operator=(const FixedNavDelivery&) = delete;

private:
    engine::NavBuildDelivery previous;
    int previousFrames;
};

}  // namespace test_support
