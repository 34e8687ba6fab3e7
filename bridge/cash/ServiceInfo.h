#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Kp {

// The answer record of the kit's small money and community services (cash, red-packet group,
// invitations, network cash, versus): which call it answers, the kit's result code (0 is
// success), its message and the call's data (often JSON of its own, passed on as a text).
struct ServiceInfo {
    std::string method;
    std::int32_t code = -1;
    std::string msg;
    std::string data;

    bool Success() const { return code == 0; }
    std::string ToString() const;
    static ServiceInfo FromJson(const nlohmann::json& j, std::string_view what);
    bool operator==(const ServiceInfo&) const = default;
};

using ServiceInfoCallback = std::function<void(bool success, const ServiceInfo& info)>;

// The waiting requests of one such service: one queue per kit method, first in first out.
class ServiceInfoQueues {
public:
    void Add(const std::string& method, ServiceInfoCallback callback);
    // Decodes one answer and calls the oldest request of its method. An answer that is no
    // JSON object, names no method or finds no request waiting is logged (under `manager`)
    // and dropped.
    void Answer(std::string_view manager, const std::string& text);
    size_t Waiting(const std::string& method) const;
    void Clear() { queues_.clear(); }

private:
    std::map<std::string, std::deque<ServiceInfoCallback>, std::less<>> queues_;
};

}  // namespace Kp
