/*
 * Moves the registered agents over the navigation mesh with one Detour crowd and copies the
 * resulting positions to their transforms. Setting a destination only records it; the next Step
 * brings the agent's tuning into the crowd, searches the path, updates the crowd and then handles
 * arrival and rotation. crowdIndex_ links an agent to the crowd: a negative value means it stands
 * off the mesh and has no crowd data to read. Indices die with the crowd, which is rebuilt when it
 * runs out of room or the mesh is replaced, so placing one agent can change the index of others.
 */
#include "engine/nav/NavCrowd.h"

#include <algorithm>
#include <cmath>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"

namespace engine {

namespace {

constexpr int kMaxPath = 255;  // the crowd's corridors hold 256 polygons
constexpr int kMaxStraightPath = 256;
constexpr float kArriveDistance = 0.05f;  // closer than this the agent is put on its target
// Place doubles the capacity up to this limit; from 64 that takes six doublings.
constexpr int kMaxCapacity = 4096;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }
void Set(float* out, Vector3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

std::string NameOf(const NavMeshAgent& a) { return a.GetGameObject() ? a.GetGameObject()->Name() : std::string(); }

// Adds up the way from the agent through the corners the crowd currently knows. The crowd keeps
// only the next few, so the sum is the whole remaining path only if EndInCorners holds.
float CornerDistance(const dtCrowdAgent& ag) {
    float d = 0;
    const float* prev = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        d += dtVdist(prev, &ag.cornerVerts[i * 3]);
        prev = &ag.cornerVerts[i * 3];
    }
    return d;
}

bool EndInCorners(const dtCrowdAgent& ag) {
    return ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
}

// Sampling quality of the velocity planner per NavAvoidance level (Low, Medium, High).
void SetAvoidancePresets(dtCrowd& crowd) {
    const unsigned char divs[3] = {5, 5, 7};
    const unsigned char rings[3] = {2, 2, 2};
    const unsigned char depth[3] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        // From the second pass on, slot 0 already holds the first preset. That does no harm,
        // because the four fields changed below are set in every pass.
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = divs[i];
        p.adaptiveRings = rings[i];
        p.adaptiveDepth = depth[i];
        crowd.setObstacleAvoidanceParams(i, &p);
    }
}

}  // namespace

NavCrowd::NavCrowd(NavWorld& nav) : nav_(nav) {}

// Step compares the transform with lastWritten_ to notice moves made by game code. Crowd positions
// must therefore reach the transform through here; a plain SetPosition would be taken for such a
// move and the agent would be placed anew.
void NavCrowd::WriteBack(NavMeshAgent& a, Vector3 position) {
    Transform* t = a.GetTransform();
    if (!t) return;
    t->SetPosition(position);
    // Read back, so a parent's transform rounding isn't taken for game code moving the object.
    a.lastWritten_ = t->Position();
}

NavCrowd::~NavCrowd() {
    if (crowd_) dtFreeCrowd(crowd_);
}

// --- Membership ----------------------------------------------------------------------------

void NavCrowd::Register(NavMeshAgent* agent) {
    // Registering twice is ignored. Without a built mesh the agent is only listed, and
    // OnMeshChanged places it once there is one.
    if (std::find(agents_.begin(), agents_.end(), agent) != agents_.end()) return;
    agents_.push_back(agent);
    if (nav_.IsBuilt() && agent->GetTransform()) Place(*agent, agent->GetTransform()->Position(), true);
}

void NavCrowd::Unregister(NavMeshAgent* agent) {
    RemoveFromCrowd(*agent);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), agent), agents_.end());
    // The walk is forgotten too, so an agent registered again starts without a destination.
    agent->hasDestination_ = agent->needsPath_ = agent->pathPending_ = agent->hasPath_ = false;
    agent->arrived_ = agent->finalApproach_ = false;
    agent->pathStatus_ = NavMeshPathStatus::Invalid;
}

// Replaces the crowd with one of the given capacity and puts its agents back where they stood.
// Detour fixes the capacity at init, so growing means starting over. The positions must be read
// before the old crowd is freed, and every index is cleared because it would point into the freed
// crowd.
void NavCrowd::Recreate(int capacity) {
    std::vector<std::pair<NavMeshAgent*, Vector3>> placed;
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ >= 0 && crowd_) placed.emplace_back(a, V(crowd_->getAgent(a->crowdIndex_)->npos));
        a->crowdIndex_ = -1;
    }
    if (crowd_) dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    capacity_ = 0;
    // Without a mesh there is no crowd either: the agents stay listed with index -1 and wait for
    // OnMeshChanged.
    if (!nav_.DetourMesh()) return;
    crowd_ = dtAllocCrowd();
    // An agentRadius of 0.6 makes the crowd ready for radii up to 1.2; at 0.5 or less the floor of
    // 1 applies.
    const float maxRadius = std::max(1.0f, nav_.Settings().agentRadius * 2.0f);
    if (!crowd_ || !crowd_->init(capacity, maxRadius, nav_.DetourMesh())) {
        Log::Error("NavMesh: could not create the agent crowd");
        if (crowd_) dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    capacity_ = capacity;
    SetAvoidancePresets(*crowd_);
    // A new crowd has default filters. The known masks must be filled in before the agents return,
    // since Place searches through these filters.
    RefreshFilters();
    for (auto& [a, pos] : placed) {
        if (!Place(*a, pos, true)) continue;
        // A newly added agent has a corridor of just its own polygon, so a walk in progress needs
        // a new search.
        if (a->hasDestination_ && !a->arrived_) a->needsPath_ = true;
    }
}

// Puts the agent into the crowd at the mesh point nearest to position, taking it out first if it
// is already in. An agent for which no mesh is found stays out with index -1. The path is not
// restored here: a caller that wants the walk to go on must set needsPath_.
bool NavCrowd::Place(NavMeshAgent& a, Vector3 position, bool log) {
    dtNavMeshQuery* q = nav_.DetourQuery();
    if (!q) return false;
    if (!crowd_) Recreate(64);
    if (!crowd_) return false;
    // Done before counting, so an agent placed again in a full crowd finds its own place free and
    // causes no growth.
    if (a.crowdIndex_ >= 0) RemoveFromCrowd(a);
    int used = 0;
    for (NavMeshAgent* other : agents_)
        if (other->crowdIndex_ >= 0) ++used;
    if (used >= capacity_) {
        if (capacity_ >= kMaxCapacity) {
            Log::ErrorF("NavMeshAgent '{}': the crowd is full ({} agents)", NameOf(a), capacity_);
            return false;
        }
        // Recreate calls Place for the agents that were in the crowd. This agent has index -1 by
        // now, so it is not among them and is added below. The nested calls don't grow the crowd
        // again, because they refill one with more room than before.
        Recreate(std::min(kMaxCapacity, capacity_ * 2));
        if (!crowd_) return false;
    }
    // The filter is settled before the search, so the agent can only land on polygons its mask
    // allows.
    a.appliedMask_ = a.areaMask;
    a.filterSlot_ = FilterSlot(a.areaMask);
    const dtQueryFilter* filter = crowd_->getFilter(a.filterSlot_);
    float center[3], extents[3], nearest[3];
    Set(center, position);
    Set(extents, nav_.PlacementExtents());
    dtPolyRef ref = 0;
    q->findNearestPoly(center, extents, filter, &ref, nearest);
    // The search can succeed without finding a polygon, so the reference is tested and not the
    // status.
    if (!ref) {
        if (log)
            Log::WarningF(
                "NavMeshAgent '{}': no navigation mesh near ({:.2f}, {:.2f}, {:.2f}); the agent waits off the mesh",
                NameOf(a), position.x, position.y, position.z);
        return false;
    }
    dtCrowdAgentParams p{};
    p.radius = std::max(0.01f, a.radius);
    p.height = std::max(0.01f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = a.isStopped ? 0.0f : std::max(0.0f, a.speed);
    // Both ranges follow the radius: at 0.5, neighbours count within 6 units and path shortcuts
    // are tried over 15.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 0;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.avoidance != NavAvoidance::None) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // Presets count from 0 and have no entry for None, hence the minus one. With None the index
    // has no effect, because the avoidance flag is off.
    p.obstacleAvoidanceType =
        static_cast<unsigned char>(a.avoidance == NavAvoidance::None ? 0 : static_cast<int>(a.avoidance) - 1);
    p.queryFilterType = static_cast<unsigned char>(a.filterSlot_);
    p.userData = nullptr;
    const int idx = crowd_->addAgent(nearest, &p);
    if (idx < 0) {
        Log::ErrorF("NavMeshAgent '{}': the crowd refused the agent", NameOf(a));
        return false;
    }
    a.crowdIndex_ = idx;
    // The mesh point may differ from the position asked for, so the object is moved onto it at
    // once.
    WriteBack(a, V(crowd_->getAgent(idx)->npos));
    return true;
}

void NavCrowd::RemoveFromCrowd(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
}

// --- Filters -------------------------------------------------------------------------------

int NavCrowd::FilterSlot(int mask) {
    // Agents with equal masks share a slot. Slots are handed out in order and not given back, so
    // the limit applies to all the different masks seen so far, not just those in use. Once it is
    // reached, further masks fall back to slot 0.
    for (int i = 0; i < slotCount_; ++i)
        if (slotMasks_[static_cast<size_t>(i)] == mask) return i;
    if (slotCount_ >= DT_CROWD_MAX_QUERY_FILTER_TYPE || slotCount_ >= static_cast<int>(slotMasks_.size())) {
        if (!warnedSlots_)
            Log::WarningF("NavMesh: more than {} different agent area masks; mask {} walks with mask {}",
                          DT_CROWD_MAX_QUERY_FILTER_TYPE, mask, slotMasks_[0]);
        warnedSlots_ = true;
        return 0;
    }
    slotMasks_[static_cast<size_t>(slotCount_)] = mask;
    // Without a crowd the mask is only remembered; Recreate fills its filter in later through
    // RefreshFilters.
    if (crowd_) NavWorld::MakeFilter(mask, *crowd_->getEditableFilter(slotCount_));
    return slotCount_++;
}

void NavCrowd::RefreshFilters() {
    // Noted even when there is no crowd, since Recreate calls this again as soon as it has made
    // one.
    costVersion_ = NavWorld::AreaCostVersion();
    if (!crowd_) return;
    for (int i = 0; i < slotCount_; ++i)
        NavWorld::MakeFilter(slotMasks_[static_cast<size_t>(i)], *crowd_->getEditableFilter(i));
}

// Copies the agent's public tuning fields into the crowd, so game code may change them at any time
// and see the effect at the next Step. The agent must be in the crowd.
void NavCrowd::SyncParams(NavMeshAgent& a) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
    if (a.areaMask != a.appliedMask_) {
        a.appliedMask_ = a.areaMask;
        a.filterSlot_ = FilterSlot(a.areaMask);
        // The current path may cross areas the new mask forbids.
        if (a.hasDestination_ && !a.arrived_) a.needsPath_ = true;
    }
    // Starting from the crowd's own copy keeps the fields not set below, such as separationWeight,
    // as Place left them.
    dtCrowdAgentParams p = ag->params;
    p.radius = std::max(0.01f, a.radius);
    p.height = std::max(0.01f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    // Stopping keeps the path in the crowd (a crowd agent without a target drops its corridor)
    // and lets the acceleration limit brake it.
    p.maxSpeed = a.isStopped ? 0.0f : std::max(0.0f, a.speed);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.avoidance != NavAvoidance::None) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType =
        static_cast<unsigned char>(a.avoidance == NavAvoidance::None ? 0 : static_cast<int>(a.avoidance) - 1);
    p.queryFilterType = static_cast<unsigned char>(a.filterSlot_);
    // The crowd is only called when something changed. The two ranges need no test of their own,
    // because they change only with the radius.
    const dtCrowdAgentParams& o = ag->params;
    if (p.radius != o.radius || p.height != o.height || p.maxAcceleration != o.maxAcceleration ||
        p.maxSpeed != o.maxSpeed || p.updateFlags != o.updateFlags ||
        p.obstacleAvoidanceType != o.obstacleAvoidanceType || p.queryFilterType != o.queryFilterType)
        crowd_->updateAgentParameters(a.crowdIndex_, &p);
}

// --- Paths ---------------------------------------------------------------------------------

bool NavCrowd::SetDestination(NavMeshAgent& a, Vector3 target) {
    if (!a.IsActiveAndEnabled()) {
        Log::WarningF("NavMeshAgent '{}': SetDestination ignored: the agent is disabled", NameOf(a));
        return false;
    }
    if (a.crowdIndex_ < 0 || !crowd_) {
        Log::WarningF("NavMeshAgent '{}': SetDestination ignored: the agent is not on the navigation mesh", NameOf(a));
        return false;
    }
    // A mask changed since the last Step must reach the filter now, or the target would be looked
    // up under the old one.
    if (a.areaMask != a.appliedMask_) SyncParams(a);
    float center[3], extents[3], nearest[3];
    Set(center, target);
    Set(extents, nav_.PlacementExtents());
    dtPolyRef ref = 0;
    nav_.DetourQuery()->findNearestPoly(center, extents, crowd_->getFilter(a.filterSlot_), &ref, nearest);
    if (!ref) {
        Log::WarningF("NavMeshAgent '{}': SetDestination ignored: no navigation mesh near ({:.2f}, {:.2f}, {:.2f})",
                      NameOf(a), target.x, target.y, target.z);
        return false;
    }
    // The point on the mesh is kept, not the one asked for, so a target slightly above the floor
    // is still reached.
    a.destination_ = V(nearest);
    a.destinationRef_ = ref;
    a.hasDestination_ = true;
    a.needsPath_ = true;
    // Until ComputePath clears this, RemainingDistance answers with the straight line to the
    // destination, even if an older path is still being walked.
    a.pathPending_ = true;
    a.arrived_ = false;
    a.finalApproach_ = false;
    return true;
}

// Searches the whole path in one call and hands it to the crowd as a finished corridor. The agent
// must be in the crowd, with its filter slot up to date. The flags are cleared first, so a failed
// search is not repeated every frame.
void NavCrowd::ComputePath(NavMeshAgent& a) {
    a.needsPath_ = false;
    a.pathPending_ = false;
    a.finalApproach_ = false;
    dtNavMeshQuery* q = nav_.DetourQuery();
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
    const dtQueryFilter* filter = crowd_->getFilter(a.filterSlot_);
    float dest[3];
    Set(dest, a.destination_);
    // The destination's polygon may have gone with a swapped tile or be barred by a new mask.
    // Another is looked for near the stored point; destination_ itself stays, so repeated searches
    // don't drift away from it.
    if (!q->isValidPolyRef(a.destinationRef_, filter)) {
        float extents[3], nearest[3];
        Set(extents, nav_.PlacementExtents());
        dtPolyRef ref = 0;
        q->findNearestPoly(dest, extents, filter, &ref, nearest);
        a.destinationRef_ = ref;
        if (ref) dtVcopy(dest, nearest);
    }
    dtPolyRef start = ag->corridor.getFirstPoly();
    dtPolyRef path[kMaxPath];
    int n = 0;
    if (start && a.destinationRef_) q->findPath(start, a.destinationRef_, ag->npos, dest, filter, path, &n, kMaxPath);
    // Reached when the start or destination polygon is missing or the search finds nothing.
    // hasDestination_ stays set, which lets OnMeshChanged try again when tiles change.
    if (n <= 0) {
        a.hasPath_ = false;
        a.pathStatus_ = NavMeshPathStatus::Invalid;
        crowd_->resetMoveTarget(a.crowdIndex_);
        return;
    }
    float target[3];
    dtVcopy(target, dest);
    // If the destination can't be reached, findPath returns the way to the polygon nearest to it.
    // A path of polygons 8, 12, 15 towards polygon 20 is partial, and the agent then heads for the
    // point of 15 closest to the destination.
    const bool partial = path[n - 1] != a.destinationRef_;
    if (partial) q->closestPointOnPoly(path[n - 1], dest, target, nullptr);
    ag->corridor.setCorridor(target, path, n);
    ag->partial = partial;
    a.hasPath_ = true;
    a.arrived_ = false;
    a.pathStatus_ = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    a.pathEnd_ = V(target);
    // Forces RemainingDistance to measure the new path instead of answering with the length of the
    // old one.
    a.remainingFrame_ = -1;
    ActivateTarget(a);
}

// Sets the target fields that the crowd's own planner would otherwise fill in, so its next update
// follows the corridor without queueing a search. It must run after setCorridor, because it takes
// the target and the last polygon from the corridor.
void NavCrowd::ActivateTarget(NavMeshAgent& a) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
    ag->targetRef = ag->corridor.getLastPoly();
    dtVcopy(ag->targetPos, ag->corridor.getTarget());
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetState = ag->targetRef ? DT_CROWDAGENT_TARGET_VALID : DT_CROWDAGENT_TARGET_NONE;
}

void NavCrowd::ResetPath(NavMeshAgent& a) {
    a.hasDestination_ = a.needsPath_ = a.pathPending_ = a.hasPath_ = a.arrived_ = a.finalApproach_ = false;
    a.pathStatus_ = NavMeshPathStatus::Invalid;
    // The flags above are cleared even for an agent off the mesh; only the crowd's side needs an
    // index.
    if (a.crowdIndex_ < 0 || !crowd_) return;
    crowd_->resetMoveTarget(a.crowdIndex_);
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
    // The corridor still holds the old polygons, so it is cut back to the one the agent stands on.
    ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
}

bool NavCrowd::Warp(NavMeshAgent& a, Vector3 position) {
    if (!a.IsActiveAndEnabled()) {
        Log::WarningF("NavMeshAgent '{}': Warp ignored: the agent is disabled", NameOf(a));
        return false;
    }
    // A warp ends the walk: the destination is dropped before the agent is placed, so it stands
    // still afterwards.
    ResetPath(a);
    if (!nav_.IsBuilt()) {
        // With no mesh the object still goes where it was told, but the result is false because
        // the agent is not on a mesh.
        if (Transform* t = a.GetTransform()) t->SetPosition(position);
        return false;
    }
    return Place(a, position, true);
}

void NavCrowd::Move(NavMeshAgent& a, Vector3 offset) {
    if (a.crowdIndex_ < 0 || !crowd_) return;
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
    float target[3];
    Set(target, V(ag->npos) + offset);
    // The move slides along the mesh, so an offset that leads through a wall ends at the wall. The
    // corridor is adjusted with it, which lets a walk in progress continue from the new position.
    if (!ag->corridor.movePosition(target, nav_.DetourQuery(), crowd_->getFilter(a.filterSlot_))) return;
    dtVcopy(ag->npos, ag->corridor.getPos());
    WriteBack(a, V(ag->npos));
    a.remainingFrame_ = -1;
}

// --- Reading -------------------------------------------------------------------------------

float NavCrowd::PathDistance(const NavMeshAgent& a) const {
    // Uses the crowd's corners when they already reach the end of the path. Otherwise it pulls a
    // straight path through the whole corridor, which costs more and is why RemainingDistance
    // caches the result.
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && EndInCorners(*ag)) return CornerDistance(*ag);
    const dtPathCorridor& c = ag->corridor;
    if (c.getPathCount() <= 0) return dtVdist(ag->npos, c.getTarget());
    float pts[kMaxStraightPath * 3];
    int count = 0;
    dtStatus st = nav_.DetourQuery()->findStraightPath(ag->npos, c.getTarget(), c.getPath(), c.getPathCount(), pts,
                                                       nullptr, nullptr, &count, kMaxStraightPath);
    if (dtStatusFailed(st) || count <= 0) return dtVdist(ag->npos, c.getTarget());
    // The first point should lie at the agent, but the gap to it is counted in case it doesn't.
    float d = dtVdist(ag->npos, pts);
    for (int i = 1; i < count; ++i) d += dtVdist(&pts[(i - 1) * 3], &pts[i * 3]);
    return d;
}

float NavCrowd::RemainingDistance(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0 || !crowd_) return 0;
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
    // This has to be tested before hasPath_, which can still describe the path to the previous
    // destination.
    if (a.pathPending_) return Vector3::Distance(V(ag->npos), a.destination_);
    if (!a.hasPath_) return 0;
    // Arrival resets the crowd's target, so the distance is taken straight to the path's end; it
    // is not always 0, as an agent with a stoppingDistance halts short of it.
    if (a.arrived_) return Vector3::Distance(V(ag->npos), a.pathEnd_);
    const int64_t frame = nav_.GetWorld().FrameCount();
    // Measured at most once a frame unless the agent moves in between: Move, ComputePath and
    // AfterUpdate set remainingFrame_ to -1.
    if (a.remainingFrame_ != frame) {
        a.remaining_ = PathDistance(a);
        a.remainingFrame_ = frame;
    }
    return a.remaining_;
}

Vector3 NavCrowd::Velocity(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0 || !crowd_) return {};
    return V(crowd_->getAgent(a.crowdIndex_)->vel);
}

// nvel is the velocity after avoidance but before the acceleration limit, so it can differ from
// the vel that Velocity returns.
Vector3 NavCrowd::DesiredVelocity(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0 || !crowd_) return {};
    return V(crowd_->getAgent(a.crowdIndex_)->nvel);
}

// The corners start at the agent's present position, so those already passed are left out. The
// path is cleared even when the result is false.
bool NavCrowd::GetPath(const NavMeshAgent& a, NavMeshPath& path) const {
    path.Clear();
    if (a.crowdIndex_ < 0 || !crowd_ || !a.hasPath_) return false;
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
    const dtPathCorridor& c = ag->corridor;
    float pts[kMaxStraightPath * 3];
    int count = 0;
    dtStatus st = nav_.DetourQuery()->findStraightPath(ag->npos, c.getTarget(), c.getPath(), c.getPathCount(), pts,
                                                       nullptr, nullptr, &count, kMaxStraightPath);
    if (dtStatusFailed(st)) return false;
    for (int i = 0; i < count; ++i) path.corners.push_back(V(&pts[i * 3]));
    path.status = a.pathStatus_;
    return true;
}

// --- The frame -----------------------------------------------------------------------------

void NavCrowd::Step(float dt) {
    if (!crowd_ || agents_.empty()) return;
    // New costs reach the filters before any search below, but walks under way keep their paths.
    if (costVersion_ != NavWorld::AreaCostVersion()) RefreshFilters();
    // A copy: placing an agent may rebuild the crowd, and game code never runs in between.
    const std::vector<NavMeshAgent*> agents = agents_;
    for (NavMeshAgent* a : agents) {
        // Step doesn't try to place agents that are off the mesh; a warp, a new registration or a
        // mesh change does.
        if (a->crowdIndex_ < 0) continue;
        Transform* t = a->GetTransform();
        // Game code moved the object itself: the agent follows, and walks on from there.
        if (t) {
            const Vector3 p = t->Position();
            const Vector3 d = p - a->lastWritten_;
            // The limit is a squared length, so shifts under 0.0001 units pass as rounding.
            if (Vector3::Dot(d, d) > 1e-8f) {
                if (!Place(*a, p, true)) continue;
                if (a->hasDestination_ && !a->arrived_) a->needsPath_ = true;
            }
        }
        if (a->isStopped && a->finalApproach_) {
            // The straight last stretch has no path left to brake along: find it again.
            a->finalApproach_ = false;
            a->needsPath_ = true;
        }
        // Must come before ComputePath: a changed mask picks another filter and asks for a new
        // path.
        SyncParams(*a);
        if (a->needsPath_) ComputePath(*a);
    }
    // With no time passing, new paths are still found and their status is current, but nothing
    // moves.
    if (dt <= 0) return;
    crowd_->update(dt, nullptr);
    for (NavMeshAgent* a : agents)
        if (a->crowdIndex_ >= 0) AfterUpdate(*a, dt);
}

// Decides whether the agent has arrived, steers the last stretch itself when autoBraking is off,
// and then writes position and rotation to the object.
void NavCrowd::AfterUpdate(NavMeshAgent& a, float dt) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
    a.remainingFrame_ = -1;
    if (a.hasPath_ && !a.arrived_ && !a.isStopped) {
        float end[3];
        Set(end, a.pathEnd_);
        // Stays -1 while the path's end is not yet among the corners; then it is too early to
        // decide anything.
        float left = -1;
        if (a.finalApproach_) left = dtVdist(ag->npos, end);
        else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && EndInCorners(*ag)) left = CornerDistance(*ag);
        if (left >= 0) {
            // In the final approach one frame's travel counts as arrival, or a fast agent would
            // step over its target. Speed 6 with a dt of 0.05 gives a reach of 0.3 instead of
            // 0.05.
            const float reach = std::max({a.stoppingDistance, kArriveDistance, a.finalApproach_ ? a.speed * dt : 0.0f});
            if (left <= reach) {
                // Arrived: put exactly on the target unless told to stop short of it.
                if (a.stoppingDistance <= kArriveDistance &&
                    ag->corridor.movePosition(end, nav_.DetourQuery(), crowd_->getFilter(a.filterSlot_)))
                    dtVcopy(ag->npos, ag->corridor.getPos());
                crowd_->resetMoveTarget(a.crowdIndex_);
                // Without this the agent would glide on with the speed it had left.
                dtVset(ag->vel, 0, 0, 0);
                dtVset(ag->nvel, 0, 0, 0);
                dtVset(ag->dvel, 0, 0, 0);
                a.arrived_ = true;
                a.finalApproach_ = false;
            } else if (!a.autoBraking && !a.finalApproach_ && left < ag->params.radius * 2.0f) {
                // The crowd slows down over the last two radii; without braking that stretch is
                // walked at full speed as a straight move.
                a.finalApproach_ = true;
            }
        }
        if (a.finalApproach_ && !a.arrived_) {
            // Aimed anew each frame, since avoidance can push the agent off the line. A velocity
            // request replaces the crowd's path target, which is why the distance above is
            // measured directly during this stretch.
            const Vector3 to = a.pathEnd_ - V(ag->npos);
            const float len = to.Magnitude();
            float vel[3] = {0, 0, 0};
            // Right on the target there is no direction to take, and dividing by the length would
            // fail.
            if (len > 1e-5f) Set(vel, to * (ag->params.maxSpeed / len));
            crowd_->requestMoveVelocity(a.crowdIndex_, vel);
        }
    }
    WriteBack(a, V(ag->npos));
    Transform* t = a.GetTransform();
    if (t && a.updateRotation && a.angularSpeed > 0) {
        // The height is dropped so the character stays upright on slopes. The limit below is
        // squared, so it means 0.1 units per second.
        const Vector3 v{ag->vel[0], 0, ag->vel[2]};
        // Slow steps (braking, avoidance nudges) don't turn the character.
        if (Vector3::Dot(v, v) > 0.01f) {
            const Quaternion want = Quaternion::LookRotation(v);
            t->SetRotation(Quaternion::RotateTowards(t->Rotation(), want, a.angularSpeed * dt));
        }
    }
}

// A replaced mesh needs a new crowd, because the crowd is tied to the mesh it was made with.
// Swapped tiles keep the crowd, but polygon references into them become invalid, so each agent's
// position is repaired first and its path checked after.
void NavCrowd::OnMeshChanged(bool replaced) {
    if (!nav_.DetourMesh()) return;
    if (replaced || !crowd_) {
        Recreate(std::max(64, capacity_));
        // Recreate only brings back agents that were in the old crowd; this gives those waiting
        // off the mesh their chance.
        for (NavMeshAgent* a : std::vector<NavMeshAgent*>(agents_))
            if (a->crowdIndex_ < 0 && a->GetTransform()) Place(*a, a->GetTransform()->Position(), true);
        return;
    }
    if (costVersion_ != NavWorld::AreaCostVersion()) RefreshFilters();
    dtNavMeshQuery* q = nav_.DetourQuery();
    for (NavMeshAgent* a : std::vector<NavMeshAgent*>(agents_)) {
        if (a->crowdIndex_ < 0) {
            if (a->GetTransform()) Place(*a, a->GetTransform()->Position(), true);
            continue;
        }
        dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex_);
        const dtQueryFilter* filter = crowd_->getFilter(a->filterSlot_);
        // The ground under the agent comes first, because ComputePath starts its search at the
        // corridor's first polygon.
        if (!q->isValidPolyRef(ag->corridor.getFirstPoly(), filter)) {
            float extents[3], nearest[3];
            Set(extents, nav_.PlacementExtents());
            dtPolyRef ref = 0;
            q->findNearestPoly(ag->npos, extents, filter, &ref, nearest);
            if (!ref) {
                Log::WarningF("NavMeshAgent '{}': the navigation mesh under the agent is gone; it waits off the mesh",
                              NameOf(*a));
                RemoveFromCrowd(*a);
                continue;
            }
            ag->corridor.reset(ref, nearest);
            dtVcopy(ag->npos, nearest);
            // The boundary caches wall segments of polygons that may no longer exist.
            ag->boundary.reset();
            ag->state = DT_CROWDAGENT_STATE_WALKING;
            WriteBack(*a, V(nearest));
        }
        if (!a->hasDestination_ || a->arrived_) continue;
        bool valid = q->isValidPolyRef(a->destinationRef_, filter);
        const dtPolyRef* path = ag->corridor.getPath();
        // One invalid polygon is enough to end the loop and have the path searched again.
        for (int i = 0; valid && i < ag->corridor.getPathCount(); ++i) valid = q->isValidPolyRef(path[i], filter);
        // A partial path may have become complete (a gangway landed): search those again too.
        if (!valid || a->pathStatus_ != NavMeshPathStatus::Complete) a->needsPath_ = true;
        if (a->needsPath_) ComputePath(*a);
    }
}

}  // namespace engine
