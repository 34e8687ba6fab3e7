#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/EventData.h"

namespace engine {

class Canvas;
class UIDrawList;
class World;

// The interface of a world as a whole: which canvases draw in which order, the layout pass,
// the draw list and pointer hit-testing. The world's texts (TextMesh) lie beneath everything;
// canvases in the world come next, then the screen's; each of the two sorts by sorting order
// (ties: created first below); inside a canvas, hierarchy order, later siblings on top. Hidden: inactive objects,
// disabled canvases (with everything under them) and disabled graphics. Canvas-group alpha
// multiplies down the tree (a group ignoring its parents starts afresh).
class UISystem {
public:
    // The canvases that sort on their own, bottom first.
    static std::vector<Canvas*> SortedCanvases(World& world);
    // Runs every layout group and content-size fitter of the visible canvases, parents first.
    // `sorted`, when given, receives the canvases the pass went through (SortedCanvases).
    static void UpdateLayout(World& world, std::vector<Canvas*>* sorted = nullptr);
    // The layout pass, then the whole interface as one draw list at the current screen size.
    static void BuildDrawList(World& world, UIDrawList& out);
    // The raycast targets under a screen point, topmost first: graphics with raycastTarget
    // set, on canvases with an enabled GraphicRaycaster, not under a canvas group that stops
    // raycasts, inside every mask above them.
    static void Raycast(World& world, Vector2 screenPoint, std::vector<RaycastResult>& out);
    // The same on canvases already sorted by a layout pass, for a hit test that follows the
    // pass with nothing else run in between: the pass changes rectangles only, never which
    // canvases show or how they sort, so sorting again would find the same list.
    static void Raycast(World& world, Vector2 screenPoint, std::vector<RaycastResult>& out,
                        const std::vector<Canvas*>& sortedByLayout);
    // Whether a canvas group, interactable flag included, lets the element be used.
    static bool GroupsAllowInteraction(const GameObject& object);
};

}  // namespace engine
