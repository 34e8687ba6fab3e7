// Feeds bytes to the input recording reader (--replay reads any file it is given). Besides not
// crashing, whatever it accepts must survive a write and a re-read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/input/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = engine::InputRecording::Parse(text);
    if (!parsed) return 0;
    const auto again = engine::InputRecording::Parse(parsed->Serialize());
    if (!again || again->Events() != parsed->Events() || again->Length() != parsed->Length() ||
        again->Seed() != parsed->Seed() || again->ScreenSize().x != parsed->ScreenSize().x ||
        again->ScreenSize().y != parsed->ScreenSize().y)
        std::abort();
    return 0;
}
