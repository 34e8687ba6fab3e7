#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The device's figures the graphics default is chosen from. On Android the host reports them;
// on desktop they are read from the machine itself (see SystemInfo.cpp). A figure that cannot be
// read is 0, which every rule built on them treats as the weakest device.
struct DeviceFigures {
    std::int64_t memoryMb = 0;        // physical memory
    std::int32_t processorCount = 0;  // logical cores
    std::int32_t frequencyMhz = 0;    // the processor's top clock
};

class SystemInfo {
public:
    static DeviceFigures Read();
    static std::string OperatingSystem();
    // 0 to 1; -1 where no battery is known (a desktop without one, or one it cannot read).
    static float BatteryLevel();
};

}  // namespace engine
