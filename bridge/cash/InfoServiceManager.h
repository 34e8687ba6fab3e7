#pragma once

#include <string>
#include <string_view>

#include "bridge/cash/ServiceInfo.h"
#include "bridge/extend/MonoSingleton.h"
#include "bridge/extend/SingletonInterface.h"

namespace Kp {

// The common frame of the kit's small services that answer with a ServiceInfo record: the
// manager keeps each request's callback in its method's queue and decodes the kit's answer
// message (T::kAnswerName) into the oldest one. Impl is the Android implementation.
template <class T, class V, class Impl>
class InfoServiceManager : public Extend::MonoSingleton<T, V>, public Extend::SingletonInterface<T> {
public:
    void Awake() override {
        this->RegisterMessageHandler(T::kAnswerName, [this](const std::string& text) { OnInfoAnswer(text); });
    }
    void init() override { this->template CreateInterfaceIfMissing<Impl>(); }

    // The answer handler (the message T::kAnswerName).
    void OnInfoAnswer(const std::string& text) { waiting.Answer(T::kTypeName, text); }

    ServiceInfoQueues waiting;

protected:
    // Keeps the callback for the answer, then makes the call.
    template <class Call>
    void Ask(const char* method, ServiceInfoCallback callback, Call&& call) {
        waiting.Add(method, std::move(callback));
        call(this->Platform());
    }
};

}  // namespace Kp
