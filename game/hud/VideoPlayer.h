#pragma once

#include <string>

#include "engine/core/Component.h"

// A preview video that plays into its own picture. The desktop build decodes no video: the
// player keeps its prepared, playing and picture states so the offers drive it as on a phone,
// and its picture stays empty. Previews without a video are authored inactive and show their
// still picture instead.
class VideoPlayer final : public engine::Component {
public:
    std::string clip;  // the video, below the data folder
    bool isLooping = true;

    template <class V>
    void Fields(V& v) {
        v("clip", clip);
        v("isLooping", isLooping);
    }

    void Prepare();
    void Play();
    void Stop();
    // Gives the picture's memory back; the next Prepare makes it again.
    void ReleaseTexture();

    bool IsPrepared() const { return isPrepared; }
    bool IsPlaying() const { return isPlaying; }
    bool HasTexture() const { return hasTexture; }

private:
    bool isPrepared = false;
    bool isPlaying = false;
    bool hasTexture = false;
};
