// The platform implementations of this build's kit services, by the names the service
// managers ask for ("Kp." + tag + "Android"). A new service adds its line here.
#include "bridge/ad/ADBase.h"
#include "bridge/core/CoreAndroid.h"
#include "bridge/extend/ImplementationRegistry.h"
#include "bridge/pay/PayBase.h"
#include "bridge/social/SocialBase.h"
#include "bridge/tj/TjBase.h"
#include "bridge/tool/ToolBase.h"

namespace Kp::Extend {

void RegisterBuiltInImplementations() {
    ImplementationRegistry::Register("Kp.CoreAndroid", [] { return std::make_unique<CoreAndroid>(); });
    ImplementationRegistry::Register("Kp.ToolAndroid", [] { return std::make_unique<ToolAndroid>(); });
    ImplementationRegistry::Register("Kp.SocialAndroid", [] { return std::make_unique<SocialAndroid>(); });
    ImplementationRegistry::Register("Kp.TjAndroid", [] { return std::make_unique<TjAndroid>(); });
    ImplementationRegistry::Register("Kp.ADAndroid", [] { return std::make_unique<ADAndroid>(); });
    ImplementationRegistry::Register("Kp.PayAndroid", [] { return std::make_unique<PayAndroid>(); });
}

}  // namespace Kp::Extend
