#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/hud/VideoPlayer.h"

// One named preview of an offer: a video playing into a picture, or, when it has no video
// (isActive off), only its still sprite, which the screens show instead.
class VideoPreviewCase {
public:
    std::string name;
    bool isActive = true;
    engine::Ref<VideoPlayer> videoPlayer;
    std::string sprite;

    const std::string& Name() const { return name; }
    bool IsActive() const { return isActive; }
    VideoPlayer* GetVideoPlayer() const { return videoPlayer.Get(); }
    const std::string& Sprite() const { return sprite; }

    // Shows the player's object and plays the video.
    void Activate();
    // Hides the player's object.
    void Disable();
    void DisposeTexture();

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("isActive", isActive);
        v("videoPlayer", videoPlayer);
        v("sprite", sprite);
    }

private:
    // An inactive case, or an active one whose player is missing, ignores every call.
    VideoPlayer* Player() const { return isActive ? videoPlayer.Get() : nullptr; }
};

// The previews shown on the offers (the seagull, the shop's pirate and hoverboard), found by
// the hash of their name.
class VideoPreviewController final : public engine::Component {
public:
    std::vector<VideoPreviewCase> previews;

    template <class V>
    void Fields(V& v) {
        v("previews", previews);
    }

    // Once, from the game controller's start-up: each video prepared and hidden, each case
    // registered under its name's hash.
    void Initialise();
    void OnDestroy() override;

    bool IsInitialised() const { return isInitialised; }

    // None, with an error, when nothing is registered under the name or hash.
    static VideoPreviewCase* GetPreview(const std::string& previewName);
    static VideoPreviewCase* GetPreview(std::int32_t previewHash);
    static std::int32_t GetHash(const std::string& name);

    static void ResetState();

private:
    bool isInitialised = false;
    static std::unordered_map<std::int32_t, VideoPreviewCase*> previwsLink;
};
