/*
 * Turns the kit's answer text into an ADParam and writes a record back out as JSON. FromAnswer
 * starts from the defaults and lets AnswerText::Read overwrite the fields that are present with
 * the right type, so a partial answer still gives a record. It gives nullopt just for a text
 * refused as a whole, while the number in adResult is interpreted later, by ResultOf.
 */
#include "bridge/ad/ADParam.h"

#include "bridge/android/AnswerText.h"
#include "engine/core/Log.h"

namespace Kp {

const char* ADResultName(ADResult result) {
    switch (result) {
        case ADResult::NotReady: return "NotReady";
        case ADResult::Success: return "Success";
        case ADResult::Failed: return "Failed";
    }
    // Reached by a value cast from outside the enumeration.
    return "NotReady";
}

ADResult ADParam::ResultOf(std::int32_t adResult) {
    if (adResult == 0) return ADResult::Success;
    if (adResult == 1) return ADResult::Failed;
    return ADResult::NotReady;
}

std::string ADParam::ToString() const {
    nlohmann::ordered_json j = {
        {"palatformName", palatformName},
        {"msg", msg},
        {"adName", adName},
        {"adType", adType},
        {"adSourceType", adSourceType},
        {"adResult", adResult},
        {"code", code},
        {"ecpm", ecpm},
        {"isPlayAgain", isPlayAgain},
        {"rewardStatus", rewardStatus},
        {"tradeId", tradeId},
        {"sid", sid},
        {"openType", openType},
        {"status", status},
    };
    // The key is left out when there is no error, which FromAnswer reads back as no error.
    if (error) j["error"] = {{"errMsg", error->errMsg}, {"errCode", error->errCode}, {"err_code", error->err_code}};
    return AnswerText::Dump(j);
}

std::optional<ADParam> ADParam::FromAnswer(std::string_view text, bool withPieceCheck) {
    ADParam p;
    // The fresh record keeps adResult at 1, so a blank answer counts as Failed, not NotReady.
    if (AnswerText::IsBlank(text)) return p;
    // Five '#' signs make six pieces and are refused; four make five and go on to the JSON parser.
    // The limit of 7 stops the splitting once the outcome is certain.
    if (withPieceCheck && AnswerText::Split(text, 7).size() > 5) {
        engine::Log::Warning("ADManager VideoCallBack: a '#'-separated answer is not handled; ignored");
        return std::nullopt;
    }
    auto doc = AnswerText::ParseObject(text, "ADManager VideoCallBack");
    if (!doc) return std::nullopt;
    constexpr std::string_view what = "ADParam";
    using AnswerText::Read;
    Read(*doc, "palatformName", p.palatformName, what);
    Read(*doc, "msg", p.msg, what);
    Read(*doc, "adName", p.adName, what);
    Read(*doc, "adType", p.adType, what);
    Read(*doc, "adSourceType", p.adSourceType, what);
    Read(*doc, "adResult", p.adResult, what);
    Read(*doc, "code", p.code, what);
    Read(*doc, "ecpm", p.ecpm, what);
    Read(*doc, "isPlayAgain", p.isPlayAgain, what);
    Read(*doc, "rewardStatus", p.rewardStatus, what);
    Read(*doc, "tradeId", p.tradeId, what);
    Read(*doc, "sid", p.sid, what);
    Read(*doc, "openType", p.openType, what);
    Read(*doc, "status", p.status, what);
    // An "error" that is missing or not an object leaves the field empty, without a warning.
    if (auto it = doc->find("error"); it != doc->end() && it->is_object()) p.error = Error::FromJson(*it, what);
    return p;
}

}  // namespace Kp
