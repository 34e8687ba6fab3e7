#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

// The pointer input of a run, frame by frame, as a text file a person can read and diff:
//
//   harbor-falcon-input 1 540 960
//   seed 21
//   length 2400
//   # frame action x y
//   125 down 270 288
//   126 move 390 288
//   300 back down
//   301 back up
//
// The first line names the format, its version and the screen the positions were taken on
// (pixels, origin bottom-left); `seed` (optional, once) is the seed of the random numbers the
// run was recorded with, `length` (optional, once) how many frames it lasted. Then one event a line, in the order they happened: the frame it was applied in
// (counted from 0, the first frame of the run), down/move/up, the position; or the frame and
// "back down" / "back up" for the phone's back button, the one key a phone player has. Blank
// lines and lines starting with '#' are comments.
//
// With the same seed and fixed frame steps the game plays a recording back exactly: the
// frames a run steps depend only on what happened before them.
struct RecordedPointerEvent {
    std::int64_t frame = 0;
    PointerAction action = PointerAction::Move;
    Vector2 position;

    bool operator==(const RecordedPointerEvent&) const = default;
};

// A press or release of the back button (Escape on desktop).
struct RecordedBackKey {
    std::int64_t frame = 0;
    bool down = false;

    bool operator==(const RecordedBackKey&) const = default;
};

class InputRecording {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr std::string_view kMagic = "harbor-falcon-input";
    // Longer files are refused: a recording grows by about 20 bytes a frame.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

    InputRecording() = default;
    explicit InputRecording(Vector2 screenSize) : screenSize_(screenSize) {}

    // Events must come in frame order; one of an earlier frame than the last is refused (false).
    bool Add(std::int64_t frame, const PointerEvent& event);
    const std::vector<RecordedPointerEvent>& Events() const { return events_; }
    // The back button's presses and releases, in frame order like the pointer's events.
    bool AddBackKey(std::int64_t frame, bool down);
    const std::vector<RecordedBackKey>& BackKeys() const { return backKeys_; }
    bool Empty() const { return events_.empty() && backKeys_.empty(); }
    // The frame of the last event of either kind; -1 when there is none.
    std::int64_t LastFrame() const {
        return std::max(events_.empty() ? -1 : events_.back().frame, backKeys_.empty() ? -1 : backKeys_.back().frame);
    }
    // How many frames the recorded run lasted: at least up to the last event's frame.
    std::int64_t Length() const { return std::max(length_, LastFrame() + 1); }
    void SetLength(std::int64_t frames) { length_ = std::max<std::int64_t>(frames, 0); }
    Vector2 ScreenSize() const { return screenSize_; }
    std::optional<std::uint32_t> Seed() const { return seed_; }
    void SetSeed(std::uint32_t seed) { seed_ = seed; }

    std::string Serialize() const;
    // Empty with `error` set (naming the line) when the text is not a recording.
    static std::optional<InputRecording> Parse(std::string_view text, std::string* error = nullptr);

    // Writes atomically (a crash leaves the old file or the new one, never half of one).
    bool Save(const std::filesystem::path& file, std::string* error = nullptr) const;
    static std::optional<InputRecording> Load(const std::filesystem::path& file, std::string* error = nullptr);

private:
    Vector2 screenSize_;
    std::int64_t length_ = 0;
    std::optional<std::uint32_t> seed_;
    std::vector<RecordedPointerEvent> events_;
    std::vector<RecordedBackKey> backKeys_;
};

// Feeds a recording back through Input's inject calls, a frame at a time. Positions are scaled
// from the recorded screen to `screenSize` when the two differ.
class InputPlayback {
public:
    InputPlayback(InputRecording recording, Vector2 screenSize);

    // Queues the events of `frame` (call it before stepping that frame). Frames must not go
    // backwards; events of frames that were skipped are dropped.
    void Feed(std::int64_t frame);
    bool Finished() const { return next_ >= recording_.Events().size() && nextKey_ >= recording_.BackKeys().size(); }
    const InputRecording& Recording() const { return recording_; }

private:
    InputRecording recording_;
    Vector2 scale_{1, 1};
    std::size_t next_ = 0;
    std::size_t nextKey_ = 0;
};

}  // namespace engine
