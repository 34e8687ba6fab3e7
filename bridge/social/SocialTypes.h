/*
 * Holds the values that pass between the social service and its callers: numbered codes, the user
 * record read from JSON, and the callback shapes that carry results back.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Kp {

// The numbers are written out and the width is fixed at 32 bits, so reordering the names leaves
// the values alone, while renumbering changes what any integer cast yields.
enum class LoginType : std::int32_t {
    TYPE_NULL = 0,
    TYPE_WX = 1,
    TYPE_QQ = 2,
    TYPE_FACEBOOK = 3,
    TYPE_MSDK = 4,
    TYPE_AliGame = 5,
    TYPE_Downjoy = 6,
    TYPE_Vivo = 7,
    TYPE_AliPay = 8,
    TYPE_Common = 9,
};
enum class ShareType : std::int32_t {
    ShareTypeBigPicture = 0,
    ShareTypeJumpLink = 1,
    ShareTypeMiniProgram = 2,
    ShareTypeText = 3,
    ShareTypeVideo = 4,
    ShareTypeGIF = 5,
};
enum class WxCustomerStatus : std::int32_t { WxOk = 1000, WxNotInstall = 1001, WxLow = 1002 };

// The getters return references into this record, so copy a text that must outlive it.
struct SocialUserInfo {
    std::string openid, accesstoken, nickname, headimgUrl;
    const std::string& GetOpenId() const { return openid; }
    const std::string& GetAccessToken() const { return accesstoken; }
    const std::string& GetNickName() const { return nickname; }
    const std::string& GetHeadImgUrl() const { return headimgUrl; }
    std::string ToString() const;
    static SocialUserInfo FromJson(const nlohmann::json& j, std::string_view what);
};

using LoginCallback = std::function<void(bool)>;
using UserInfoCallback = std::function<void(bool, const SocialUserInfo&)>;
using SocialResultCallback = std::function<void(std::int32_t, const std::string&)>;

}  // namespace Kp
