/*
 * Gives the statistics service two layers: a base whose operations do nothing, and an Android
 * class that overrides some of them with kit calls. Callers hold the base type, so an event
 * without an override is dropped silently instead of failing. Supporting another event on the
 * device means adding an override in the Android class and its call in the source file.
 */
#pragma once

#include <cstdint>
#include <string>

#include "bridge/android/AndroidBridge.h"
#include "bridge/extend/PlatformBase.h"

namespace Kp {

// The statistics service's platform base: every event goes nowhere. Events are fire and
// forget; nothing answers them. A null attribute dictionary is sent as a null map.
class TjBase : public Extend::PlatformBase {
public:
    virtual void TJCustomEvent(const std::string&) {}
    virtual void TJCustomEvent(const std::string&, const std::string&) {}
    // A pointer, unlike a reference, lets the caller pass no dictionary at all. A literal nullptr
    // as second argument picks this overload, because a pointer conversion ranks above building a
    // string.
    virtual void TJCustomEvent(const std::string&, const StringDictionary*) {}
    virtual void TJEventValue(const std::string&, const StringDictionary*, std::int32_t) {}
    virtual void StartLevel(const std::string&) {}
    virtual void FinishLevel(const std::string&, const std::string&) {}
    virtual void FailLevel(const std::string&, const std::string&) {}
    virtual void TJPay(double, double, std::int32_t) {}
    virtual void TJPayAndBuy(double, const std::string&, std::int32_t, double, std::int32_t) {}
    virtual void onPageStart(const std::string&) {}
    virtual void onPageEnd(const std::string&) {}
    virtual void ChargeResult(const std::string&) {}
    // From here through TjSendTrackingEvent the Android class overrides nothing, so these events
    // end in the empty bodies on the device too.
    virtual void JqCallFunc(const std::string&, const std::string&, const std::string&, const std::string&) {}
    virtual void TjSendShowEvent(const std::string&, const std::string&) {}
    virtual void TjSendClickEvent(const std::string&, const std::string&) {}
    virtual void TjSendVideoShowEvent(const std::string&) {}
    virtual void TjSendLevelEvent(const std::string&, const std::string&) {}
    virtual void TjSendAccountEvent(const std::string&, const std::string&) {}
    virtual void TjSendShareEvent(const std::string&, const std::string&) {}
    virtual void TjSendTrackingEvent(const std::string&, const std::string&) {}
    // The nine-argument form and the one-argument form below are independent: neither calls the
    // other, and both stay empty on Android. An override of one would hide the other for calls
    // made through the derived type.
    virtual void TjPayPurchase(const std::string& /*order*/, std::int32_t /*payId*/, std::int32_t /*price*/,
                               const std::string& /*giftId*/, const std::string& /*giftType*/,
                               const std::string& /*levelId*/, const std::string& /*tokenType*/,
                               const std::string& /*userData*/, const std::string& /*payPush*/) {}
    virtual void TjPayPurchase(const std::string& /*json*/) {}
    // Of the payment operations named TjPay, this is the one that reaches the kit on Android.
    virtual void TjPayCharge(const std::string&, std::int32_t, std::int32_t) {}
    virtual void TjPayOnAccount(const std::string&) {}
    virtual void SetTjParameter(const std::string&) {}
    virtual void SetTjArtifact(const std::string&) {}
    virtual void LoginPost() {}
};

// On the device the events the kit records are kit calls; the rest stay empty there too.
class TjAndroid final : public TjBase {
public:
    // All three overloads are overridden together; leaving one out would hide it for calls made
    // directly on a TjAndroid.
    void TJCustomEvent(const std::string& event) override;
    void TJCustomEvent(const std::string& event, const std::string& label) override;
    void TJCustomEvent(const std::string& event, const StringDictionary* attributes) override;
    void TJEventValue(const std::string& event, const StringDictionary* attributes, std::int32_t duration) override;
    void StartLevel(const std::string& level) override;
    void FinishLevel(const std::string& level, const std::string& score) override;
    void FailLevel(const std::string& level, const std::string& score) override;
    void TJPay(double money, double coin, std::int32_t source) override;
    void TJPayAndBuy(double money, const std::string& item, std::int32_t number, double price,
                     std::int32_t source) override;
    void onPageStart(const std::string& page) override;
    void onPageEnd(const std::string& page) override;
    void ChargeResult(const std::string& tradeId) override;
    void SetTjParameter(const std::string& json) override;
    void SetTjArtifact(const std::string& json) override;
    // The override keyword makes the compiler reject a signature that drifts from the base, which
    // would otherwise become a new method that is never reached through TjBase.
    void TjPayCharge(const std::string& order, std::int32_t payStatus, std::int32_t replenish) override;
};

}  // namespace Kp
