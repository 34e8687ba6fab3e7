#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/EnumNames.h"

namespace KPTOOL {

// The kit's advert positions. The member's name, as text, is the position name the kit knows,
// so the names are the kit's own, case included; data may store a position by name or number.
enum class ADNAME : std::int32_t {
    banner = 0,
    load_msg = 1,
    exit_game = 2,
    game_fail = 3,
    level_fail = 4,
    level_win = 5,
    active_plaqueA = 6,
    game_win = 7,
    level_up_mfzs = 8,
    coin_mfzs = 9,
    level_win_mfzs = 10,
    fast_mfzs = 11,
    level_fail_mfzs = 12,
    add_energy_mfzs = 13,
    double_mfzs = 14,
    upgrade_dj_mfzs = 15,
    shop_mfzs = 16,
    skin_mfzs = 17,
    box_mfzs = 18,
    mission_mfzs = 19,
    pass_mfzs = 20,
    gift_mfzs = 21,
    home_mfzs = 22,
    sign_mfzs = 23,
    NONE = 24,
};

// The position name sent to the kit ("coin_mfzs"); a value outside the enumeration gives its
// number as text.
std::string PositionName(ADNAME name);

}  // namespace KPTOOL

#define KP_ADNAME_(m) \
    { KPTOOL::ADNAME::m, #m }
ENGINE_ENUM_NAMES(KPTOOL::ADNAME, KP_ADNAME_(banner), KP_ADNAME_(load_msg), KP_ADNAME_(exit_game),
                  KP_ADNAME_(game_fail), KP_ADNAME_(level_fail), KP_ADNAME_(level_win), KP_ADNAME_(active_plaqueA),
                  KP_ADNAME_(game_win), KP_ADNAME_(level_up_mfzs), KP_ADNAME_(coin_mfzs), KP_ADNAME_(level_win_mfzs),
                  KP_ADNAME_(fast_mfzs), KP_ADNAME_(level_fail_mfzs), KP_ADNAME_(add_energy_mfzs),
                  KP_ADNAME_(double_mfzs), KP_ADNAME_(upgrade_dj_mfzs), KP_ADNAME_(shop_mfzs), KP_ADNAME_(skin_mfzs),
                  KP_ADNAME_(box_mfzs), KP_ADNAME_(mission_mfzs), KP_ADNAME_(pass_mfzs), KP_ADNAME_(gift_mfzs),
                  KP_ADNAME_(home_mfzs), KP_ADNAME_(sign_mfzs), KP_ADNAME_(NONE))
#undef KP_ADNAME_
