/*
 * Reads a flat JSON object of integers through parser callbacks, keeping nothing but the accepted
 * variables and the warnings. Load fetches the text and does the logging, Parse runs the callbacks
 * over it, and the handler tracks nesting in depth_: 0 is outside the document, 1 is among the
 * variables, and anything deeper belongs to a skipped member. A callback that returns false stops
 * the parser, and the whole document is then refused.
 */
#include "kits/oriel/RemoteConfigFile.h"

#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace kits::oriel {
namespace {

using json = nlohmann::json;

// Accepts exactly one object whose members are integers; anything nested is skipped (at
// depth 1) and bounded in depth so a hostile file cannot exhaust anything.
class FlatIntSax final : public nlohmann::json_sax<json> {
public:
    RemoteConfigFile::Result result;
    std::string error;

    bool null() override { return Scalar("null"); }
    bool boolean(bool) override { return Scalar("a boolean"); }
    // The parser sends negative numbers here and the others to number_unsigned, so both need a
    // range check before the cast.
    bool number_integer(number_integer_t v) override {
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return Scalar("out of the 32-bit range");
        return Store(static_cast<std::int32_t>(v));
    }
    bool number_unsigned(number_unsigned_t v) override {
        // The limit is cast to the unsigned type so that the comparison does not mix signs.
        // 2147483647 is stored; 2147483648 is skipped with a warning.
        if (v > static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max()))
            return Scalar("out of the 32-bit range");
        return Store(static_cast<std::int32_t>(v));
    }
    // Any number written with a fraction or exponent arrives here, so 60.0 is skipped although its
    // value is whole. So does an integer too large for 64 bits.
    bool number_float(number_float_t, const string_t&) override { return Scalar("not an integer"); }
    bool string(string_t&) override { return Scalar("a text"); }
    bool binary(binary_t&) override { return Scalar("binary"); }

    bool start_object(std::size_t) override { return Open("an object"); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        if (depth_ == 0) return Fail("the document should be an object of integers");
        return Open("an array");
    }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        // key_ keeps the name of the outer member while its contents are passed over.
        if (depth_ != 1) return true;  // inside a skipped member
        if (k.size() > RemoteConfigFile::kMaxKeyBytes)
            return Fail(fmt::format("a key of {} bytes is over the limit", k.size()));
        key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        return Fail(fmt::format("not valid JSON (at byte {})", position));
    }

private:
    bool Fail(std::string why) {
        // The first reason is kept, as it is the one that stopped the parse.
        if (error.empty()) error = std::move(why);
        return false;
    }
    bool Scalar(const char* what) {
        if (depth_ == 0) return Fail("the document should be an object of integers");
        // Warns at depth 1 alone, so a skipped array of a thousand numbers gives one warning, from
        // Open, and not a thousand. An earlier integer under the same key stays in place.
        if (depth_ == 1) result.warnings.push_back(fmt::format("\"{}\" is {}; skipped", key_, what));
        return true;
    }
    bool Store(std::int32_t v) {
        if (depth_ == 0) return Fail("the document should be an object of integers");
        if (depth_ != 1) return true;
        // A key already in the table may still be updated when it is full; only a new key beyond
        // 4096 refuses the document.
        if (result.variables.size() >= RemoteConfigFile::kMaxVariables && !result.variables.contains(key_))
            return Fail(fmt::format("more than {} variables", RemoteConfigFile::kMaxVariables));
        result.variables[key_] = v;
        return true;
    }
    bool Open(const char* what) {
        // Tested before depth_ is raised, so the top-level object itself, opened at depth 0, gives
        // no warning. Levels up to 32 pass and the 33rd fails.
        if (depth_ == 1) result.warnings.push_back(fmt::format("\"{}\" is {}; skipped", key_, what));
        if (++depth_ > RemoteConfigFile::kMaxDepth) return Fail("nested too deeply");
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }
    int depth_ = 0;
    std::string key_;
};

}  // namespace

std::optional<RemoteConfigFile::Result> RemoteConfigFile::Parse(std::string_view text, std::string* error) {
    auto refuse = [&](std::string why) {
        if (error) *error = std::move(why);
        return std::optional<Result>();
    };
    // Checked here as well as in Load's read, because Parse can be given text from elsewhere.
    if (text.size() > kMaxBytes) return refuse(fmt::format("{} bytes is over the limit of {}", text.size(), kMaxBytes));
    FlatIntSax sax;
    bool ok = false;
    try {
        // The parse is strict by default, so text after the closing brace also refuses the
        // document.
        ok = json::sax_parse(text.begin(), text.end(), &sax);
    } catch (const std::exception& e) {
        return refuse(e.what());  // only running out of memory gets here
    }
    // Variables gathered before the failure are dropped with the handler, so a caller never gets
    // half a table.
    if (!ok) return refuse(sax.error.empty() ? std::string("not valid JSON") : sax.error);
    return std::move(sax.result);
}

RemoteVariables RemoteConfigFile::Load(const std::filesystem::path& path) {
    if (path.empty()) return {};
    engine::ReadFileError readError = engine::ReadFileError::None;
    std::optional<std::string> text = engine::ReadFile(path, kMaxBytes, &readError);
    if (!text) {
        // A missing file is normal and stays silent; other read failures are logged. Both give an
        // empty table, which makes GetInt return its defaults.
        if (readError != engine::ReadFileError::Missing)
            engine::Log::ErrorF("Remote config {}: cannot be read; the built-in defaults are used", path.string());
        return {};
    }
    std::string why;
    std::optional<Result> parsed = Parse(*text, &why);
    if (!parsed) {
        engine::Log::ErrorF("Remote config {}: {}; ignored, the built-in defaults are used", path.string(), why);
        return {};
    }
    for (const std::string& w : parsed->warnings) engine::Log::WarningF("Remote config {}: {}", path.string(), w);
    return std::move(parsed->variables);
}

}  // namespace kits::oriel
