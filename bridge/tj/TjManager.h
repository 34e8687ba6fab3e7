/*
 * Offers the game one entry point for statistics and passes each call to the object that
 * Platform() returns. The calls keep no state here, so their effect depends wholly on that
 * platform object: an operation it leaves empty returns normally and sends nothing. The
 * JSON-building setters end in two platform calls, SetTjParameter and SetTjArtifact.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/extend/MonoSingleton.h"
#include "bridge/extend/SingletonInterface.h"
#include "bridge/tj/TjBase.h"

namespace Kp {

// The kit's statistics service. Every operation forwards to the platform with its arguments
// unchanged, except the three that build a JSON text first. It receives no answers.
class TjManager final : public Extend::MonoSingleton<TjManager, TjBase>, public Extend::SingletonInterface<TjManager> {
public:
    static constexpr std::string_view kTypeName = "TjManager";

    void init() override;

    void TJCustomEvent(const std::string& event) { Platform().TJCustomEvent(event); }
    void TJCustomEvent(const std::string& event, const std::string& label) { Platform().TJCustomEvent(event, label); }
    // Callers pass a reference and the platform takes a pointer, so the null-dictionary case
    // cannot arise through this class. An empty dictionary is still passed as a real one.
    void TJCustomEvent(const std::string& event, const StringDictionary& attributes) {
        Platform().TJCustomEvent(event, &attributes);
    }
    // The duration is handed on without a unit or range check.
    void TJEventValue(const std::string& event, const StringDictionary& attributes, std::int32_t duration) {
        Platform().TJEventValue(event, &attributes, duration);
    }
    // StartLevel, FinishLevel and FailLevel are not paired here: nothing checks that a level was
    // started before it is finished or failed.
    void StartLevel(const std::string& level) { Platform().StartLevel(level); }
    void FinishLevel(const std::string& level, const std::string& score) { Platform().FinishLevel(level, score); }
    void FailLevel(const std::string& level, const std::string& score) { Platform().FailLevel(level, score); }
    // Amounts travel as doubles and are neither rounded nor checked for sign.
    void TJPay(double money, double coin, std::int32_t source) { Platform().TJPay(money, coin, source); }
    void TJPayAndBuy(double money, const std::string& item, std::int32_t number, double price, std::int32_t source) {
        Platform().TJPayAndBuy(money, item, number, price, source);
    }
    void onPageStart(const std::string& page) { Platform().onPageStart(page); }
    void onPageEnd(const std::string& page) { Platform().onPageEnd(page); }
    // The platform method is called ChargeResult, without the prefix, so a search for one name
    // misses the other.
    void TJChargeResult(const std::string& tradeId) { Platform().ChargeResult(tradeId); }
    // TjAndroid has no override for this, so on the device the order goes nowhere; TjPayCharge
    // below does reach the kit.
    void TjPayOnAccount(const std::string& order) { Platform().TjPayOnAccount(order); }
    // The function name and its three texts are passed as they are. TjAndroid does not override
    // the operation, nor the TjSend events that follow, so with that platform these calls have no
    // effect.
    void JqCallFunc(const std::string& function, const std::string& a, const std::string& b, const std::string& c) {
        Platform().JqCallFunc(function, a, b, c);
    }
    void TjSendShowEvent(const std::string& event, const std::string& value) {
        Platform().TjSendShowEvent(event, value);
    }
    void TjSendClickEvent(const std::string& event, const std::string& value) {
        Platform().TjSendClickEvent(event, value);
    }
    void TjSendVideoShowEvent(const std::string& value) { Platform().TjSendVideoShowEvent(value); }
    void TjSendLevelEvent(const std::string& event, const std::string& value) {
        Platform().TjSendLevelEvent(event, value);
    }
    void TjSendAccountEvent(const std::string& event, const std::string& value) {
        Platform().TjSendAccountEvent(event, value);
    }
    void TjSendShareEvent(const std::string& event, const std::string& value) {
        Platform().TjSendShareEvent(event, value);
    }
    void TjSendTrackingEvent(const std::string& event, const std::string& value) {
        Platform().TjSendTrackingEvent(event, value);
    }
    // Six of the nine arguments are strings and two are neighbouring integers, so swapped
    // arguments still compile. Keep the order the same here and in TjBase.
    void TjPayPurchase(const std::string& order, std::int32_t payId, std::int32_t price, const std::string& giftId,
                       const std::string& giftType, const std::string& levelId, const std::string& tokenType,
                       const std::string& userData, const std::string& payPush) {
        Platform().TjPayPurchase(order, payId, price, giftId, giftType, levelId, tokenType, userData, payPush);
    }
    // An order record already written as JSON.
    void TjPayPurchase(const std::string& json) { Platform().TjPayPurchase(json); }
    // Both integers are passed through uninterpreted, and swapping them would compile unnoticed.
    void TjPayCharge(const std::string& order, std::int32_t payStatus, std::int32_t replenish) {
        Platform().TjPayCharge(order, payStatus, replenish);
    }
    // Reaches the empty base method when the platform is TjAndroid.
    void LoginPost() { Platform().LoginPost(); }

    // {"level_id":"<id>"} through SetTjParameter.
    void SetTjLevelId(const std::string& levelId);
    // {"activities":<json>} through SetTjParameter, the JSON inserted as given.
    void SetTjActivityProgress(const std::string& json);
    // One text member per entry, in order; logs "SetTjArtifact = " + the text.
    void SetTjArtifact(const StringDictionary& entries);
};

}  // namespace Kp
