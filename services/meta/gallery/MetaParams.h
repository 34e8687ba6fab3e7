#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"
#include "framework/core/Event.h"
#include "services/meta/gallery/GalleryItems.h"
#include "services/meta/gallery/GalleryParams.h"

namespace OrielGames::Internal::MetaSystems {

// Every meta item of the game, and the events of any unlockable one changing state.
class MetaParams final : public engine::DataAsset {
public:
    static constexpr const char* kResourcePath = "MetaSystems/Meta Params.json";

    std::vector<engine::AssetRef<MetaItem>> items;

    Brightwell::Event<UnlockableAsset*> onUnlockableAssetUnlocked;
    Brightwell::Event<UnlockableAsset*> onUnlockableAssetLocked;

    template <class V>
    void Fields(V& v) {
        v("items", items);
    }

    static MetaParams* Instance() { return instance_; }
    std::vector<MetaItem*> Items() const;
    std::vector<UnlockableAsset*> UnlockableAssets() const;

    // Becomes the instance and starts every item in order.
    void Initialize();

    static void ResetState() { instance_ = nullptr; }

private:
    static inline MetaParams* instance_ = nullptr;
};

// Which item event a listener passes on.
enum class ItemEventSource : std::int32_t { Unlocked = 0, Locked = 1 };

// Passes one item event on to `response` while its object is on.
template <class Item>
class ItemEventListener : public engine::Component {
public:
    ItemEventSource source = ItemEventSource::Unlocked;
    Brightwell::Event<Item*> response;

    void OnDisable() override { connection_.Disconnect(); }

protected:
    void Listen(Brightwell::Event<Item*>& unlocked, Brightwell::Event<Item*>& locked) {
        engine::Ref<engine::Component> self(this);
        connection_ = (source == ItemEventSource::Unlocked ? unlocked : locked).Connect([self, this](Item* item) {
            if (self.Get()) response.Raise(item);
        });
    }
    Brightwell::Connection connection_;
};

// The gallery configuration's item events.
class GalleryUnlockableEventListener final : public ItemEventListener<GalleryUnlockableAsset> {
public:
    engine::AssetRef<GalleryParams> gallery;

    template <class V>
    void Fields(V& v) {
        v("gallery", gallery);
        v("source", source);
    }

    void OnEnable() override;
};

// The meta configuration's item events.
class UnlockableAssetScriptableEventListener final : public ItemEventListener<UnlockableAsset> {
public:
    engine::AssetRef<MetaParams> meta;

    template <class V>
    void Fields(V& v) {
        v("meta", meta);
        v("source", source);
    }

    void OnEnable() override;
};

// Tells when its object is switched on and off.
class EnabledListener final : public engine::Component {
public:
    Brightwell::Event<> onEnable;
    Brightwell::Event<> onDisable;

    template <class V>
    void Fields(V&) {}

    void OnEnable() override { onEnable.Raise(); }
    void OnDisable() override { onDisable.Raise(); }
};

// Plays `state` on `animator` each time its object is switched on.
class PlayAnimationOnEnabled final : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    std::string state;

    template <class V>
    void Fields(V& v) {
        v("animator", animator);
        v("state", state);
    }

    void OnEnable() override;
};

void RegisterMetaParamsTypes();

}  // namespace OrielGames::Internal::MetaSystems

ENGINE_ENUM_NAMES(OrielGames::Internal::MetaSystems::ItemEventSource,
                  {OrielGames::Internal::MetaSystems::ItemEventSource::Unlocked, "Unlocked"},
                  {OrielGames::Internal::MetaSystems::ItemEventSource::Locked, "Locked"})
