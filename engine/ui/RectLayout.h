#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Affine2.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class RectTransform;

// Where one element is: its own rectangle (pivot at the origin, canvas units) and the map from
// that local space into the root canvas's space.
struct RectNode {
    Affine2 toCanvas;
    Rect rect;
};

// How a root canvas's space reaches the screen.
struct CanvasFrame {
    Canvas* canvas = nullptr;  // the root canvas; null for elements under no canvas (bare screen)
    bool worldSpace = false;
    float scaleFactor = 1.0f;
    Vector2 screenSize;
    Affine2 canvasToScreen;      // screen-space canvases
    Matrix4x4 canvasToWorld;     // world-space canvases: the canvas object's transform
    Matrix4x4 canvasToClip;      // world-space canvases: camera view-projection * canvasToWorld
    Camera* camera = nullptr;    // world-space canvases; null: cannot be seen
    float pixelsPerUnit = 1.0f;  // screen pixels per canvas unit (near the canvas's centre)
    // World-space canvases: hidden by what stands in front of them in the 3D scene (signs on
    // the ground); otherwise drawn over the scene (badges over people).
    bool depthTested = false;

    // Canvas units to screen pixels; false when the point cannot be seen (behind the camera).
    bool ToScreen(Vector2 canvasPoint, Vector2& out) const;
    // The same with the point's clip-space depth (-1 near, 1 far): kUIDepthOnTop unless the
    // frame is depth tested.
    bool ToScreen(Vector2 canvasPoint, Vector2& out, float& depth) const;
    // Screen pixels to the canvas plane; false when the pointer's ray misses it.
    bool ScreenToCanvas(Vector2 screenPoint, Vector2& out) const;
    // Canvas units to world (screen pixels at z 0 for screen-space canvases).
    Vector3 ToWorld(Vector2 canvasPoint) const;
};

// Rectangle layout from anchors, pivot, anchored position and size delta, through parents:
//   anchor corners = parent min + anchorMin/Max * parent size
//   size           = anchor span + sizeDelta
//   pivot position = anchorMin corner + span * pivot + anchoredPosition (parent's local space)
// then the object's local z rotation and x/y scale about the pivot. Objects without a rect
// transform inside a canvas pass their parent's rectangle on, moved by their local position.
class RectLayout {
public:
    // The frame of a root canvas (null: the bare screen, scale 1).
    static CanvasFrame MakeFrame(Canvas* root);
    // A plane in the world seen through `camera` (null: it cannot be seen), its units mapped
    // by `toWorld`: what a world-space canvas is drawn on.
    static CanvasFrame MakeWorldFrame(const Matrix4x4& toWorld, Camera* camera);
    static RectNode RootNode(const CanvasFrame& frame);
    static RectNode ChildNode(const RectNode& parent, const GameObject& child);
    // The same with the child's rect transform already found (null: it has none).
    static RectNode ChildNode(const RectNode& parent, const GameObject& child, const RectTransform* rect);
    // The topmost canvas above (or on) the object, or null.
    static Canvas* RootCanvasOf(const GameObject& object);
    // Walks up to the root canvas and back down; fills the frame when given.
    static RectNode Resolve(const GameObject& object, CanvasFrame* frame = nullptr);
    // The same in a frame already made for the object's root canvas (MakeFrame of RootCanvasOf).
    static RectNode ResolveIn(const CanvasFrame& frame, const GameObject& object);
    // The element's rectangle on screen as an axis-aligned box (empty when a corner cannot be
    // seen).
    static Rect ScreenBox(const CanvasFrame& frame, const RectNode& node);
};

}  // namespace engine
