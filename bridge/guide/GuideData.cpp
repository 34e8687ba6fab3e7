/*
 * Loads the guide texts into a map by type and tracks progress through them in the stored
 * preferences. Progress is kept twice: one integer for the step reached and one completed mark per
 * text. ShowableStep needs both to agree, and CompleteStep builds on it and then advances both.
 */
#include "bridge/guide/GuideData.h"

#include <memory>

#include "bridge/prefs/KpPlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/reflect/Assets.h"

namespace KPTOOL {

namespace {

struct GuideState {
    std::map<GuideType, TitleConfig> getGuideData;
    std::int32_t unlock = 0;
};

GuideState& S() {
    static GuideState s;
    return s;
}

const bool kStateRegistered =
    engine::ProcessState::Register("KPTOOL.GuideData", &GuideData::ResetForTests, engine::ProcessState::Services);

}  // namespace

std::string GuideTypeName(GuideType type) { return engine::EnumToString(type); }

std::string TitleConfig::ShownTitle() const {
    std::string out;
    out.reserve(guideTitle.size());
    for (size_t i = 0; i < guideTitle.size(); ++i) {
        const char c = guideTitle[i];
        // A backslash at the very end has no partner to read and is kept as it is.
        if (c != '\\' || i + 1 == guideTitle.size()) {
            out += c;
            continue;
        }
        // Advancing here consumes the pair as one, so two backslashes followed by n give a
        // backslash and the letter n, not a new line.
        switch (const char next = guideTitle[++i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            default:  // not an escape: both characters stay
                out += c;
                out += next;
        }
    }
    return out;
}

bool TitleConfig::GetLocalUnlock() const { return KpPlayerPrefs::GetInt(GuideTypeName(guideName), 0) == 1; }

void TitleConfig::SetLocalUnlock() const { KpPlayerPrefs::SetInt(GuideTypeName(guideName), 1); }

const std::map<GuideType, TitleConfig>& GuideData::GetGuideData() {
    GuideState& s = S();
    // An empty map counts as not loaded, so a missing or empty asset is tried again on the next
    // call.
    if (!s.getGuideData.empty()) return s.getGuideData;
    const std::shared_ptr<GuideConfig> config = engine::Assets::Load<GuideConfig>(GuideConfig::kPath);
    if (!config) return s.getGuideData;
    for (const TitleConfig& record : config->titleConfig) {
        // emplace leaves the record already there untouched, so the first one of a type wins.
        if (!s.getGuideData.emplace(record.guideName, record).second) {
            engine::Log::ErrorF("[Guide]: {} is authored twice in {}; the texts after it are not read",
                                GuideTypeName(record.guideName), GuideConfig::kPath);
            break;
        }
    }
    return s.getGuideData;
}

const TitleConfig* GuideData::Find(GuideType type) {
    const auto& map = GetGuideData();
    auto it = map.find(type);
    return it == map.end() ? nullptr : &it->second;
}

std::int32_t GuideData::GetUnlock() {
    // Read from the preferences on every call; the copy in the state is only written here.
    S().unlock = KpPlayerPrefs::GetInt(kStepKey, 0);
    return S().unlock;
}

void GuideData::SetUnlock(std::int32_t step) { KpPlayerPrefs::SetInt(kStepKey, step); }

const TitleConfig* GuideData::ShowableStep(std::int32_t step) {
    // Checked before the cast below, so only values that GuideType names reach Find. Completing
    // step 8 stores 9, which falls outside the range, and from then on no step is showable.
    if (step < 0 || step > static_cast<std::int32_t>(GuideType::LEVEL_Guide9)) return nullptr;
    if (GetUnlock() != step) return nullptr;
    const TitleConfig* text = Find(static_cast<GuideType>(step));
    if (!text || text->GetLocalUnlock()) return nullptr;
    return text;
}

bool GuideData::CompleteStep(std::int32_t step) {
    const TitleConfig* text = ShowableStep(step);
    if (!text) return false;
    // The text pointer stays good here: it points into the loaded map, which storing the step does
    // not touch.
    SetUnlock(step + 1);
    text->SetLocalUnlock();
    return true;
}

void GuideData::ResetForTests() { S() = GuideState{}; }

}  // namespace KPTOOL
