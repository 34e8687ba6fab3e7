/*
 * Draws a labelled rectangle for an advert position and keeps a reference to its root object in a
 * map keyed by the position's name. Open builds the objects when Find gives null, then places the
 * rectangle on first and repeated calls alike. Close destroys the root and drops its entry, so the
 * next Open builds afresh.
 */
#include "kits/android/NativeAdPlaceholders.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace kits {

namespace {

// Anchors on opposite corners with a zero size delta make the rectangle take its parent's size and
// follow it when that changes.
engine::RectTransform* FillParent(engine::GameObject* g) {
    auto* rect = g->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

}  // namespace

// An entry whose reference yields null counts as closed, just like a missing one.
engine::GameObject* NativeAdPlaceholders::Find(const std::string& position) const {
    auto it = shown_.find(position);
    return it == shown_.end() ? nullptr : it->second.Get();
}

bool NativeAdPlaceholders::IsOpen(const std::string& position) const { return Find(position) != nullptr; }

void NativeAdPlaceholders::Open(const std::string& position, int width, int height, int x, int y) {
    engine::World* world = engine::World::Current();
    if (!world) return;
    engine::GameObject* root = Find(position);
    if (!root) {
        // A canvas of its own without a scaler: its units are the screen's pixels.
        root = world->CreateGameObject(kObjectPrefix + position);
        // Keeps the rectangle through scene loads, so it stays until Close is called.
        world->DontDestroyOnLoad(root);
        FillParent(root);
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(kSortingOrder);
        engine::GameObject* box = world->CreateGameObject("Advert", root->GetTransform());
        auto* boxRect = box->AddComponent<engine::RectTransform>();
        // Anchors and pivot all sit in the top left corner, so the anchored position below is the
        // distance between the two top left corners.
        boxRect->SetAnchors({0, 1}, {0, 1});
        boxRect->SetPivot({0, 1});
        auto* image = box->AddComponent<engine::Image>();
        image->SetColor({0.93f, 0.93f, 0.9f, 0.96f});
        image->SetRaycastTarget(false);
        engine::GameObject* label = world->CreateGameObject("Label", box->GetTransform());
        FillParent(label);
        auto* text = label->AddComponent<engine::Text>();
        text->SetText("广告 (" + position + ")");
        text->SetFontSize(28);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->SetColor({0.45f, 0.45f, 0.45f, 1});
        text->SetRaycastTarget(false);
        shown_[position] = root;
    }
    // Looks the box up by the name given at creation; the two texts must stay equal or the
    // rectangle is never placed.
    if (engine::Transform* box = root->GetTransform()->Find("Advert"))
        if (auto* rect = box->GetGameObject()->GetComponent<engine::RectTransform>()) {
            // The game's y runs downward and the canvas's upward: x 10, y 200 becomes (10, -200),
            // 200 pixels below the top edge.
            rect->SetAnchoredPosition({static_cast<float>(x), -static_cast<float>(y)});
            rect->SetSizeDelta({static_cast<float>(width), static_cast<float>(height)});
        }
}

void NativeAdPlaceholders::Close(const std::string& position) {
    auto it = shown_.find(position);
    if (it == shown_.end()) return;
    if (engine::GameObject* g = it->second.Get())
        if (engine::World* world = engine::World::Current()) world->Destroy(g);
    // The entry goes even when there was no object or no world to destroy it in.
    shown_.erase(it);
}

}  // namespace kits
