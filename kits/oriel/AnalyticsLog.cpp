/*
 * Appends analytics records to a file in the data folder, one line of JSON per record. The
 * constructor settles the file name and registers it for account deletion; Append then looks up
 * the path, writes the line and reports the outcome.
 */
#include "kits/oriel/AnalyticsLog.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "kits/android/LocalAccountEraser.h"

namespace kits::oriel {

AnalyticsLog::AnalyticsLog(std::string fileName) : fileName_(std::move(fileName)) {
    // A slash or a dot name could lead out of the data folder or name a folder, so the default
    // takes over.
    if (fileName_.empty() || fileName_.find('/') != std::string::npos || fileName_ == "." || fileName_ == "..") {
        engine::Log::WarningF("Analytics: '{}' is not a file name; {} is used", fileName_, kDefaultFileName);
        fileName_ = kDefaultFileName;
    }
    // The log is the player's data too: account deletion removes it.
    LocalAccountEraser::AddFileName(fileName_);
}

std::filesystem::path AnalyticsLog::FilePath() const {
    const std::filesystem::path folder = engine::DataFolder::Path();
    return folder.empty() ? folder : folder / fileName_;
}

std::string AnalyticsLog::Line(const nlohmann::ordered_json& record) {
    // Indent -1 keeps the record on one line; the default error handler would throw on invalid
    // UTF-8.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AnalyticsLog::Append(const nlohmann::ordered_json& record) {
    // Writing after the wipe would create the file again.
    if (LocalAccountEraser::HasErased()) return false;
    const std::filesystem::path path = FilePath();
    bool ok = false;
    if (!path.empty()) {
        std::ofstream out(path, std::ios::app | std::ios::binary);
        out << Line(record) << '\n';
        // Flushed before the stream is tested, so a failed write of buffered bytes shows in `ok`.
        out.flush();
        ok = static_cast<bool>(out);
    }
    if (!ok && !warned_) {
        warned_ = true;
        engine::Log::ErrorF("Analytics: cannot append to {}; events are not written", path.string());
    }
    return ok;
}

}  // namespace kits::oriel
