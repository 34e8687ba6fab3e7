/*
 * Turns a position into the kit's text through the registered enumeration names.
 */
#include "bridge/ad/ADNAME.h"

namespace KPTOOL {

std::string PositionName(ADNAME name) { return engine::EnumToString(name); }

}  // namespace KPTOOL
