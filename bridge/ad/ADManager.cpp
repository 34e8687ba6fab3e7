/*
 * Opens and closes adverts through the platform object and brings the kit's later text messages
 * back to the callbacks waiting for them. OpenAd files callbacks under the position name; a
 * message handler then parses the answer, takes the entry out of its table and runs it. Results,
 * start notices and message adverts have separate tables, so one kind of answer does not use up
 * another's callback. Click and splash callbacks are single members that stay in place after a
 * message.
 */
#include "bridge/ad/ADManager.h"

#include "bridge/android/AnswerText.h"
#include "bridge/extend/Sound.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

namespace Kp {

namespace {

// Later registrations run after the earlier ones, all on the one answer.
template <class F>
void Chain(std::map<std::string, F>& table, const std::string& key, F callback) {
    auto it = table.find(key);
    // An entry that holds an empty callback is treated like a missing one, since calling it inside
    // the chain would fail.
    if (it == table.end() || !it->second) {
        table[key] = std::move(callback);
        return;
    }
    // The old callback is moved into the capture before the assignment replaces it. Registering A,
    // B and C builds ((A, B), C), which runs in that order. The arguments are passed on as
    // lvalues, not forwarded, so the first callback cannot use them up before the second sees
    // them.
    it->second = [first = std::move(it->second), second = std::move(callback)](auto&&... args) {
        first(args...);
        second(args...);
    };
}

// Takes the callback out before it runs, so a callback that opens the same position again
// registers for the next answer instead of being forgotten with this one.
template <class F>
F Take(std::map<std::string, F>& table, const std::string& key) {
    auto it = table.find(key);
    // Null stands for no registration, so callers test the result before calling it.
    if (it == table.end()) return nullptr;
    F f = std::move(it->second);
    table.erase(it);
    return f;
}

}  // namespace

// The handlers capture this, so the manager has to outlive their registration. The names are the
// ones messages arrive under and have to match the sender's exactly.
void ADManager::Awake() {
    RegisterMessageHandler("VideoCallBack", [this](const std::string& t) { VideoCallBack(t); });
    RegisterMessageHandler("AdStart", [this](const std::string& t) { AdStart(t); });
    RegisterMessageHandler("AdClicked", [this](const std::string& t) { AdClicked(t); });
    RegisterMessageHandler("MsgCallBack", [this](const std::string& t) { MsgCallBack(t); });
    RegisterMessageHandler("CoolSplashCallBack", [this](const std::string& t) { CoolSplashCallBack(t); });
}

void ADManager::init() { CreateInterfaceIfMissing<ADAndroid>(); }

void ADManager::OpenAd(const std::string& adName, ADCallback callBackFun, AdStartCallback adStartFun) {
    engine::Log::Info("ADManger OpenAd : " + adName);
    // The kit is asked for the banner too, but the banner goes out whatever it says.
    const bool ready = IsAdReady(adName);
    // The refusal is delivered at once, within this call, with a null parameter, so a callback
    // must not read its second argument on NotReady. Nothing is registered and the sound is not
    // touched.
    if (!ready && adName != kBanner) {
        if (callBackFun) callBackFun(ADResult::NotReady, nullptr);
        return;
    }
    // Sound is muted only when a result callback is given, because it is opened again in Answer,
    // which does nothing for a position without one.
    if (callBackFun) {
        if (!engine::AudioListener::Pause()) Extend::Sound::SoundMute();
        AddCallBackFun(adName, std::move(callBackFun));
    }
    if (adStartFun) AddPlayCallBackFun(adName, std::move(adStartFun));
    // Comes last so that the callbacks are already in their tables should the kit answer during
    // the call.
    Platform().OpenAd(adName);
}

bool ADManager::IsAdReady(const std::string& adName) { return Platform().IsAdReady(adName); }

void ADManager::CloseAd(const std::string& adName) {
    engine::Log::Info("ADManger CloseAd : " + adName);
    // The routine is stopped before its entry is erased, as the handle lives in the map. Callbacks
    // waiting on this position stay registered.
    if (auto it = ysEnumDics.find(adName); it != ysEnumDics.end()) {
        if (it->second.IsRunning()) StopRoutine(it->second);
        ysEnumDics.erase(it);
    }
    Platform().CloseAd(adName);
}

void ADManager::AddCallBackFun(const std::string& positionName, ADCallback callBackFun) {
    if (!callBackFun) {
        engine::Log::Error("AddCallBackFun callBackFun is null !");
        return;
    }
    Chain(callFunDt, positionName, std::move(callBackFun));
}

void ADManager::AddPlayCallBackFun(const std::string& positionName, AdStartCallback callBackFun) {
    if (!callBackFun) {
        engine::Log::Error("AddPlayCallBackFun callBackFun is null !");
        return;
    }
    Chain(callOnShowFunDt, positionName, std::move(callBackFun));
}

void ADManager::AddMsgCallBackFun(const std::string& positionName, ADCallback callBackFun) {
    if (!callBackFun) return;
    Chain(msgCallFunDt, positionName, std::move(callBackFun));
}

void ADManager::Answer(std::map<std::string, ADCallback>& table, const ADParam& param) {
    // No registration: the answer is someone else's, and the sound stays as it is.
    if (table.find(param.adName) == table.end()) return;
    // Taken out before the sound opens and the callback runs, so whatever the callback registers
    // or does with the sound comes last.
    ADCallback callback = Take(table, param.adName);
    Extend::Sound::SoundOpen();
    // The pointer refers to the caller's local answer and is valid only during the call; a
    // callback that needs the data later has to copy it.
    if (callback) callback(ADParam::ResultOf(param.adResult), &param);
}

void ADManager::VideoCallBack(const std::string& param) {
    engine::Log::Info("ADManager VideoCallBack param = " + param);
    const std::optional<ADParam> answer = ADParam::FromAnswer(param);
    if (!answer) return;  // the waiting callback keeps waiting
    Answer(callFunDt, *answer);
}

void ADManager::MsgCallBack(const std::string& param) {
    engine::Log::Info("ADManager MsgCallBack param = " + param);
    const std::optional<ADParam> answer = ADParam::FromAnswer(param, false);
    if (!answer) return;
    Answer(msgCallFunDt, *answer);
}

void ADManager::AdStart(const std::string& param) {
    engine::Log::Info("AdStart param = " + param);
    if (AnswerText::IsBlank(param)) return;
    // The first part is the success flag and the second the position name, which is the key the
    // callback was filed under.
    const std::vector<std::string> parts = AnswerText::Split(param, 2);
    if (parts.size() < 2) return;
    AdStartCallback callback = Take(callOnShowFunDt, parts[1]);
    // Only the exact text "true" counts as started; "True" or "1" reports false, and the callback
    // is used up either way.
    if (callback) callback(parts[0] == "true", parts[1]);
}

void ADManager::AdClicked(const std::string& positionName) {
    if (adClickFun) adClickFun(positionName);
}

void ADManager::CoolSplashCallBack(const std::string& param) {
    if (AnswerText::IsBlank(param) || !coolSplashCallBack) return;
    const std::vector<std::string> parts = AnswerText::Split(param, 2);
    const std::string& head = parts[0];
    const std::string info = parts.size() > 1 ? parts[1] : std::string();
    // Maps the head to a code: "0" and "Show" both give 0, but only "0" passes its info on.
    // "OpenFail" with a reason gives 5 and that reason. An unknown head is dropped without a call.
    if (head == "0") coolSplashCallBack(0, info);
    else if (head == "Show") coolSplashCallBack(0, "");
    else if (head == "1") coolSplashCallBack(1, info);
    else if (head == "2") coolSplashCallBack(2, info);
    else if (head == "Loading") coolSplashCallBack(3, "");
    else if (head == "OpenSuccess") coolSplashCallBack(4, "");
    else if (head == "OpenFail") coolSplashCallBack(5, info);
}

std::optional<std::string> ADManager::GetNativeData(const std::string& adName) {
    if (!IsAdReady(adName)) return std::nullopt;
    return Platform().GetNativeData(adName);
}

void ADManager::CloseMSGAD(const std::string& adName) {
    engine::Log::Info("ADManger CloseMSGAD : " + adName);
    Platform().CloseMSGAD(adName);
}

}  // namespace Kp
