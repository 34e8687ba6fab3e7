// The platform implementations of this build's kit services, by the names the service
// managers ask for ("Kp." + tag + "Android"). A new service adds its line here.
#include "bridge/ad/ADBase.h"
#include "bridge/cash/CashManager.h"
#include "bridge/cash/HbGroupManager.h"
#include "bridge/cash/InviteManager.h"
#include "bridge/cash/NetCashManager.h"
#include "bridge/cash/PvpManager.h"
#include "bridge/core/CoreAndroid.h"
#include "bridge/extend/ImplementationRegistry.h"
#include "bridge/pay/PayBase.h"
#include "bridge/social/SocialBase.h"
#include "bridge/tj/TjBase.h"
#include "bridge/tool/ToolBase.h"

namespace Kp::Extend {

// Nothing registers itself: the names are known only after this function has been called, so it
// has to run before a manager looks one up. Each lambda captures nothing and builds a new object
// whenever it is called, handing ownership to the caller. The compiler cannot check a name against
// the class beside it, so the two have to be kept in step by hand.
void RegisterBuiltInImplementations() {
    ImplementationRegistry::Register("Kp.CoreAndroid", [] { return std::make_unique<CoreAndroid>(); });
    ImplementationRegistry::Register("Kp.ToolAndroid", [] { return std::make_unique<ToolAndroid>(); });
    ImplementationRegistry::Register("Kp.SocialAndroid", [] { return std::make_unique<SocialAndroid>(); });
    ImplementationRegistry::Register("Kp.TjAndroid", [] { return std::make_unique<TjAndroid>(); });
    // The advert service's tag is "AD", both letters upper case, which gives "Kp." + "AD" +
    // "Android" = "Kp.ADAndroid".
    ImplementationRegistry::Register("Kp.ADAndroid", [] { return std::make_unique<ADAndroid>(); });
    ImplementationRegistry::Register("Kp.PayAndroid", [] { return std::make_unique<PayAndroid>(); });
    ImplementationRegistry::Register("Kp.CashAndroid", [] { return std::make_unique<CashAndroid>(); });
    ImplementationRegistry::Register("Kp.HbGroupAndroid", [] { return std::make_unique<HbGroupAndroid>(); });
    ImplementationRegistry::Register("Kp.InviteAndroid", [] { return std::make_unique<InviteAndroid>(); });
    ImplementationRegistry::Register("Kp.NetCashAndroid", [] { return std::make_unique<NetCashAndroid>(); });
    ImplementationRegistry::Register("Kp.PvpAndroid", [] { return std::make_unique<PvpAndroid>(); });
}

}  // namespace Kp::Extend
