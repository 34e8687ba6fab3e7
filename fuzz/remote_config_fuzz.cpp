// The remote-configuration file comes from outside the game: any bytes must parse to a
// bounded table or be refused, never crash or grow without limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kits/oriel/RemoteConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kits::oriel::RemoteConfigFile;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto result = RemoteConfigFile::Parse(text, &error);
    if (!result) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (result->variables.size() > RemoteConfigFile::kMaxVariables) std::abort();
    for (const auto& [key, value] : result->variables) {
        (void)value;
        if (key.size() > RemoteConfigFile::kMaxKeyBytes) std::abort();
    }
    return 0;
}
