#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/chestroom/ChestUIBehaviour.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell {

// A bonus room of closed chests and three keys: each key opens one chest, which holds coins or
// the main prize; once the keys are spent the player may take extra keys once, then the room
// closes. No game flow opens it; the developer entry (OpenChestRoomDev, on the K key at the
// desk) opens it with 20 coins. What the chests hold is not paid out: nothing takes the coins
// or the prize yet.
class ChestRoomController final : public engine::Component {
public:
    // Stored as 1 once the main prize has been won.
    static constexpr const char* WAS_CHEST_ROOM_LAUNCHED = "chestRoomMainPrizeWon";
    static constexpr int MAX_KEYS = 3;
    static constexpr float EXTRA_KEYS_CLOSE_BUTTON_DELAY = 2.0f;
    static constexpr float CLOSE_DELAY = 2.5f;

    // Authored settings.
    float mainPrizeChance = 0.1f;
    std::vector<std::int32_t> coinsRewardsList;
    std::int32_t extraKeysAmount = 1;
    bool firstLaunchMainPrizeWinGuarantee = true;
    float keyScaleTime = 1.0f;
    engine::Vector3 maxKeyScale{1.25f, 1.25f, 1.25f};

    // Authored references.
    engine::Ref<engine::GameObject> canvasObject;
    engine::Ref<engine::Image> mainPrizeImage;
    engine::Ref<engine::Text> coinsText;
    std::vector<engine::Ref<ChestUIBehaviour>> chestsBehavioursArray;
    engine::Ref<engine::Image> leftKeyImage;
    engine::Ref<engine::Image> middleKeyImage;
    engine::Ref<engine::Image> rightKeyImage;
    std::string keySprite;
    std::string keyUncollectedSprite;
    engine::Ref<engine::Button> extraKeysButton;
    engine::Ref<engine::GameObject> closeChestRoomButtonObject;

    static ChestRoomController* Instance();
    static void ResetState();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void OpenChestRoom(std::int32_t currentCoins, const std::string& mainPrizePicture);
    static void OnChestClick(ChestUIBehaviour* chest);
    static void GetExtraKeys();
    static void AddExtraKeys(std::int32_t amount);
    // Only once every key is spent.
    static void CloseChestRoom();
    static void OpenChestRoomDev();
    // Nine amounts of 25 x r + 1, r from 1 to 15.
    static void InitCoinsReward();

    static bool IsChestRoomOpened();
    static std::int32_t KeysLeft();
    static std::int32_t CoinsAmount();
    static bool ExtraKeysUsed();
    static bool IsTopPrizeOwned();
    static bool WasLaunched();

    // Read-only views of the authored fields.
    static float MainPrizeChance();
    static const std::vector<std::int32_t>& CoinsRewardsList();
    static std::int32_t ExtraKeysAmount();
    static bool FirstLaunchMainPrizeWinGuarantee();
    static float KeyScaleTime();
    static engine::Vector3 MaxKeyScale();
    static engine::GameObject* CanvasObject();
    static engine::Image* MainPrizeImage();
    static engine::Text* CoinsText();
    static const std::vector<engine::Ref<ChestUIBehaviour>>& ChestsBehavioursArray();
    static engine::Image* LeftKeyImage();
    static engine::Image* MiddleKeyImage();
    static engine::Image* RightKeyImage();
    static const std::string& KeySprite();
    static const std::string& KeyUncollectedSprite();
    static engine::Button* ExtraKeysButton();
    static engine::GameObject* CloseChestRoomButtonObject();

    template <class V>
    void Fields(V& v) {
        v("mainPrizeChance", mainPrizeChance);
        v("coinsRewardsList", coinsRewardsList);
        v("extraKeysAmount", extraKeysAmount);
        v("firstLaunchMainPrizeWinGuarantee", firstLaunchMainPrizeWinGuarantee);
        v("keyScaleTime", keyScaleTime);
        v("maxKeyScale", maxKeyScale);
        v("canvasObject", canvasObject);
        v("mainPrizeImage", mainPrizeImage);
        v("coinsText", coinsText);
        v("chestsBehavioursArray", chestsBehavioursArray);
        v("leftKeyImage", leftKeyImage);
        v("middleKeyImage", middleKeyImage);
        v("rightKeyImage", rightKeyImage);
        v("keySprite", keySprite);
        v("keyUncollectedSprite", keyUncollectedSprite);
        v("extraKeysButton", extraKeysButton);
        v("closeChestRoomButtonObject", closeChestRoomButtonObject);
    }

private:
    engine::Image* ActiveKey() const;
    void RunKeyScaleAnimation(engine::Image* image);
    void KillKeyPulse();
    void ShowKeys(std::int32_t count);
    void SetCoinsText() const;
    void OpenChest(ChestUIBehaviour& chest);

    std::string mainPrizePicture;
    int extraKeysClickId = 0;
    int closeClickId = 0;
};

void RegisterChestRoomComponents();

}  // namespace Brightwell
