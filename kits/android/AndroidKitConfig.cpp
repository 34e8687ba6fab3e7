/*
 * Lays a JSON configuration file over the kit's built-in defaults. FromFile starts from a default
 * object and hands the parsed document to Read, which goes through it section by section and
 * writes straight into the members. The order inside the advert section matters: the kit-wide
 * answer is settled first, because each position's own answer starts as a copy of it. Advert
 * answers also pass through RefuseNever, so a file cannot leave an advert open without a reply.
 */
#include "kits/android/AndroidKitConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "kits/common/ConfigFields.h"

namespace kits {

// The match is exact and case-sensitive. An empty result means an unknown name, which a caller can
// tell from a flag that is off; the version text is no flag and is not found here.
std::optional<bool> KitHostFlags::ByName(std::string_view method) const {
    if (method == "ISDEBGMENU") return debugMenu_;
    if (method == "IsPingCe") return evaluation_;
    if (method == "LOGENABLE") return logEnable_;
    if (method == "GetEmailVivo") return emailVivo_;
    if (method == "GetEmailOppo") return emailOppo_;
    if (method == "GETDRIVINGAD") return drivingAd_;
    return std::nullopt;
}

namespace {

// Adverts are always answered: a configuration that says "never" gets the default delay.
void RefuseNever(AnswerScript& script, const AnswerScript& fallback, std::string_view where) {
    if (script.timing != AnswerTiming::Never) return;
    engine::Log::WarningF("Kit config {}: an advert open is always answered; \"never\" ignored", where);
    // The fallback may itself say "never", hence the second choice. Only timing and delay are
    // replaced, while outcome and text stay as read: "never" over a fallback of 30 frames later
    // becomes 30 frames later.
    script.timing = fallback.timing == AnswerTiming::Never ? AnswerTiming::Later : fallback.timing;
    script.frames = fallback.frames;
}

}  // namespace

AndroidKitConfig AndroidKitConfig::FromFile(const std::filesystem::path& path) {
    AndroidKitConfig config;
    // Set before the file is read, so relative pages resolve against this folder even when the
    // file is missing and the defaults stay.
    config.pageFolder = path.parent_path();
    if (std::optional<nlohmann::json> doc = ReadConfigFile(path)) config.Read(*doc, path.filename().string());
    return config;
}

void AndroidKitConfig::Read(const nlohmann::json& doc, std::string_view where) {
    ConfigFields f(doc, where);
    if (!f.IsObject()) return;
    f.Text("bridgeClass", bridgeClass);
    f.Bool("activity", activity);
    f.Text("channel", channel);
    f.Text("appName", appName);
    f.Text("packageName", packageName);
    f.Text("versionName", versionName);
    f.TextMap("configValues", configValues);
    f.TextMap("customSwitches", customSwitches);
    f.TextMap("vendorValues", vendorValues);
    f.Int("netState", netState);
    f.Bool("auditSwitch", auditSwitch);

    if (const nlohmann::json* flags = f.Get("hostFlags")) {
        ConfigFields h(*flags, f.Where("hostFlags"));
        h.Bool("ISDEBGMENU", flags_.debugMenu_);
        h.Bool("IsPingCe", flags_.evaluation_);
        h.Bool("LOGENABLE", flags_.logEnable_);
        h.Bool("GetEmailVivo", flags_.emailVivo_);
        h.Bool("GetEmailOppo", flags_.emailOppo_);
        h.Bool("GETDRIVINGAD", flags_.drivingAd_);
        h.Text("DebugVersions", flags_.debugVersions_);
    }

    if (const nlohmann::json* a = f.Get("gameConfig")) ReadAnswerScript(*a, f.Where("gameConfig"), gameConfigAnswer);

    if (const nlohmann::json* ads = f.Get("adverts")) {
        const std::string at = f.Where("adverts");
        ConfigFields a(*ads, at);
        // Copied before the section is read, since reading overwrites advertAnswer in place and
        // RefuseNever needs the earlier timing and delay.
        const AnswerScript builtIn = advertAnswer;
        a.Bool("ready", advertsReady);
        a.Bool("sendAdStart", sendAdStart);
        a.Int("bannerHeight", bannerHeight);
        a.Int("videoLimitOpenNum", videoLimitOpenNum);
        a.Text("nativeData", nativeData);
        if (const nlohmann::json* answer = a.Get("answer")) {
            ReadAnswerScript(*answer, a.Where("answer"), advertAnswer);
            RefuseNever(advertAnswer, builtIn, a.Where("answer"));
        }
        if (const nlohmann::json* positions = a.Get("positions")) {
            if (!positions->is_object()) {
                a.Bad("positions", "should be an object of advert positions");
            } else {
                for (auto it = positions->begin(); it != positions->end(); ++it) {
                    const std::string pw = a.Where("positions") + "." + it.key();
                    ConfigFields p(it.value(), pw);
                    if (!p.IsObject()) continue;
                    // Creates the entry on first use. An empty object still makes one, with both
                    // optionals unset, so the kit-wide values keep applying to that position.
                    KitAdvertPosition& pos = advertPositions[it.key()];
                    bool ready = false;
                    // Stored only when the file gave a value; otherwise a missing "ready" would
                    // turn into an explicit false and hide advertsReady.
                    if (p.Bool("ready", ready)) pos.ready = ready;
                    if (const nlohmann::json* answer = p.Get("answer")) {
                        // Starts from the kit-wide answer already read above, so a position can
                        // change just the outcome and keep the common delay.
                        AnswerScript script = advertAnswer;
                        ReadAnswerScript(*answer, p.Where("answer"), script);
                        RefuseNever(script, advertAnswer, p.Where("answer"));
                        pos.answer = script;
                    }
                }
            }
        }
    }

    f.Bool("exitDialog", exitDialog);
    f.Bool("moreGames", moreGames);

    if (const nlohmann::json* social = f.Get("social")) {
        ConfigFields s(*social, f.Where("social"));
        if (const nlohmann::json* v = s.Get("login")) ReadAnswerScript(*v, s.Where("login"), loginAnswer);
        if (const nlohmann::json* v = s.Get("userInfo")) ReadAnswerScript(*v, s.Where("userInfo"), userInfoAnswer);
        if (const nlohmann::json* v = s.Get("wxCustomer"))
            ReadAnswerScript(*v, s.Where("wxCustomer"), wxCustomerAnswer);
    }

    if (const nlohmann::json* v = f.Get("services")) ReadAnswerScript(*v, f.Where("services"), serviceAnswer);

    if (const nlohmann::json* pages = f.Get("pages")) {
        ConfigFields p(*pages, f.Where("pages"));
        p.Text("agreement", agreementPage);
        p.Text("privacy", privacyPage);
    }
}

}  // namespace kits
