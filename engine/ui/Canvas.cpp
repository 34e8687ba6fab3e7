/*
 * Settles what a canvas takes from its surroundings: the scale factor comes from the scaler on the
 * topmost canvas, the camera from its own reference or else the main camera, and enabling or
 * disabling updates the shared list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/EnabledSet.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace engine {

Camera* Canvas::WorldCamera() const {
    if (Camera* c = worldCamera_.Get()) return c;
    return Camera::Main();
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    const Transform* t = GetTransform();
    // Climbs to the very top without stopping at the first canvas found, so the last match is the
    // root.
    for (const Transform* p = t ? t->Parent() : nullptr; p; p = p->Parent())
        if (Canvas* c = p->GetGameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::ScaleFactor() const { return RootCanvas()->ScaleFactorAsRoot(); }

float Canvas::ScaleFactorAsRoot() const {
    if (IsWorldSpace()) return 1.0f;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    // A disabled scaler counts as none.
    if (!scaler || !scaler->Enabled()) return 1.0f;
    return scaler->ComputeScaleFactor(Screen::Size(), Screen::Dpi());
}

const std::vector<Canvas*>& Canvas::EnabledCanvases() { return EnabledSet<Canvas>::Items(); }
void Canvas::OnEnable() { EnabledSet<Canvas>::Add(this); }
void Canvas::OnDisable() { EnabledSet<Canvas>::Remove(this); }

}  // namespace engine
