#pragma once

// The hosts other than Android phones. This build runs the game on Android only (the desktop
// plays against the Android kit's stand-in), so these stay empty and are never selected; they
// mark where a port to another host would plug in.
#include "bridge/ad/ADBase.h"
#include "bridge/cash/CashManager.h"
#include "bridge/cash/HbGroupManager.h"
#include "bridge/cash/InviteManager.h"
#include "bridge/cash/NetCashManager.h"
#include "bridge/cash/PvpManager.h"
#include "bridge/core/CoreBase.h"
#include "bridge/pay/PayBase.h"
#include "bridge/social/SocialBase.h"
#include "bridge/tj/TjBase.h"
#include "bridge/tool/ToolBase.h"

namespace Kp {

// The host bridges of the other platforms.
class IosBridge {
public:
    IosBridge() = default;
};
class MiniGameBridge {
public:
    MiniGameBridge() = default;
};
class AssemblyCreate {
public:
    AssemblyCreate() = default;
};

// Each service's variant for a web or desktop host: the platform base's defaults.
class CoreWeb final : public CoreBase {};
class TjWeb final : public TjBase {};
class SocialPc final : public SocialBase {};
class ADWeb final : public ADBase {};
class PayWeb final : public PayBase {};
class ToolWeb final : public ToolBase {};
class CashWeb final : public CashBase {};
class HbGroupWeb final : public HbGroupBase {};
class InviteWeb final : public InviteBase {};
class NetCashWeb final : public NetCashBase {};
class PvpWeb final : public PvpBase {};

}  // namespace Kp
