#pragma once

#include "engine/core/Component.h"

namespace engine {

// Changes how the NavMeshSources on its object (and, with applyToChildren, below it) enter the
// build: another area, or left out. The nearest enabled modifier up the hierarchy decides. Like
// the sources themselves, a change here shows in the next build.
class NavMeshModifier : public Component {
public:
    bool overrideArea = false;
    int area = 0;
    bool ignoreFromBuild = false;
    bool applyToChildren = true;

    template <class V>
    void Fields(V& v) {
        v("overrideArea", overrideArea);
        v("area", area);
        v("ignoreFromBuild", ignoreFromBuild);
        v("applyToChildren", applyToChildren);
    }
};

}  // namespace engine
