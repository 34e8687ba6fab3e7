#pragma once

#include <string>
#include <string_view>

#include "bridge/extend/SingletonCreation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

namespace KPTOOL {

// The one operation of a bridge component singleton, run when the accessor creates it.
class MonoInterface {
public:
    virtual ~MonoInterface() = default;
    virtual void Init() = 0;
};

// Base of the bridge's own persistent components (the automatic offer, the network time, the
// text table). Created on first use on an object named "(singleton)" + the full type name,
// which survives scene changes. T implements MonoInterface and declares
// `static constexpr std::string_view kFullTypeName` ("KPTOOL.AutoPlaqueManager").
template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        static const bool registered =
            engine::ProcessState::Register(std::string(T::kFullTypeName).c_str(), &MonoSingleton::ResetForTests);
        (void)registered;
        return Kp::Extend::FindOrCreateSingleton(instance, Rules(), [](T* t) { t->Init(); });
    }

    static void ResetForTests() { instance = nullptr; }

private:
    // Always a new object of its own; a single one found in a scene is kept across scene
    // changes as well.
    static const Kp::Extend::SingletonRules& Rules() {
        static const Kp::Extend::SingletonRules rules{.typeName = T::kFullTypeName,
                                                      .objectName = "(singleton)" + std::string(T::kFullTypeName),
                                                      .severalFoundError = "不应该存在多个单例！",
                                                      .foundOneSurvivesScenes = true};
        return rules;
    }

    static inline engine::Ref<T> instance;
};

}  // namespace KPTOOL
