#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kits::oriel {

// The desktop stand-in's analytics sink: one JSON object per line, appended to a file in the
// data folder. Every text goes through the JSON writer, so quotes, control characters and
// line breaks in event names are escaped and each line stays one valid document; bytes that
// are not UTF-8 are replaced rather than written raw.
class AnalyticsLog {
public:
    static constexpr const char* kDefaultFileName = "analytics.jsonl";

    explicit AnalyticsLog(std::string fileName = kDefaultFileName);

    // The file in the data folder (empty when there is no data folder).
    std::filesystem::path FilePath() const;
    const std::string& FileName() const { return fileName_; }

    // Appends the record as one line. False (logged once) when the file cannot be written,
    // or when account deletion has wiped the local data in this run.
    bool Append(const nlohmann::ordered_json& record);

    // The line Append writes for the record, without its line break.
    static std::string Line(const nlohmann::ordered_json& record);

private:
    std::string fileName_;
    bool warned_ = false;
};

}  // namespace kits::oriel
