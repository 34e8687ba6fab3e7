// Feeds bytes to the prefs file parser. Besides not crashing, whatever it accepts must
// survive a write and a re-read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<engine::PrefsMap> parsed = engine::Prefs::ParseForTest(text);
    if (!parsed) return 0;
    std::optional<engine::PrefsMap> again = engine::ParsePrefsDocument(engine::SerializePrefsDocument(*parsed));
    if (!again || *again != *parsed) std::abort();
    return 0;
}
