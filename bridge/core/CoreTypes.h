/*
 * The enums and callback signatures shared by the core service and its users. The enum values have
 * fixed 32-bit numbers because they are converted to and from the integers in the kit's answers,
 * so renumbering one changes how answers are understood.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Kp {

// Declarations are enough because the callbacks take these records by reference; code that reads
// their members has to include CoreRecords.h.
struct OrdertListItem;
struct UpdateInfo;
struct PushConfig;
struct Permission;
struct LocationInfo;

// The kit's own codes are smaller numbers, translated in CDKeyCallBack. Other integers are cast as
// they are, so a variable may hold a value not named here.
enum class CDKeyState : std::int32_t {
    Success = 200,
    ParamError = 401,
    UnOperate = 402,
    Invalid = 403,
    NetError = 404,
    Used = 405,
    UnUse = 406,
    Repeat = 407,
    UnExist = 408,
    Busy = 505,
};
enum class SceneType : std::int32_t { Material = 0, Comment = 1, Forum = 2, SocialLog = 3 };
enum class SurveyResState : std::int32_t { UnLoad = 0, Loading = 1, Loaded = 2, LoadFail = 3 };
// The answer types of the points wall.
enum class CallBackType : std::int32_t {
    // Notice, Points and Report have a branch and a single callback slot each in
    // GetIntegralDataCallBack.
    Notice = 0,
    Points = 1,
    Report = 2,
    // From here on the values have no branch of their own: their callbacks wait in queues keyed by
    // the number's text, such as "3" for ProductData.
    ProductData = 3,
    OrderData = 4,
    LostOrderData = 5,
    UpdateOrderState = 6,
};
enum class AccountType : std::int32_t { Travel = 0, WeChat = 1, QQ = 2, Email = 3, Phone = 4, Mini = 5 };

const char* SceneTypeName(SceneType type);

// Callback types of the core service.
using GameConfigCallback = std::function<void(bool success)>;
using IntegralReportCallback =
    std::function<void(std::int32_t result, const std::string& message, const std::vector<OrdertListItem>& orders)>;
using MobliePointsCallback = std::function<void(const std::vector<OrdertListItem>& orders)>;
using IntegralCallback = std::function<void(const std::string&)>;
using IntegralV2Callback = std::function<void(const std::string&)>;
using IntegralOutOrderIdCallback = std::function<void(const std::string&)>;
using QuestionCallback = std::function<void(bool, const std::string&)>;
using SurveyCallback = std::function<void(bool, const std::string&)>;
using ApkUpdateCallback = std::function<void(const UpdateInfo&)>;
using ReportUserDataCallback = std::function<void(bool, const std::string&)>;
using CDKeyCallback = std::function<void(CDKeyState, const std::string&, const std::string&)>;
using PushConfigCallback = std::function<void(const PushConfig&)>;
using NavigateCallback = std::function<void(bool, const std::string&)>;
using TextCallback = std::function<void(const std::string&)>;
using AuthCertifyCallback = std::function<void(std::int32_t, const std::string&, std::int32_t)>;
using MsgSecCheckCallback = std::function<void(const std::string&, const std::string&)>;
using PermissionCallback = std::function<void(bool, const Permission&)>;
using LocationCallback = std::function<void(bool, const LocationInfo&)>;

}  // namespace Kp
