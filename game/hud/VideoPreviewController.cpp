/*
 * Keeps a static table from name hash to preview case, so screens can find a preview without
 * holding the controller. Initialise fills it, and OnDestroy removes this controller's entries.
 * The cases pass show, hide and release calls on to their video player.
 */
#include "game/hud/VideoPreviewController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "framework/save/StringHash.h"

std::unordered_map<std::int32_t, VideoPreviewCase*> VideoPreviewController::previwsLink;

void VideoPreviewCase::Activate() {
    if (VideoPlayer* player = Player()) {
        player->GetGameObject()->SetActive(true);
        player->Play();
    }
}

void VideoPreviewCase::Disable() {
    if (VideoPlayer* player = Player()) player->GetGameObject()->SetActive(false);
}

void VideoPreviewCase::DisposeTexture() {
    if (VideoPlayer* player = Player()) player->ReleaseTexture();
}

void VideoPreviewController::Initialise() {
    // The table stores pointers into this vector, so it must not grow or be reordered after
    // registration.
    for (VideoPreviewCase& preview : previews) {
        if (VideoPlayer* player = preview.IsActive() ? preview.GetVideoPlayer() : nullptr) {
            player->Prepare();
            preview.Disable();
        }
        // The table compares hashes alone, so two different names with the same hash also count as
        // a duplicate.
        const std::int32_t hash = GetHash(preview.Name());
        // Two previews of one name would make the later one unreachable: said, and the first kept.
        if (!previwsLink.emplace(hash, &preview).second)
            engine::Log::ErrorF("[Video Previws]: Preview with name {} is registered twice!", preview.Name());
    }
    isInitialised = true;
    engine::Log::Info("[Video Previews]: Initialised");
}

void VideoPreviewController::OnDestroy() {
    // The cases live in this component: nothing may reach them once it is gone.
    for (VideoPreviewCase& preview : previews) {
        auto it = previwsLink.find(GetHash(preview.Name()));
        // The pointer is compared because a rejected duplicate shares its hash with the case that
        // was kept, which may belong to another controller.
        if (it != previwsLink.end() && it->second == &preview) previwsLink.erase(it);
    }
}

VideoPreviewCase* VideoPreviewController::GetPreview(const std::string& previewName) {
    auto it = previwsLink.find(GetHash(previewName));
    if (it != previwsLink.end()) return it->second;
    engine::Log::ErrorF("[Video Previws]: Preview with name {} is missing!", previewName);
    return nullptr;
}

VideoPreviewCase* VideoPreviewController::GetPreview(std::int32_t previewHash) {
    auto it = previwsLink.find(previewHash);
    if (it != previwsLink.end()) return it->second;
    engine::Log::ErrorF("[Video Previws]: Preview with hash {} is missing!", previewHash);
    return nullptr;
}

std::int32_t VideoPreviewController::GetHash(const std::string& name) { return Brightwell::GetLegacyHash(name); }

void VideoPreviewController::ResetState() { previwsLink.clear(); }

namespace {
// Initialising this constant registers the reset during static initialisation, with no explicit
// call needed.
const bool kStateRegistered =
    engine::ProcessState::Register("VideoPreviewController", &VideoPreviewController::ResetState);
}  // namespace
