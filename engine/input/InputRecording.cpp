/*
 * Turns pointer and back-key events into text and back, keeps that text on disk and replays it
 * into Input. Add and AddBackKey hold the two event lists to one shared frame order; Serialize
 * relies on it to merge them, and Feed to walk each list with a cursor that only moves forward.
 * Parse stores events through the same two methods, so a loaded recording obeys the same order as
 * one built in memory. Save and Load wrap Serialize and Parse with file access, and failures come
 * back as false or an empty optional plus an optional message.
 */
#include "engine/input/InputRecording.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

constexpr const char* ActionName(PointerAction action) {
    switch (action) {
        case PointerAction::Down: return "down";
        case PointerAction::Move: return "move";
        case PointerAction::Up: return "up";
    }
    // Reached only for a value that none of the cases names; the text still parses, as a move.
    return "move";
}

// Matches exactly and by case, so "Down" gives nullopt and Parse refuses the line.
std::optional<PointerAction> ActionFromName(std::string_view name) {
    if (name == "down") return PointerAction::Down;
    if (name == "move") return PointerAction::Move;
    if (name == "up") return PointerAction::Up;
    return std::nullopt;
}

// Splits a line at runs of spaces and tabs.
std::vector<std::string_view> Fields(std::string_view line) {
    // The views point into the caller's text and are valid only while it lives. "125 down  270
    // 288" gives four fields, a blank line none.
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Trailing blanks leave i equal to start, so an empty field is never stored and Parse can
        // call front() on a field unchecked.
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// Accepts a field only if all of it is one number in T's range: "12px" stops before the end, and
// 4294967296 is out of range for a 32-bit unsigned.
template <typename T>
std::optional<T> Number(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    // from_chars also reads "inf" and "nan". A NaN compares false with every limit, so it would
    // slip through the range checks in Parse.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Positions stay well inside what a screen can be, so scaling them cannot overflow.
constexpr float kMaxCoordinate = 1.0e6f;

// Returns false so that a bool caller can report and leave in one statement. With a null error the
// message is dropped.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

// LastFrame covers both lists, so a pointer event of frame 5 is refused after a back key of frame
// 6; an equal frame is accepted. The test for negative frames is needed because LastFrame is -1
// while both lists are empty.
bool InputRecording::Add(std::int64_t frame, const PointerEvent& event) {
    if (frame < 0 || frame < LastFrame()) return false;
    events_.push_back({frame, event.action, event.position});
    return true;
}

// Follows the order rule of Add. The lists are separate, so the order of a key and a pointer event
// within one frame is not kept.
bool InputRecording::AddBackKey(std::int64_t frame, bool down) {
    if (frame < 0 || frame < LastFrame()) return false;
    backKeys_.push_back({frame, down});
    return true;
}

std::string InputRecording::Serialize() const {
    std::string text = fmt::format("{} {} {} {}\n", kMagic, kFormatVersion, screenSize_.x, screenSize_.y);
    if (seed_) text += fmt::format("seed {}\n", *seed_);
    // Length() rather than length_, so the line covers the last event: with no length set and a
    // last event at frame 301 it says 302.
    text += fmt::format("length {}\n# frame action x y\n", Length());
    // fmt writes the shortest text that reads back as the same float.
    // Both kinds in frame order; within a frame the pointer's events come first.
    size_t key = 0;
    // Writes the pending keys of frames strictly before the given one. The shared index key moves
    // on across calls, so no key is written twice, and a key at frame 300 waits until the pointer
    // events of 300 are out.
    auto keysUpTo = [&](std::int64_t frame) {
        for (; key < backKeys_.size() && backKeys_[key].frame < frame; ++key)
            text += fmt::format("{} back {}\n", backKeys_[key].frame, backKeys_[key].down ? "down" : "up");
    };
    for (const RecordedPointerEvent& e : events_) {
        keysUpTo(e.frame);
        text += fmt::format("{} {} {} {}\n", e.frame, ActionName(e.action), e.position.x, e.position.y);
    }
    // Keys from the last pointer event's frame onward are still pending here, or the whole list if
    // there were no pointer events.
    keysUpTo(std::numeric_limits<std::int64_t>::max());
    return text;
}

// Stops at the first bad line and returns no partial recording. On success error is left
// untouched.
std::optional<InputRecording> InputRecording::Parse(std::string_view text, std::string* error) {
    InputRecording recording;
    bool header = false, hasLength = false;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline must end the loop here: npos + 1 wraps to 0 and would give
        // the same line again forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counts blank and comment lines too, so the number in a message matches the one in a text
        // editor.
        ++lineNumber;
        // With Windows line ends the last field would otherwise keep the '\r' and fail to match or
        // to parse.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> f = Fields(line);
        if (f.empty() || f[0].front() == '#') continue;
        auto bad = [&](std::string_view why) {
            Fail(error, fmt::format("line {}: {}", lineNumber, why));
            return std::nullopt;
        };

        if (!header) {
            if (f[0] != kMagic)
                return bad(fmt::format("not an input recording (it starts with '{}', not '{}')", f[0], kMagic));
            if (f.size() != 4) return bad("the header needs the format version and the screen's width and height");
            const auto version = Number<int>(f[1]);
            if (!version || *version != kFormatVersion)
                return bad(fmt::format("format version '{}' is not {}", f[1], kFormatVersion));
            const auto w = Number<float>(f[2]), h = Number<float>(f[3]);
            // The lower limit of 1 means InputPlayback never divides by zero for a parsed
            // recording.
            if (!w || !h || *w < 1 || *h < 1 || *w > kMaxCoordinate || *h > kMaxCoordinate)
                return bad(fmt::format("'{} {}' is not a screen size", f[2], f[3]));
            recording.screenSize_ = {*w, *h};
            header = true;
            continue;
        }

        if (f[0] == "seed") {
            if (recording.seed_) return bad("the seed is given twice");
            // Testing the field count first keeps f[1] from being read when the line is just
            // "seed".
            const auto seed = f.size() == 2 ? Number<std::uint32_t>(f[1]) : std::nullopt;
            if (!seed) return bad("the seed is one whole number from 0 to 4294967295");
            recording.seed_ = *seed;
            continue;
        }
        if (f[0] == "length") {
            // A flag of its own is needed because 0 is both a valid length and the default,
            // whereas seed_ shows by itself whether it was set.
            if (hasLength) return bad("the length is given twice");
            const auto frames = f.size() == 2 ? Number<std::int64_t>(f[1]) : std::nullopt;
            if (!frames || *frames < 0) return bad("the length is one whole number of frames");
            recording.SetLength(*frames);
            hasLength = true;
            continue;
        }
        // Has to come before the four-field check, since a back-key line has three fields.
        if (f.size() == 3 && f[1] == "back") {
            const auto frame = Number<std::int64_t>(f[0]);
            if (!frame || *frame < 0) return bad(fmt::format("'{}' is not a frame number", f[0]));
            if (f[2] != "down" && f[2] != "up") return bad(fmt::format("'{}' is not down or up", f[2]));
            // The frame is known to be non-negative by now, so a refusal can only mean that it is
            // out of order.
            if (!recording.AddBackKey(*frame, f[2] == "down"))
                return bad(fmt::format("frame {} comes after frame {}", *frame, recording.LastFrame()));
            continue;
        }
        if (f.size() != 4) return bad("an event is: frame action x y, or: frame back down|up");
        const auto frame = Number<std::int64_t>(f[0]);
        if (!frame || *frame < 0) return bad(fmt::format("'{}' is not a frame number", f[0]));
        const auto action = ActionFromName(f[1]);
        if (!action) return bad(fmt::format("'{}' is not down, move or up", f[1]));
        const auto x = Number<float>(f[2]), y = Number<float>(f[3]);
        // Negative positions are accepted, down to -kMaxCoordinate.
        if (!x || !y || std::fabs(*x) > kMaxCoordinate || std::fabs(*y) > kMaxCoordinate)
            return bad(fmt::format("'{} {}' is not a screen position", f[2], f[3]));
        if (!recording.Add(*frame, {*action, {*x, *y}}))
            return bad(fmt::format("frame {} comes after frame {}", *frame, recording.LastFrame()));
    }
    // Also reached when the text holds nothing but blank lines and comments. A header with no
    // events after it is a valid, empty recording.
    if (!header) {
        Fail(error, "the file is empty: an input recording starts with its header line");
        return std::nullopt;
    }
    return recording;
}

bool InputRecording::Save(const std::filesystem::path& file, std::string* error) const {
    std::error_code ec;
    // A bare file name has no folder to make and leaves ec clear. A folder that already exists is
    // not an error.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return Fail(error, fmt::format("cannot make the folder {}: {}", file.parent_path().string(), ec.message()));
    if (!WriteFileAtomic(file, Serialize())) return Fail(error, fmt::format("cannot write {}", file.string()));
    return true;
}

std::optional<InputRecording> InputRecording::Load(const std::filesystem::path& file, std::string* error) {
    ReadFileError why = ReadFileError::None;
    const std::optional<std::string> text = ReadFile(file, kMaxFileBytes, &why);
    if (!text) {
        Fail(error, why == ReadFileError::Missing    ? fmt::format("{} does not exist", file.string())
                    : why == ReadFileError::TooLarge ? fmt::format("{} is over {} bytes", file.string(), kMaxFileBytes)
                    : why == ReadFileError::NotRegular ? fmt::format("{} is not a regular file", file.string())
                                                       : fmt::format("{} cannot be read", file.string()));
        return std::nullopt;
    }
    // Collected separately so that the file name can be put in front of Parse's line number and
    // reason.
    std::string parseError;
    std::optional<InputRecording> recording = Parse(*text, &parseError);
    if (!recording) Fail(error, fmt::format("{}: {}", file.string(), parseError));
    return recording;
}

// Reads the size from recording_ because the parameter has been moved from. Going from 540x960 to
// 1080x1920 gives a scale of {2, 2}, so 270,288 is replayed at 540,576. If either size has a side
// that is not positive, the scale stays {1, 1}.
InputPlayback::InputPlayback(InputRecording recording, Vector2 screenSize) : recording_(std::move(recording)) {
    const Vector2 from = recording_.ScreenSize();
    if (from.x > 0 && from.y > 0 && screenSize.x > 0 && screenSize.y > 0)
        scale_ = {screenSize.x / from.x, screenSize.y / from.y};
}

// Feed(10) right after Feed(7) drops the events of frames 8 and 9. A second call for the same
// frame injects nothing, as both cursors are already past it. Back keys go in before the frame's
// pointer events.
void InputPlayback::Feed(std::int64_t frame) {
    const auto& events = recording_.Events();
    const auto& keys = recording_.BackKeys();
    while (nextKey_ < keys.size() && keys[nextKey_].frame < frame) ++nextKey_;
    for (; nextKey_ < keys.size() && keys[nextKey_].frame == frame; ++nextKey_)
        Input::InjectKey(kBackKey, keys[nextKey_].down);
    while (next_ < events.size() && events[next_].frame < frame) ++next_;
    for (; next_ < events.size() && events[next_].frame == frame; ++next_) {
        const Vector2 at{events[next_].position.x * scale_.x, events[next_].position.y * scale_.y};
        switch (events[next_].action) {
            case PointerAction::Down: Input::InjectPointerDown(at); break;
            case PointerAction::Move: Input::InjectPointerMove(at); break;
            case PointerAction::Up: Input::InjectPointerUp(at); break;
        }
    }
}

}  // namespace engine
