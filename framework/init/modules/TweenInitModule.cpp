/*
 * Adds the tween runner and passes its counts in update, fixed-update, late-update order; they are
 * all ints, so a swap would still compile.
 */
#include "framework/init/modules/TweenInitModule.h"

#include "framework/init/Initialiser.h"
#include "framework/tween/Tween.h"

namespace Brightwell {

bool TweenInitModule::CreateComponent(Initialiser& initialiser) {
    Tween* tween = initialiser.GetGameObject()->AddComponent<Tween>();
    tween->Init(tweensUpdateCount, tweensFixedUpdateCount, tweensLateUpdateCount, enableSystemLogs);
    return true;
}

}  // namespace Brightwell
