#pragma once

#include "framework/init/InitModule.h"

namespace Brightwell {

// Adds the tween runner to the initialiser's object and sizes its three loops.
class TweenInitModule final : public InitModule {
public:
    TweenInitModule() { moduleName = "Tween"; }

    int tweensUpdateCount = 300;
    int tweensFixedUpdateCount = 30;
    int tweensLateUpdateCount = 0;
    bool enableSystemLogs = false;

    bool CreateComponent(Initialiser& initialiser) override;

    template <class V>
    void Fields(V& v) {
        InitModule::Fields(v);
        v("tweensUpdateCount", tweensUpdateCount);
        v("tweensFixedUpdateCount", tweensFixedUpdateCount);
        v("tweensLateUpdateCount", tweensLateUpdateCount);
        v("enableSystemLogs", enableSystemLogs);
    }
};

}  // namespace Brightwell
