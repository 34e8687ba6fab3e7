#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/bridge/JavaValue.h"
#include "kits/android/AndroidKitStandIn.h"

namespace bridge_test {

// One statistics event as the kit received it.
struct KitEvent {
    std::string name;
    engine::JavaMap attributes;
    bool operator==(const KitEvent&) const = default;
};

inline std::vector<KitEvent> StatisticsEvents(const kits::AndroidKitStandIn& kit) {
    std::vector<KitEvent> out;
    for (const kits::AndroidKitCall& c : kit.Calls()) {
        if (c.method != "TJCustomEvent" || c.args.empty()) continue;
        KitEvent e;
        // A first argument that is not text leaves the name empty, yet the event is still listed,
        // so the count of events stays right.
        if (const auto* s = std::get_if<std::string>(&c.args[0])) e.name = *s;
        if (c.args.size() > 1)
            if (const auto* m = std::get_if<engine::JavaMap>(&c.args[1])) e.attributes = *m;
        out.push_back(std::move(e));
    }
    return out;
}

// The text arguments of every call of that method, in order.
inline std::vector<std::string> TextArgs(const kits::AndroidKitStandIn& kit, const std::string& method) {
    std::vector<std::string> out;
    // Looks at the first argument alone; a call whose first argument is not text adds nothing, so
    // the list can be shorter than the number of calls.
    for (const kits::AndroidKitCall& c : kit.Calls())
        if (c.method == method && !c.args.empty())
            if (const auto* s = std::get_if<std::string>(&c.args[0])) out.push_back(*s);
    return out;
}

}  // namespace bridge_test
