/*
 * Resolves the configured meta items, starts them, and connects scene components to the unlock and
 * lock events. The item lists are rebuilt from the asset references on each call, leaving out
 * references that resolve to nothing. Both listeners hand their pair of events to the base's
 * `Listen`, which connects to the one chosen by `source`.
 */
#include "services/meta/gallery/MetaParams.h"

#include "engine/core/ProcessState.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"

namespace OrielGames::Internal::MetaSystems {

namespace {

const bool kStateRegistered = engine::ProcessState::Register("MetaParams", &MetaParams::ResetState);

}  // namespace

std::vector<MetaItem*> MetaParams::Items() const {
    std::vector<MetaItem*> out;
    for (const auto& ref : items)
        if (MetaItem* item = ref.Get()) out.push_back(item);
    return out;
}

std::vector<UnlockableAsset*> MetaParams::UnlockableAssets() const {
    std::vector<UnlockableAsset*> out;
    // The cast goes by the item's actual type, so items that cannot be unlocked drop out and the
    // rest keep their order.
    for (MetaItem* item : Items())
        if (auto* unlockable = dynamic_cast<UnlockableAsset*>(item)) out.push_back(unlockable);
    return out;
}

void MetaParams::Initialize() {
    (void)kStateRegistered;
    // Set before the loop, so an item's `Initialize` can already reach this object through
    // `Instance()`.
    instance_ = this;
    for (MetaItem* item : Items()) item->Initialize();
}

void GalleryUnlockableEventListener::OnEnable() {
    // Dropped ahead of the check, so no earlier connection stays when the reference gives nothing.
    connection_.Disconnect();
    if (GalleryParams* params = gallery.Get()) Listen(params->onItemUnlocked, params->onItemLocked);
}

void UnlockableAssetScriptableEventListener::OnEnable() {
    connection_.Disconnect();
    if (MetaParams* params = meta.Get()) Listen(params->onUnlockableAssetUnlocked, params->onUnlockableAssetLocked);
}

void PlayAnimationOnEnabled::OnEnable() {
    if (engine::Animator* a = animator.Get(); a && !state.empty()) a->Play(state);
}

void RegisterMetaParamsTypes() {
    engine::DataAssetRegistry::Register<MetaParams>("MetaParams");
    engine::ComponentRegistry::Register<GalleryUnlockableEventListener>("GalleryUnlockableEventListener");
    engine::ComponentRegistry::Register<UnlockableAssetScriptableEventListener>(
        "UnlockableAssetScriptableEventListener");
    engine::ComponentRegistry::Register<EnabledListener>("EnabledListener");
    engine::ComponentRegistry::Register<PlayAnimationOnEnabled>("PlayAnimationOnEnabled");
}

}  // namespace OrielGames::Internal::MetaSystems
