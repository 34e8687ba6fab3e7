/*
 * Forwards static calls to the NavWorld of the current World and gives neutral answers when there
 * is none. Calls that ask for work or change settings use NavWorld::Current(), while plain queries
 * go through Existing(), which first checks that a World exists. Area names and costs go to
 * NavAreaTable and the delivery mode lives in a process-wide setting, so both outlast a World.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAreaTable.h"
#include "engine/nav/NavWorld.h"

namespace engine {

namespace {

struct DeliverySetting {
    NavBuildDelivery mode = NavBuildDelivery::WhenReady;
    int frames = 0;
};

DeliverySetting& TheDelivery() {
    static DeliverySetting d;
    return d;
}

// Queries before any World exists answer "nothing" instead of creating one.
const NavWorld* Existing() { return World::Current() ? NavWorld::Of(World::Current()) : nullptr; }

NavBuildHandle NoWorld() {
    Log::Error("NavMesh: no World to build a navigation mesh for");
    return {};
}

// LastBuild returns a reference, so its empty answer needs an object that lives as long as the
// program.
const NavBuildReport kNoBuild{};

}  // namespace

int NavMeshHit::Area() const {
    // Only a mask with exactly one bit set names an area: 8 gives 3, while 0 and 6 give -1.
    for (int i = 0; i < 32; ++i)
        if (mask == (1 << i)) return i;
    return -1;
}

float NavMeshPath::Length() const {
    float d = 0;
    // Starting at 1 makes an empty path or a single corner come out as 0. Corners at (0,0,0),
    // (3,0,0) and (3,0,4) give 3 + 4 = 7.
    for (size_t i = 1; i < corners.size(); ++i) d += Vector3::Distance(corners[i - 1], corners[i]);
    return d;
}

NavBuildHandle NavMesh::Build(std::function<void()> done) {
    NavWorld* n = NavWorld::Current();
    // Without a NavWorld the callback is dropped uncalled and the caller gets an empty handle; the
    // two update calls below do the same.
    return n ? n->Request(NavBuildInput::Scope::All, nullptr, std::move(done)) : NoWorld();
}

NavBuildHandle NavMesh::Update(std::function<void()> done) {
    NavWorld* n = NavWorld::Current();
    return n ? n->Request(NavBuildInput::Scope::Changed, nullptr, std::move(done)) : NoWorld();
}

NavBuildHandle NavMesh::UpdateRegion(const Bounds& region, std::function<void()> done) {
    NavWorld* n = NavWorld::Current();
    return n ? n->Request(NavBuildInput::Scope::Tiles, &region, std::move(done)) : NoWorld();
}

bool NavMesh::IsBuilt() {
    const NavWorld* n = Existing();
    return n && n->IsBuilt();
}

bool NavMesh::IsBuilding() {
    const NavWorld* n = Existing();
    return n && n->IsBuilding();
}

int NavMesh::BuildCount() {
    const NavWorld* n = Existing();
    return n ? n->BuildCount() : 0;
}

const NavBuildReport& NavMesh::LastBuild() {
    const NavWorld* n = Existing();
    return n ? n->LastBuild() : kNoBuild;
}

int NavMesh::AddBuiltListener(std::function<void(const NavBuildReport&)> listener) {
    NavWorld* n = NavWorld::Current();
    // With no NavWorld the listener is not kept, and 0 is returned in place of an id.
    return n ? n->AddBuiltListener(std::move(listener)) : 0;
}

void NavMesh::RemoveBuiltListener(int id) {
    // Repeats the check of Existing(), which only hands out a const pointer.
    if (World::Current())
        if (NavWorld* n = NavWorld::Of(World::Current())) n->RemoveBuiltListener(id);
}

int NavMesh::PolygonCount() {
    const NavWorld* n = Existing();
    return n ? n->PolygonCount() : 0;
}

int NavMesh::TileCount() {
    const NavWorld* n = Existing();
    return n ? n->TileCount() : 0;
}

void NavMesh::SetBuildSettings(const NavMeshBuildSettings& settings) {
    // The settings are not stored for later: without a NavWorld they are lost.
    if (NavWorld* n = NavWorld::Current()) n->SetSettings(settings);
}

NavMeshBuildSettings NavMesh::BuildSettings() {
    const NavWorld* n = Existing();
    return n ? n->Settings() : NavMeshBuildSettings{};
}

void NavMesh::SetDelivery(NavBuildDelivery mode, int framesLater) {
    TheDelivery().mode = mode;
    // A negative delay counts as none.
    TheDelivery().frames = framesLater < 0 ? 0 : framesLater;
}

NavBuildDelivery NavMesh::Delivery() { return TheDelivery().mode; }
int NavMesh::DeliveryFrames() { return TheDelivery().frames; }

bool NavMesh::SamplePosition(Vector3 position, float maxDistance, int areaMask, NavMeshHit& hit) {
    const NavWorld* n = Existing();
    if (!n) {
        // Reset so the caller doesn't read the result of an earlier query.
        hit = NavMeshHit{};
        return false;
    }
    return n->SamplePosition(position, maxDistance, areaMask, hit);
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) {
    const NavWorld* n = Existing();
    if (!n) {
        path.Clear();
        return false;
    }
    return n->CalculatePath(from, to, areaMask, path);
}

int NavMesh::GetAreaFromName(std::string_view name) { return NavAreaTable::Find(name); }
void NavMesh::SetAreaName(int area, std::string name) { NavAreaTable::SetName(area, std::move(name)); }
void NavMesh::SetAreaCost(int area, float cost) { NavAreaTable::SetCost(area, cost); }
float NavMesh::GetAreaCost(int area) { return NavAreaTable::Cost(area); }

}  // namespace engine
