// What the friend lists' rows have in common: the rank badge, the clover button, the count of friends against
// the limit, and where a tap on a row's picture or clover leads.
#pragma once

#include <sys/types.h>
#include <string>

class BaseWnd;
class UiAnime;
class UiListBaseDialog;

namespace engine {
class Label;
}

// The first three ranks show their badge, the others their number (999 at most).
void showFriendRankBadge(UiAnime* row, int rank);
// A clover button whose friend takes no clover now: off, and drawn so.
void disableCloverButton(UiAnime* row, const std::string& button);
// The count of friends against the limit, on its own label in the frame; also shows whether the limit was raised.
engine::Label* addFriendCountLabel(UiAnime* frame);
void showFriendCount(engine::Label* label);
// The player's own profile from the own row, a friend's from theirs; nothing for someone no longer a friend.
void openRowProfile(BaseWnd* from, const std::string& playerId);
// Presents a clover to the row's friend. Taps wait for the answer, since a second clover would be refused; the
// row's button turns off once the done notice closes, and a refusal gives the taps back.
void presentCloverFromRow(UiListBaseDialog* dialog, const std::string& playerId, ssize_t index,
                          const std::string& button);
