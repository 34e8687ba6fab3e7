#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIPage.h"
#include "game/hud/PanelSlide.h"
#include "game/hud/RewardedData.h"

// The window that offers a reward for a rewarded video, sliding up from the bottom with one
// content block per offer kind. Opened by the seagull and the sea parcel (and later the coffee
// point and the fishing offers). A failed or cancelled video grants nothing and leaves it open;
// the reward button takes no tap while its video is out, so a double tap cannot grant twice.
// In tutorial mode the button grants at once and nothing offers to close.
class UIRewardWindow final : public Brightwell::UIPage {
public:
    using Callback = std::function<void()>;

    static inline const engine::Vector2 DEFAULT_POSITION{0.0f, 407.0f};
    static inline const engine::Vector2 HIDE_POSITION{0.0f, -2000.0f};
    static constexpr float FADE_ALPHA = 0.75f;  // how far the dimmer darkens the port
    // The sea parcel's placement advert, and its lose line held back meanwhile (real time).
    static constexpr float PARCEL_ADVERT_DELAY = 1.25f;
    static constexpr float PARCEL_LOSE_DELAY = 1.5f;
    static constexpr const char* SUGGESTED_PLACEMENT_TYPE = "Default";

    // One offer kind's block and its optional texts.
    struct Content {
        engine::AssetRef<Brightwell::HarborFalcon::RewardedData> data;
        engine::Ref<engine::GameObject> contentObject;
        engine::Ref<engine::Text> rewardAmountText;
        engine::Ref<engine::Text> descriptionText;

        const Brightwell::HarborFalcon::RewardedData* Data() const { return data.Get(); }
        engine::GameObject* ContentObject() const { return contentObject.Get(); }
        engine::Text* RewardAmountText() const { return rewardAmountText.Get(); }
        engine::Text* DescriptionText() const { return descriptionText.Get(); }

        template <class V>
        void Fields(V& v) {
            v("data", data);
            v("contentObject", contentObject);
            v("rewardAmountText", rewardAmountText);
            v("descriptionText", descriptionText);
        }
    };

    // Authored.
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::RectTransform> panelRectTransform;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Text> loseText;
    engine::Ref<engine::GameObject> adButtonInfo;     // the video icon on the reward button
    engine::Ref<engine::GameObject> tutorButtonInfo;  // what the button says instead in tutorial mode
    engine::Ref<engine::GameObject> closeButtonObject;
    engine::Ref<engine::Button> closeBackButton;  // the full-screen one behind the panel
    engine::Ref<engine::Button> rewardButton;
    std::vector<Content> contents;

    // The page registry shows it; an open window only changes its block and texts. A kind
    // without a block is an authoring fault: logged, and nothing opens.
    void InitialiseAndActivate(RVType type, bool isTutor, std::int32_t moneyRewardAmount, Callback onClosedCallback,
                               Callback onRewardGrantedCallback, const std::vector<std::string>& descriptionParams);

    void GetRewardButton();
    void CloseButton();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Init() override {}
    void Show() override;
    void Hide() override;

    // The first block of that kind, or null.
    Content* GetContent(RVType type);

    RVType Type() const { return type; }
    bool IsTutor() const { return isTutor; }
    const Content* ActiveContent() const { return activeContent; }
    bool IsVideoRequested() const { return videoRequested; }

    template <class V>
    void Fields(V& v) {
        UIPage::Fields(v);
        v("fadeImage", fadeImage);
        v("panelRectTransform", panelRectTransform);
        v("titleText", titleText);
        v("buttonText", buttonText);
        v("loseText", loseText);
        v("adButtonInfo", adButtonInfo);
        v("tutorButtonInfo", tutorButtonInfo);
        v("closeButtonObject", closeButtonObject);
        v("closeBackButton", closeBackButton);
        v("rewardButton", rewardButton);
        v("contents", contents);
    }

private:
    void SetButtonsTakeTaps(bool on);
    void OnVideoAnswered(bool rewarded, std::uint32_t asked);
    void OnHidden();

    Callback onClosedCallback;
    Callback onRewardGrantedCallback;
    Content* activeContent = nullptr;
    bool isTutor = false;
    RVType type = RVType::Seagull;
    bool videoRequested = false;
    // Bumped on every opening and every hide: an answer or a delay meant for an earlier opening
    // does nothing to this one.
    std::uint32_t opening = 0;
    std::vector<int> clickIds;
    Brightwell::HarborFalcon::PanelSlide slide;
};

namespace Brightwell::HarborFalcon {
// The window and the offer record, for scene and data files.
void RegisterRewardWindowComponents();
}  // namespace Brightwell::HarborFalcon
