/*
 * Converts answer timings and outcomes to and from their configuration names, and lays a JSON
 * object over an existing script. The parsers compare against the name functions, so a name is
 * spelled in one place. ReadAnswerScript checks a member before storing it, so a bad one leaves
 * the others unaffected.
 */
#include "kits/common/AnswerScript.h"

#include <nlohmann/json.hpp>

#include "kits/common/ConfigFields.h"

namespace kits {

const char* AnswerTimingName(AnswerTiming t) {
    switch (t) {
        case AnswerTiming::Now: return "now";
        case AnswerTiming::Later: return "later";
        case AnswerTiming::Never: return "never";
    }
    return "now";
}

const char* AnswerOutcomeName(AnswerOutcome o) {
    switch (o) {
        case AnswerOutcome::Success: return "success";
        case AnswerOutcome::Failure: return "failure";
        case AnswerOutcome::NotReady: return "notReady";
    }
    return "success";
}

// Compares exactly, case included: "later" is found, "Later" gives nullopt. A new enumerator has
// to be added to this list too.
std::optional<AnswerTiming> ParseAnswerTiming(std::string_view name) {
    for (AnswerTiming t : {AnswerTiming::Now, AnswerTiming::Later, AnswerTiming::Never})
        if (name == AnswerTimingName(t)) return t;
    return std::nullopt;
}

std::optional<AnswerOutcome> ParseAnswerOutcome(std::string_view name) {
    for (AnswerOutcome o : {AnswerOutcome::Success, AnswerOutcome::Failure, AnswerOutcome::NotReady})
        if (name == AnswerOutcomeName(o)) return o;
    return std::nullopt;
}

void ReadAnswerScript(const nlohmann::json& value, std::string_view where, AnswerScript& script) {
    ConfigFields f(value, where);
    if (!f.IsObject()) return;
    std::string name;
    if (f.Text("timing", name)) {
        if (auto t = ParseAnswerTiming(name)) script.timing = *t;
        else f.Bad("timing", "should be \"now\", \"later\" or \"never\"");
    }
    // Read into a local so that an out-of-range number never reaches the script: 0 is logged and
    // the earlier count stays.
    int frames = script.frames;
    if (f.Int("frames", frames)) {
        if (frames >= 1 && frames <= 100000) script.frames = frames;
        else f.Bad("frames", "should be 1 to 100000");
    }
    if (f.Text("outcome", name)) {
        if (auto o = ParseAnswerOutcome(name)) script.outcome = *o;
        else f.Bad("outcome", "should be \"success\", \"failure\" or \"notReady\"");
    }
    std::string text;
    // A text can be set or replaced from JSON but not removed: null is logged as a wrong type.
    if (f.Text("text", text)) script.text = std::move(text);
}

}  // namespace kits
