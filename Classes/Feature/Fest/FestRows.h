// The fest's player rows, as the term rankings, the term results, the point ranking and the rank-up show them:
// picture, name, title and partner pieces from the fest profile, the rank badge and the score. A row whose
// player came without a profile shows an empty name, no title and no pieces.
#pragma once

#include <string>
#include <vector>

#include "Engine/Base/Types.h"

class BaseWnd;
class FestRankingData;
class FriendData;
class UiAnime;

namespace festrows {

constexpr float CELL_WIDTH = 580;
constexpr float CELL_HEIGHT = 120;
constexpr int RANK_SHOWN_MAX = 999;
constexpr int NAME_FONT_SIZE = 22;
constexpr const char* PROFILE_BUTTON = "button_dummy_prof_icon";
constexpr const char* OWN_ICON = "set_usericon:usericon_1";
constexpr const char* OTHER_ICON = "set_usericon:usericon_2";

// A row's one button, over its picture.
void addProfileButton(std::vector<std::string>& names);
// The own row's look for the local player, the plain one for anyone else.
std::string rowMotion(const std::string& playerId);
// The player's built-in picture on the icon part ("set_usericon:usericon_1" for the local player, "_2" for
// anyone else unless a part is named).
void showPicture(UiAnime* row, const FriendData* player, const std::string& part = std::string());
void showName(UiAnime* row, const std::string& name, const engine::Vec2& anchor, int fontSize);
// The rank's badge: a medal for 1 to 3, the ribbon of its range with the number below them, the dash for 0.
void showRank(UiAnime* badge, int rank);
void showPlayer(UiAnime* row, const FriendData* player);
// The badge of min(rank, 999) and the score.
void showRankAndScore(UiAnime* row, int rank, int score, const char* scorePart = "num_set_right:num_9digit_1");
// A row the server has not ranked (status 0) shows rank 0 and score 0.
void showRankingRow(UiAnime* row, const FestRankingData& data);
// The own profile from the local player's row, the fest profile from anyone else's; nothing for a player
// who came without one.
void openProfile(BaseWnd* from, const std::string& playerId);

}  // namespace festrows
