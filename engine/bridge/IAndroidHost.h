#pragma once

#include <string_view>

#include "engine/bridge/JavaValue.h"

namespace engine {

// The Java side of an Android build, as the game sees it: static methods of named classes
// and instance methods of the current activity, called by name with typed arguments. On a
// phone this is a JNI implementation; on desktop a stand-in answers the same calls.
// Main thread only.
class IAndroidHost {
public:
    virtual ~IAndroidHost() = default;

    // Whether a class of that fully qualified name can be bound (for example
    // "com.example.game.Bridge").
    virtual bool HasClass(std::string_view className) const = 0;
    // Whether there is a current activity.
    virtual bool HasActivity() const = 0;

    virtual CallResult CallStatic(std::string_view className, std::string_view method, const JavaArgs& args,
                                  JavaType result) = 0;
    virtual CallResult CallActivity(std::string_view method, const JavaArgs& args, JavaType result) = 0;
};

}  // namespace engine
