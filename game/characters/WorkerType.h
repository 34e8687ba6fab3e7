#pragma once

#include <cstdint>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace Brightwell::HarborFalcon {

// The kinds of computer-driven workers. The numbers are stored in authored data (stage lists,
// templates): never renumber a member.
enum class WorkerType : std::int32_t {
    IdleDock = 0,
    SimpleDock = 1,
    TrolleyDock = 2,
    ForkliftDock = 3,
    DroneDock = 4,
    IdleMarket = 5,
    SimpleMarket = 6,
    TrolleyMarket = 7,
    ForkliftMarket = 8,
    DroneMarket = 9,
    IdleWaiter = 10,
    SimpleWaiter = 11,
    TrolleyWaiter = 12,
    ForkliftWaiter = 13,
    DroneWaiter = 14,
    IdlePizzaWaiter = 15,
    SimplePizzaWaiter = 16,
};

inline constexpr std::int32_t kWorkerTypeCount = 17;

namespace WorkerTypes {

constexpr std::int32_t Value(WorkerType type) { return static_cast<std::int32_t>(type); }

// A worker waiting to be hired. Its template is the walking kind of its group: the idle role is
// the worker's state, not its type.
constexpr bool IsIdle(WorkerType t) {
    return t == WorkerType::IdleDock || t == WorkerType::IdleMarket || t == WorkerType::IdleWaiter ||
           t == WorkerType::IdlePizzaWaiter;
}
constexpr bool IsWalking(WorkerType t) {
    return t == WorkerType::SimpleDock || t == WorkerType::SimpleMarket || t == WorkerType::SimpleWaiter ||
           t == WorkerType::SimplePizzaWaiter;
}
constexpr bool IsDockWorker(WorkerType t) { return Value(t) >= 0 && Value(t) <= 4; }
constexpr bool IsMarketWorker(WorkerType t) { return Value(t) >= 5 && Value(t) <= 9; }
constexpr bool IsWaiterWorker(WorkerType t) { return Value(t) >= 10 && Value(t) <= 16; }

// The object pool whose template is spawned for the type (several types share one); empty for
// a value outside the enumeration.
constexpr std::string_view PoolName(WorkerType t) {
    switch (t) {
        case WorkerType::IdleDock:
        case WorkerType::SimpleDock: return "Workers";
        case WorkerType::TrolleyDock: return "Trolley";
        case WorkerType::ForkliftDock: return "Forklift";
        case WorkerType::DroneDock: return "Drone Worker";
        case WorkerType::IdleMarket:
        case WorkerType::SimpleMarket: return "Trader";
        case WorkerType::TrolleyMarket:
        case WorkerType::TrolleyWaiter: return "Trolley Trader";
        case WorkerType::ForkliftMarket:
        case WorkerType::ForkliftWaiter: return "Forklift Trader";
        case WorkerType::DroneMarket:
        case WorkerType::DroneWaiter: return "Drone Trader";
        case WorkerType::IdleWaiter:
        case WorkerType::SimpleWaiter: return "Waiter";
        case WorkerType::IdlePizzaWaiter:
        case WorkerType::SimplePizzaWaiter: return "Pizza Waiter";
    }
    return {};
}

}  // namespace WorkerTypes

}  // namespace Brightwell::HarborFalcon

#define HF_WORKER_TYPE_(m) \
    { Brightwell::HarborFalcon::WorkerType::m, #m }
ENGINE_ENUM_NAMES(Brightwell::HarborFalcon::WorkerType, HF_WORKER_TYPE_(IdleDock), HF_WORKER_TYPE_(SimpleDock),
                  HF_WORKER_TYPE_(TrolleyDock), HF_WORKER_TYPE_(ForkliftDock), HF_WORKER_TYPE_(DroneDock),
                  HF_WORKER_TYPE_(IdleMarket), HF_WORKER_TYPE_(SimpleMarket), HF_WORKER_TYPE_(TrolleyMarket),
                  HF_WORKER_TYPE_(ForkliftMarket), HF_WORKER_TYPE_(DroneMarket), HF_WORKER_TYPE_(IdleWaiter),
                  HF_WORKER_TYPE_(SimpleWaiter), HF_WORKER_TYPE_(TrolleyWaiter), HF_WORKER_TYPE_(ForkliftWaiter),
                  HF_WORKER_TYPE_(DroneWaiter), HF_WORKER_TYPE_(IdlePizzaWaiter), HF_WORKER_TYPE_(SimplePizzaWaiter))
#undef HF_WORKER_TYPE_
