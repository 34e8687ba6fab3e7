#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/core/CoreRecords.h"

namespace Kp {

enum class ADResult : std::int32_t { NotReady = -1, Success = 0, Failed = 1 };
const char* ADResultName(ADResult result);

// The kit's answer to an advert ("VideoCallBack", "MsgCallBack"), filled from JSON by field
// name. The field names are the kit's own, spelling included.
struct ADParam {
    std::string palatformName;  // the advert network
    std::string msg;
    std::string adName;  // the position name
    std::string adType;
    std::string adSourceType;
    std::int32_t adResult = 1;
    std::int32_t code = 0;
    std::int32_t ecpm = 0;
    std::int32_t isPlayAgain = 1;
    std::int32_t rewardStatus = 0;
    std::string tradeId;
    std::string sid;
    std::string openType;
    std::int32_t status = 0;
    std::optional<Error> error;

    const std::string& GetPositionName() const { return adName; }
    ADResult GetResult() const { return ResultOf(adResult); }
    const std::string& GetAgentName() const { return palatformName; }
    std::int32_t GetEcpm() const { return ecpm; }
    const std::string& GetSid() const { return sid; }
    const std::string& GetOpenType() const { return openType; }
    const std::string& GetTradeId() const { return tradeId; }
    bool GetIsPlayAgain() const { return isPlayAgain == 0; }
    std::int32_t GetRewardStatus() const { return rewardStatus >= 1 && rewardStatus <= 4 ? rewardStatus : 0; }
    std::string ToString() const;

    // 0 is Success, 1 Failed, anything else NotReady.
    static ADResult ResultOf(std::int32_t adResult);

    // Reads an advert answer: a blank text is a fresh record; a text of more than five
    // "#"-separated pieces (the field-separated form, not handled) and a text that is not a
    // JSON object are ignored with a warning (nullopt), so a waiting callback keeps waiting.
    // `withPieceCheck` is false for the message adverts' answers, which skip the piece test.
    static std::optional<ADParam> FromAnswer(std::string_view text, bool withPieceCheck = true);
};

}  // namespace Kp
