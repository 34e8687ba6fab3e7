/*
 * Keeps a reference time for the run, taken from the device clock first and replaced by an HTTP
 * date header when a network source answers. GetDateTimeFromNet sets the clock value and starts
 * Fetch, which asks the sources in rounds until OnAnswer accepts a date or the peer is gone. The
 * time is stored as the moment the run began, so the current time is that moment plus the real
 * time elapsed. Day helpers compare and store dates as text, and the two parsers reject what they
 * cannot read by returning no value.
 */
#include "bridge/util/ZKToolTimeManager.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cstdlib>

#include "bridge/kptool/CallActivity.h"
#include "bridge/prefs/KpPlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "framework/core/Collaborator.h"

using Brightwell::DateTime;

namespace {

// The two extra flags tell "not set yet" from a real value, so detected and start can be filled on
// first use.
struct TimeState {
    bool detected = false;
    bool detectedInitialised = false;
    bool startSet = false;
    DateTime start;
    NetworkTimeSettings settings;
};

TimeState& S() {
    static TimeState s;
    return s;
}

const bool kStateRegistered =
    engine::ProcessState::Register("ZKToolTimeManager.NetworkTime", &ZKToolTimeManager::ResetForTests,
                                   engine::ProcessState::Services);

// The reference time counts from the start of the run: the time now is it plus the real time
// since then.
DateTime StartFrom(const DateTime& now) { return now.AddSeconds(-engine::Time::RealtimeSinceStartup()); }

// ParseDate reads this ten-character form back, so the stored day depends on ToString beginning
// with yyyy-mm-dd.
std::string ShortDate(const DateTime& d) { return d.ToString().substr(0, 10); }

// The number has to fill the whole piece: "07" gives 7, while "7 " and "" give no value.
std::optional<int> Digits(std::string_view text) {
    int v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

// Fetch reads the addresses and the enabled flag once at its start, so a change made later does
// not reach a fetch already running.
void ZKToolTimeManager::SetSettings(NetworkTimeSettings settings) { S().settings = std::move(settings); }
const NetworkTimeSettings& ZKToolTimeManager::Settings() { return S().settings; }

// The reference points to shared state that GetDateTimeFromNet and OnAnswer overwrite; copy it to
// keep a fixed value.
const DateTime& ZKToolTimeManager::DatetimeStart() {
    TimeState& s = S();
    if (!s.startSet) {
        s.start = StartFrom(DateTime::Now());
        s.startSet = true;
    }
    return s.start;
}

void ZKToolTimeManager::GetDateTimeFromNet() {
    // The device clock is put in place before the fetch, so readers have a usable time while no
    // answer has come.
    S().start = StartFrom(DateTime::Now());
    S().startSet = true;
    StartRoutine(Fetch());
}

// Before anything has set the flag, the debug menu decides it: with the menu on, the time counts
// as detected and Fetch sends no requests.
bool ZKToolTimeManager::hasDetectDateTime() {
    TimeState& s = S();
    if (!s.detectedInitialised) {
        s.detected = KPTOOL::CallActivity::DebugMenu();
        s.detectedInitialised = true;
    }
    return s.detected;
}

// Marking the flag as initialised keeps the debug menu from overwriting this value at the next
// read.
void ZKToolTimeManager::SetHasDetectDateTime(bool detected) {
    S().detected = detected;
    S().detectedInitialised = true;
}

engine::Routine ZKToolTimeManager::Fetch() {
    KPTOOL::GameLog::Log("开始查时间");
    std::vector<std::string> sources;
    for (const std::string& url : S().settings.dateUrls) {
        // rfind from position 0 is a prefix test; other addresses are logged and left out.
        if (url.rfind("https://", 0) == 0) sources.push_back(url);
        else engine::Log::WarningF("[Network time]: {} is not an https address; it is not asked", url);
    }
    INetworkTimePeer* peer = Brightwell::Collaborator<INetworkTimePeer>::Find();
    if (!S().settings.enabled || !peer || sources.empty()) {
        // Nothing to ask (the desktop build, or the network time turned off): the device's
        // clock is the time.
        engine::Log::Info("[Network time]: not asked; the device clock stands for it");
        SetHasDetectDateTime(true);
        co_return;
    }
    // Each round asks all sources at once, and the first date that parses ends the loop at its
    // next check. There is no limit on the number of rounds.
    while (!hasDetectDateTime()) {
        // An answer may arrive after this routine has ended, so the callback goes through self and
        // drops the answer when Get returns null.
        engine::Ref<ZKToolTimeManager> self(this);
        for (const std::string& url : sources)
            peer->FetchDate(url, DATE_DETECT_TIMEOUT,
                            [self](std::optional<std::string> header, const std::string& error) {
                                if (ZKToolTimeManager* m = self.Get()) m->OnAnswer(header, error);
                            });
        co_await engine::Wait::Seconds(kRetrySeconds);
        // A peer may be taken away meanwhile.
        peer = Brightwell::Collaborator<INetworkTimePeer>::Find();
        if (!peer) co_return;
    }
}

void ZKToolTimeManager::OnAnswer(const std::optional<std::string>& header, const std::string& error) {
    if (!error.empty()) {
        KPTOOL::GameLog::Log(error);
        return;
    }
    // Several sources answer the same round; once one is accepted, the later ones must not move
    // the reference time again.
    if (hasDetectDateTime() || !header) return;
    const std::optional<DateTime> utc = ParseHttpDate(*header);
    if (!utc) return;
    // The header is universal time; the reference time is local, like the device clock's.
    const std::int64_t offset = DateTime::Now().Ticks() - DateTime::UtcNow().Ticks();
    // At eight hours ahead of universal time, a header of 08:49:37 becomes 16:49:37 local.
    const DateTime local = DateTime::FromTicks(utc->Ticks() + offset, Brightwell::DateTimeKind::Local);
    // If the run is 120 seconds old, 16:49:37 is stored as 16:47:37, and TryGetTimeNow adds the
    // 120 seconds back.
    S().start = StartFrom(local);
    S().startSet = true;
    KPTOOL::GameLog::Log("真实时间：" + local.ToString());
    SetHasDetectDateTime(true);
}

// now is filled in either case; false says that it rests on the device clock because no time has
// been detected yet.
bool ZKToolTimeManager::TryGetTimeNow(DateTime& now) {
    now = DatetimeStart().AddSeconds(engine::Time::RealtimeSinceStartup());
    return hasDetectDateTime();
}

// False can mean too few days or no detected time, so callers cannot tell the two apart from the
// result.
bool ZKToolTimeManager::GetDateTimeDay(const DateTime& day, int days) {
    if (!hasDetectDateTime()) {
        KPTOOL::GameLog::Log("未获取到网络时间");
        return false;
    }
    // Both sides are cut to midnight first, so calendar days count: from the 1st at 23:00 to a run
    // that began on the 3rd at 01:00 is 2. A later day gives a negative number.
    const std::int64_t between = (DatetimeStart().Date().Ticks() - day.Date().Ticks()) / DateTime::TicksPerDay;
    KPTOOL::GameLog::Log(fmt::format("{}:相差天数：{}", ShortDate(day), between));
    return between >= days;
}

// A blank value reads the date stored under name and falls back to the run's start when there is
// none or it does not parse. Any other value is stored unparsed, and the run's start is returned,
// not the value.
DateTime ZKToolTimeManager::DayTime(const std::string& name, const std::string& value) {
    if (value.find_first_not_of(" \t\r\n") == std::string::npos) {
        const std::optional<DateTime> stored = ParseDate(KpPlayerPrefs::GetStr(name, ""));
        return stored ? *stored : DatetimeStart();
    }
    KpPlayerPrefs::SetStr(name, value);
    return DatetimeStart();
}

// A missing entry reads as today, while an entry that does not parse gives 1 January of year 1.
DateTime ZKToolTimeManager::GetDay() {
    const std::string text = engine::Prefs::GetString(kDayKey, ShortDate(DateTime::Now()));
    KPTOOL::GameLog::Log(text);
    const std::optional<DateTime> day = ParseDate(text);
    if (!day) return DateTime(1, 1, 1);
    KPTOOL::GameLog::Log(ShortDate(*day));
    return *day;
}

void ZKToolTimeManager::SetDay(const DateTime& day) { engine::Prefs::SetString(kDayKey, ShortDate(day)); }

// The first call on a day records it and returns false; later calls that day return true. Asking
// therefore changes the stored day.
bool ZKToolTimeManager::GetDayState() {
    const DateTime today = DateTime::Now().Date();
    // The empty check has to come first: GetDay returns today for a missing entry, which would
    // make the very first call look like a repeat.
    if (!engine::Prefs::GetString(kDayKey, "").empty() && GetDay().Date() == today) return true;
    SetDay(today);
    return false;
}

void ZKToolTimeManager::CallBackTimeOne(double seconds, std::function<void()> action) {
    StartRoutine(After(seconds, std::move(action)));
}

// Both parameters are taken by value because they have to live in the routine across the wait.
engine::Routine ZKToolTimeManager::After(double seconds, std::function<void()> action) {
    co_await engine::Wait::RealSeconds(seconds);
    if (action) action();
}

std::optional<DateTime> ZKToolTimeManager::ParseDate(std::string_view text) {
    // yyyy-mm-dd[ hh:mm:ss]
    if (text.size() != 10 && text.size() != 19) return std::nullopt;
    if (text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto y = Digits(text.substr(0, 4)), mo = Digits(text.substr(5, 2)), d = Digits(text.substr(8, 2));
    if (!y || !mo || !d || *mo < 1 || *mo > 12 || *d < 1 || *d > 31) return std::nullopt;
    int h = 0, mi = 0, sec = 0;
    if (text.size() == 19) {
        if (text[10] != ' ' || text[13] != ':' || text[16] != ':') return std::nullopt;
        const auto hh = Digits(text.substr(11, 2)), mm = Digits(text.substr(14, 2)), ss = Digits(text.substr(17, 2));
        if (!hh || !mm || !ss || *hh > 23 || *mm > 59 || *ss > 59) return std::nullopt;
        h = *hh, mi = *mm, sec = *ss;
    }
    const DateTime out(*y, *mo, *d, h, mi, sec, 0, Brightwell::DateTimeKind::Local);
    if (out.Day() != *d) return std::nullopt;  // the 31st of a 30-day month
    return out;
}

// Fields are read at fixed positions: day at 5, month at 8, year at 12, time from 17. The
// weekday's name is not checked, and month names must match in case.
std::optional<DateTime> ZKToolTimeManager::ParseHttpDate(std::string_view text) {
    // "Sun, 06 Nov 1994 08:49:37 GMT"
    static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (text.size() != 29 || text[3] != ',' || text.substr(25) != " GMT") return std::nullopt;
    const auto d = Digits(text.substr(5, 2)), y = Digits(text.substr(12, 4));
    const auto hh = Digits(text.substr(17, 2)), mm = Digits(text.substr(20, 2)), ss = Digits(text.substr(23, 2));
    int month = 0;
    for (size_t i = 0; i < kMonths.size(); ++i)
        if (text.substr(8, 3) == kMonths[i]) month = static_cast<int>(i) + 1;
    if (!d || !y || !hh || !mm || !ss || month == 0 || *d < 1 || *d > 31 || *hh > 23 || *mm > 59 || *ss > 60)
        return std::nullopt;
    // A leap second, 60, passes the check above and is stored as 59.
    const DateTime out(*y, month, *d, *hh, *mm, std::min(*ss, 59), 0, Brightwell::DateTimeKind::Utc);
    if (out.Day() != *d) return std::nullopt;
    return out;
}

void ZKToolTimeManager::ResetForTests() {
    // This clears the settings as well as the time, so a test has to call SetSettings again.
    S() = TimeState{};
    MonoSingleton<ZKToolTimeManager>::ResetForTests();
}
