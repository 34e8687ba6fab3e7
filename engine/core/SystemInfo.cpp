#include "engine/core/SystemInfo.h"

#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif
#if defined(__APPLE__)
#include <sys/sysctl.h>
#include <sys/types.h>
#endif

namespace engine {

namespace {

// Physical memory: pages times page size (POSIX sysconf), or the hw.memsize sysctl on macOS.
std::int64_t MemoryMb() {
#if defined(__APPLE__)
    std::int64_t bytes = 0;
    size_t size = sizeof(bytes);
    if (sysctlbyname("hw.memsize", &bytes, &size, nullptr, 0) == 0) return bytes / (1024 * 1024);
    return 0;
#elif defined(__unix__)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024);
#else
    return 0;
#endif
}

// The top clock of the first processor. Linux: the cpufreq driver's maximum (kHz); without a
// driver (virtual machines) the "cpu MHz" line of /proc/cpuinfo, which is the current clock.
// macOS: the hw.cpufrequency_max sysctl (Hz), absent on Apple silicon.
std::int32_t FrequencyMhz() {
#if defined(__APPLE__)
    std::int64_t hz = 0;
    size_t size = sizeof(hz);
    if (sysctlbyname("hw.cpufrequency_max", &hz, &size, nullptr, 0) == 0)
        return static_cast<std::int32_t>(hz / 1'000'000);
    return 0;
#else
    if (std::ifstream max("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"); max) {
        std::int64_t khz = 0;
        if (max >> khz && khz > 0) return static_cast<std::int32_t>(khz / 1000);
    }
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        if (line.rfind("cpu MHz", 0) != 0) continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::istringstream value(line.substr(colon + 1));
        double mhz = 0;
        if (value >> mhz && mhz > 0) return static_cast<std::int32_t>(mhz);
    }
    return 0;
#endif
}

}  // namespace

DeviceFigures SystemInfo::Read() {
    DeviceFigures f;
    f.memoryMb = MemoryMb();
    f.processorCount = static_cast<std::int32_t>(std::thread::hardware_concurrency());
    f.frequencyMhz = FrequencyMhz();
    return f;
}

float SystemInfo::BatteryLevel() {
    // Linux laptops report the first battery's charge in percent here.
    for (const char* path : {"/sys/class/power_supply/BAT0/capacity", "/sys/class/power_supply/BAT1/capacity"}) {
        std::ifstream in(path);
        int percent = 0;
        if (in >> percent && percent >= 0 && percent <= 100) return static_cast<float>(percent) / 100.0f;
    }
    return -1.0f;
}

std::string SystemInfo::OperatingSystem() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Unknown";
#endif
}

}  // namespace engine
