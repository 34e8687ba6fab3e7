/*
 * Turns the kit's text answers into records and hands a matching one to the request that has
 * waited longest under the same method name. Add puts a callback at the back of its method's
 * queue; Answer logs, decodes and matches the text, then takes one callback from the front. Within
 * a method only the order links the two, so answers must come in the order of the requests.
 */
#include "bridge/cash/ServiceInfo.h"

#include <nlohmann/json.hpp>

#include "bridge/android/AnswerText.h"
#include "engine/core/Log.h"

namespace Kp {

std::string ServiceInfo::ToString() const {
    return AnswerText::Dump(nlohmann::ordered_json{{"method", method}, {"code", code}, {"msg", msg}, {"data", data}});
}

ServiceInfo ServiceInfo::FromJson(const nlohmann::json& j, std::string_view what) {
    ServiceInfo info;
    AnswerText::Read(j, "method", info.method, what);
    AnswerText::Read(j, "code", info.code, what);
    AnswerText::Read(j, "msg", info.msg, what);
    AnswerText::Read(j, "data", info.data, what);
    return info;
}

void ServiceInfoQueues::Add(const std::string& method, ServiceInfoCallback callback) {
    queues_[method].push_back(std::move(callback));
}

void ServiceInfoQueues::Answer(std::string_view manager, const std::string& text) {
    engine::Log::InfoF("{} info = {}", manager, text);
    const std::optional<nlohmann::json> doc = AnswerText::ParseObject(text, manager);
    if (!doc) {
        engine::Log::WarningF("{}: the answer is no record; ignored", manager);
        return;
    }
    const ServiceInfo info = ServiceInfo::FromJson(*doc, manager);
    auto it = queues_.find(info.method);
    if (info.method.empty() || it == queues_.end() || it->second.empty()) {
        engine::Log::WarningF("{}: no request waits for '{}'; ignored", manager, info.method);
        return;
    }
    // Moved out and popped before the call, so a callback that adds a request or clears the queues
    // does not touch the entry being run.
    ServiceInfoCallback callback = std::move(it->second.front());
    it->second.pop_front();
    if (callback) callback(info.Success(), info);
}

size_t ServiceInfoQueues::Waiting(const std::string& method) const {
    auto it = queues_.find(method);
    return it == queues_.end() ? 0 : it->second.size();
}

}  // namespace Kp
