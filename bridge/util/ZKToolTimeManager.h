#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/kptool/MonoSingleton.h"
#include "engine/core/Routine.h"
#include "framework/core/DateTime.h"

// Fetches the "Date" header of a time source with a web GET; answers with the header's text
// (nullopt when the answer had none) or an error. Installed by a platform that makes web
// requests; the desktop build installs none.
class INetworkTimePeer {
public:
    static constexpr const char* kCollaboratorName = "INetworkTimePeer";
    using Answer = std::function<void(std::optional<std::string> dateHeader, const std::string& error)>;
    virtual ~INetworkTimePeer() = default;
    virtual void FetchDate(const std::string& url, double timeoutSeconds, Answer answer) = 0;
};

// Where the network time comes from. Off unless turned on, and only https sources are asked:
// a plain http source is refused (logged), since its answer could be changed on the way.
struct NetworkTimeSettings {
    bool enabled = false;
    std::vector<std::string> dateUrls;
};

// The network time: the reference time, from the first time source that answers with a
// "Date" header, retried every 6 s of game time until one does. Without a peer that can ask
// (the desktop build) or with the network time off, the device's clock is taken as the time.
// Present for the bridge's dormant menu; nothing in the game drives it.
class ZKToolTimeManager final : public KPTOOL::MonoSingleton<ZKToolTimeManager>, public KPTOOL::MonoInterface {
public:
    static constexpr std::string_view kFullTypeName = "ZKToolTimeManager";
    static constexpr int DATE_DETECT_TIMEOUT = 5;
    static constexpr double kRetrySeconds = 6;
    static constexpr const char* kDayKey = "UPDATETIMEAPK";

    static void SetSettings(NetworkTimeSettings settings);
    static const NetworkTimeSettings& Settings();

    // Run by the accessor when it creates the manager: the fetch starts.
    void Init() override { GetDateTimeFromNet(); }
    void StartTime() {}

    void GetDateTimeFromNet();

    // Whether the network time was obtained; on the first read it starts as the debug-menu
    // flag, so with the debug menu on the local time counts as obtained.
    static bool hasDetectDateTime();
    static void SetHasDetectDateTime(bool detected);
    // The reference time plus the real time since start; the result tells whether it came
    // from the network (or stands for it).
    static bool TryGetTimeNow(Brightwell::DateTime& now);
    // Whether at least `days` whole days lie between `day` and the reference day; false while
    // the network time is not obtained.
    static bool GetDateTimeDay(const Brightwell::DateTime& day, int days);
    // A blank value reads the stored text under the name (the reference time when it does not
    // parse); another value is stored under the name and the reference time given.
    static Brightwell::DateTime DayTime(const std::string& name, const std::string& value);
    // The stored day ("UPDATETIMEAPK", a "yyyy-mm-dd" date), today when none is stored.
    static Brightwell::DateTime GetDay();
    static void SetDay(const Brightwell::DateTime& day);
    // True from the second call of a day on: the first call of each day marks the day.
    static bool GetDayState();
    // Calls the action after that many seconds of real time.
    void CallBackTimeOne(double seconds, std::function<void()> action);

    static const Brightwell::DateTime& DatetimeStart();
    // "Sun, 06 Nov 1994 08:49:37 GMT" (the HTTP date form) as a UTC time.
    static std::optional<Brightwell::DateTime> ParseHttpDate(std::string_view text);
    // "yyyy-mm-dd" with an optional " hh:mm:ss".
    static std::optional<Brightwell::DateTime> ParseDate(std::string_view text);

    static void ResetForTests();

private:
    engine::Routine Fetch();
    engine::Routine After(double seconds, std::function<void()> action);
    void OnAnswer(const std::optional<std::string>& header, const std::string& error);
};
