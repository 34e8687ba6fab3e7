#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/tween/TweenCase.h"
#include "framework/ui/UIPage.h"

namespace Brightwell::HarborFalcon {

// The settings window: the graphics switch (one tier down or up), the sound and vibration
// switches (kept in the stored preferences), the customer-service line, and the kit's user
// agreement, privacy policy, more-games page and account deletion. The bottom native advert
// shows while it is open. Opened through the page registry (UIController::ShowPage).
class SettingsPanelUI final : public UIPage {
public:
    using ChangeSettingsCallback = std::function<bool()>;

    struct SwitchData {
        std::string name;  // the tier's name on the switch
        engine::Vector2 anchoredPos;
        engine::Vector2 sizeDelta;  // not read

        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("anchoredPos", anchoredPos);
            v("sizeDelta", sizeDelta);
        }
    };

    static constexpr float FADE_ALPHA = 0.75f;

    // Authored.
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::RectTransform> panelRectTransform;
    engine::Ref<engine::RectTransform> switchRect;
    std::vector<SwitchData> switchPositions;  // one per tier
    engine::Ref<engine::Text> graphicsText;
    engine::Ref<engine::Text> emailText;
    engine::Ref<engine::Button> yongHuBut;      // user agreement
    engine::Ref<engine::Button> yingSiBut;      // privacy policy
    engine::Ref<engine::Button> gdjcBut;        // more games
    engine::Ref<engine::Button> removeDataBut;  // account deletion
    engine::Ref<engine::Button> lowerBut;
    engine::Ref<engine::Button> raiseBut;
    engine::Ref<engine::Button> closeBut;
    engine::Ref<engine::Button> soundBut;
    engine::Ref<engine::Button> vibrationBut;
    engine::Ref<engine::Text> soundText;
    engine::Ref<engine::Text> vibrationText;
    std::string onText = "开";
    std::string offText = "关";

    void OnDestroy() override;

    // The graphics tiers' two steps; the page registry's Init takes them from the game scene's
    // settings controller.
    void Init(ChangeSettingsCallback lower, ChangeSettingsCallback raise);
    void Init() override;
    void Show() override;
    void Hide() override;

    void YongHu();
    void YingSi();
    void More();
    void RemoveData();
    void LowerSettings();
    void RaiseSettings();
    void CloseButton();
    void RestorePurchasesButton();
    void SoundButton();
    void VibrationButton();
    void ChangeGraphicsSettingsUI();

    // How many handlers Show left on the four link buttons (one each while open, none closed).
    int LinkHandlerCount() const;

    template <class V>
    void Fields(V& v) {
        UIPage::Fields(v);
        v("fadeImage", fadeImage);
        v("panelRectTransform", panelRectTransform);
        v("switchRect", switchRect);
        v("switchPositions", switchPositions);
        v("graphicsText", graphicsText);
        v("emailText", emailText);
        v("yongHuBut", yongHuBut);
        v("yingSiBut", yingSiBut);
        v("gdjcBut", gdjcBut);
        v("removeDataBut", removeDataBut);
        v("lowerBut", lowerBut);
        v("raiseBut", raiseBut);
        v("closeBut", closeBut);
        v("soundBut", soundBut);
        v("vibrationBut", vibrationBut);
        v("soundText", soundText);
        v("vibrationText", vibrationText);
        v("onText", onText);
        v("offText", offText);
    }

private:
    struct Handler {
        engine::Button* button = nullptr;
        int id = 0;
    };
    const SwitchData* CurrentSwitch() const;
    void Listen(std::vector<Handler>& into, engine::Ref<engine::Button>& button, void (SettingsPanelUI::*handler)());
    static void Forget(std::vector<Handler>& handlers);
    void ShowSwitches();
    void ListenToFixedButtons();
    void KillTweens();

    ChangeSettingsCallback lowerSettings;
    ChangeSettingsCallback raiseSettings;
    std::vector<Handler> linkHandlers;   // added by Show, removed by Hide
    std::vector<Handler> fixedHandlers;  // for the page's lifetime
    std::shared_ptr<TweenCase> switchCase;
    std::shared_ptr<TweenCase> nameCase;
    std::shared_ptr<TweenCase> fadeCase;
    std::shared_ptr<TweenCase> panelCase;
};

void RegisterSettingsPageComponents();

}  // namespace Brightwell::HarborFalcon
