/*
 * Shows a guide text in the banner and runs the step protocol around it: GuideSteps asks GuideData
 * whether a step may show or complete, and drives the banner through KpUIManager.
 */
#include "bridge/panels/GuidePanel.h"

#include "bridge/panels/KpUIManager.h"
#include "engine/core/Log.h"

namespace KPTOOL {

void GuidePanel::Show(const std::any& data) {
    UIBase::Show(data);
    // Empty or differently typed data yields a null pointer here, not an exception, and falls back
    // to the defaults.
    if (const auto* d = std::any_cast<GuidePanelType>(&data)) shown = *d;
    else shown = GuidePanelType{};
    if (GuideContentTop) GuideContentTop->SetActive(shown.anchors == UIAnchors::Top);
    if (GuideContentTopRight) GuideContentTopRight->SetActive(shown.anchors == UIAnchors::TopRight);
    const TitleConfig* text = GuideData::Find(shown.guideType);
    if (!text) {
        engine::Log::ErrorF("[Guide]: {} has no text in {}", GuideTypeName(shown.guideType), GuideConfig::kPath);
        return;
    }
    const std::string title = text->ShownTitle();
    for (const engine::Ref<engine::Text>& field : titleText)
        if (field) field->SetText(title);
}

const TitleConfig* GuideSteps::Show(std::int32_t step, UIAnchors anchors, bool withBanner) {
    const TitleConfig* text = GuideData::ShowableStep(step);
    if (!text) return nullptr;
    if (withBanner)
        if (KpUIManager* manager = KpUIManager::Inst())
            manager->Show<GuidePanel>(GuidePanelType{text->GetTypeName(), anchors});
    // Returned even when no banner was drawn, so the caller can still use the text.
    return text;
}

bool GuideSteps::Complete(std::int32_t step) {
    // A refused step leaves the banner up, since it may belong to another step.
    if (!GuideData::CompleteStep(step)) return false;
    if (KpUIManager* manager = KpUIManager::Inst()) manager->Hide<GuidePanel>();
    return true;
}

}  // namespace KPTOOL
