#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kits {

// Reads the members of one JSON object of a stand-in's configuration. A member that is
// missing leaves the target as it is (the built-in default); a member of the wrong type is
// logged with its place in the file and leaves the target as it is too.
class ConfigFields {
public:
    ConfigFields(const nlohmann::json& object, std::string_view where);

    bool IsObject() const { return object_ != nullptr; }
    bool Has(const char* key) const;
    const nlohmann::json* Get(const char* key) const;

    // True when the member was present and of the right type (the target was set).
    bool Bool(const char* key, bool& out) const;
    bool Int(const char* key, int& out) const;
    bool Text(const char* key, std::string& out) const;
    // An object of texts; members that are not texts are logged and skipped.
    bool TextMap(const char* key, std::map<std::string, std::string>& out) const;
    // An object of booleans, the same way.
    bool BoolMap(const char* key, std::map<std::string, bool>& out) const;

    void Bad(const char* key, std::string_view why) const;
    std::string Where(const char* key) const;

private:
    const nlohmann::json* object_ = nullptr;
    std::string where_;
};

// Parses a configuration document without exceptions: the object, or nullopt with the reason
// logged (`what` names the file). Documents over `maxBytes` are refused.
std::optional<nlohmann::json> ParseConfigText(std::string_view text, std::string_view what,
                                              std::size_t maxBytes = 1u << 20);
// Reads and parses a file the same way; a missing file is logged too.
std::optional<nlohmann::json> ReadConfigFile(const std::filesystem::path& path, std::size_t maxBytes = 1u << 20);

}  // namespace kits
