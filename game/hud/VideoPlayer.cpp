/*
 * Tracks playback as three flags: Play prepares first if needed, Stop keeps the picture, and
 * ReleaseTexture clears everything.
 */
#include "game/hud/VideoPlayer.h"

void VideoPlayer::Prepare() {
    isPrepared = true;
    hasTexture = true;
}

void VideoPlayer::Play() {
    if (!isPrepared) Prepare();
    isPlaying = true;
}

void VideoPlayer::Stop() { isPlaying = false; }

void VideoPlayer::ReleaseTexture() {
    isPlaying = false;
    isPrepared = false;
    hasTexture = false;
}
