/*
 * Sends each log line to stderr, while the console is on, and to every live LogCapture. A capture
 * adds itself to a shared list when constructed and leaves it when destroyed, under the same mutex
 * that Write holds, so the list cannot change while a line is being handed out.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// A function-local static is built on first use, so logging works even from another file's static
// initialiser.
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> c;
    return c;
}
bool g_console = true;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    // Worker threads may log (the navigation build does), so the sinks are guarded.
    std::lock_guard lock(LogMutex());
    if (g_console) {
        // The length goes in as the precision because a string_view need not end in a null
        // character.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    for (LogCapture* c : Captures()) c->entries_.push_back({level, std::string(text)});
}

void Log::SetConsoleEnabled(bool enabled) { g_console = enabled; }
bool Log::ConsoleEnabled() { return g_console; }

LogCapture::LogCapture() {
    std::lock_guard lock(LogMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(LogMutex());
    auto& c = Captures();
    // Removes by pointer rather than popping the last entry, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view text) const { return IndexOf(text) >= 0; }

bool LogCapture::ContainsSubstring(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.text.find(text) != std::string::npos; });
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.text == text; }));
}

int LogCapture::CountLevel(LogLevel level) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.level == level; }));
}

// Matches whole lines only, and a negative start counts as 0. To find the next match, pass the
// previous index plus one: with lines a, b, a, searching for a from 1 gives 2.
int LogCapture::IndexOf(std::string_view text, int from) const {
    for (int i = std::max(0, from); i < static_cast<int>(entries_.size()); ++i)
        if (entries_[i].text == text) return i;
    return -1;
}

}  // namespace engine
