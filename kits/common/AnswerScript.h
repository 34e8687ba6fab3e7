#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kits {

// When a stand-in answers an asynchronous call.
enum class AnswerTiming {
    Now,    // sent at once, so it arrives in the next frame
    Later,  // arrives `frames` frames from now
    Never,  // no answer at all
};

// What the answer says.
enum class AnswerOutcome { Success, Failure, NotReady };

// How a stand-in answers one kind of call; configured from JSON, scripted by tests.
struct AnswerScript {
    AnswerTiming timing = AnswerTiming::Now;
    int frames = 1;
    AnswerOutcome outcome = AnswerOutcome::Success;
    // When set, sent as the answer instead of the one built from the outcome (tests send
    // malformed answers this way).
    std::optional<std::string> text;

    // Frames from the call to the answer's arrival (1 for Now).
    int DelayFrames() const { return timing == AnswerTiming::Later ? (frames < 1 ? 1 : frames) : 1; }

    static AnswerScript NowWith(AnswerOutcome o) { return {AnswerTiming::Now, 1, o, {}}; }
    static AnswerScript LaterWith(int frames, AnswerOutcome o) { return {AnswerTiming::Later, frames, o, {}}; }
    static AnswerScript Never() { return {AnswerTiming::Never, 1, AnswerOutcome::Success, {}}; }
    static AnswerScript RawText(std::string text, int frames = 1) {
        return {frames > 1 ? AnswerTiming::Later : AnswerTiming::Now, frames, AnswerOutcome::Success, std::move(text)};
    }
};

const char* AnswerTimingName(AnswerTiming t);
const char* AnswerOutcomeName(AnswerOutcome o);
std::optional<AnswerTiming> ParseAnswerTiming(std::string_view name);
std::optional<AnswerOutcome> ParseAnswerOutcome(std::string_view name);

// Reads {"timing": "now"|"later"|"never", "frames": N, "outcome": "success"|"failure"|"notReady",
// "text": "..."} over `script`: members that are missing keep their value, members of the wrong
// type or with an unknown name are logged (with `where`) and keep their value too.
void ReadAnswerScript(const nlohmann::json& value, std::string_view where, AnswerScript& script);

}  // namespace kits
