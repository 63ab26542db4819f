// What the dojo's screens share: the dan text of a level, the season's title, the level shown as the entry
// text, the first-dan text or a number with its unit, the rank badges, the player's built-in picture and the
// labels in the dojo's two text colours.
#pragma once

#include <string>

#include "Engine/Base/Types.h"
#include "Util/TextLook.h"

class UiAnime;

namespace dojoparts {

constexpr const char* DATA_KEY = "ui_menu_dojo";
constexpr const char* SSBP_PATH = "ui/ui_menu_dojo.ssbp";
constexpr const char* CLOSE_BUTTON = "button_common:close2_1";
constexpr const char* PROFILE_BUTTON = "button_dummy_prof_icon";
constexpr int RANK_SHOWN_MAX = 999;
// The lists' and reward dialogs' text colour, and the certificates'.
inline const engine::Color3B LIST_COLOR{86, 70, 70};
inline const engine::Color3B PAPER_COLOR = text_look::INK;

// "%d段" of the level, "初段" for level 1.
std::string danText(int level);
// The season's title: the season number of the event, "1" for an event without a master.
std::string seasonText(const std::string& eventId);
std::string seasonText(const std::string& eventId, int offset);

// A middle-anchored label on the part, returned; none when the player lacks it.
engine::Label* addLabel(UiAnime* player, const std::string& part, const std::string& text, int size,
                        const engine::Color3B& color);

// A number on a part's digit player, in place of the one shown before; nothing when the part is missing.
void showNumber(UiAnime* player, const std::string& part, int value, bool centred, int type);

// The level on the parts "ui_dojo_txt_rank-entry" (below 1), "ui_dojo_txt_rank-first-jp" (1) or the number in
// "num_set_dojo_rank" (2 and above), with "ui_dojo_txt_unit" beside the last two.
void showLevel(UiAnime* player, int level);
// The same for a certificate, which always has a dan: level 1 and below show the first-dan text.
void showCertificateLevel(UiAnime* player, int level);

// The medal of ranks 1 to 3; any other rank shows its number, limited to 999, on the plain badge.
void showRankBadge(UiAnime* player, int rank);

// The built-in picture on the null part "usericon", over the layout's placeholder.
void showOwnPicture(UiAnime* player, int pictureId);

}  // namespace dojoparts
