#pragma once

#include <memory>

#include "engine/bridge/IAndroidHost.h"

namespace engine {

// Where the Android host implementation is installed: the JNI one on a phone, a desktop
// stand-in elsewhere. Until one is installed, a host with no classes and no activity answers
// every call with NoTarget.
class AndroidHost {
public:
    // Null goes back to the empty host.
    static void Install(std::shared_ptr<IAndroidHost> host);
    static IAndroidHost& Current();
    static bool IsInstalled();
};

}  // namespace engine
