// What the friend lists' rows have in common: the rank badge, the flag counts, the clover button, the count of friends
// against the limit, and where a tap on a row's picture or clover leads.
#pragma once

#include <sys/types.h>
#include <functional>
#include <string>
#include <vector>

#include "Engine/UI/TableView.h"
#include "UI/ListLayer.h"
#include "UI/UiListBaseDialog.h"

class BaseWnd;
class SimplePlayerData;
class UiAnime;

namespace engine {
class Label;
}

// The first three ranks show their badge, the others their number (999 at most).
void showFriendRankBadge(UiAnime* row, int rank);
// The player on a ranking row: the own or the friend's icon, the picture, the name, the title and the companions.
void showRankingPlayer(UiAnime* row, const SimplePlayerData* player, bool own);
// The player's flags, great flags and rainbow flags on a row; no great or rainbow flags hide their count.
void showStageFlagCounts(UiAnime* row, const SimplePlayerData* player);
// A clover button whose friend takes no clover now: off, and drawn so.
void disableCloverButton(UiAnime* row, const std::string& button);
// The count of friends against the limit, on its own label in the frame; also shows whether the limit was raised.
engine::Label* addFriendCountLabel(UiAnime* frame);
void showFriendCount(engine::Label* label);
// A friend list's panel and the frame of its rows fitted to the rows, as often as they change: two at the least,
// the room of the empty list's notice, which stays in the middle of the frame; the search button under the rows
// comes up with them, and so do the parts of the dialog named in `dialogBelow`.
void fitFriendListToRows(ListLayer* list, UiAnime* dialog, UiAnime* frame, std::vector<const char*> dialogBelow = {});
// The player's own profile from the own row, a friend's from theirs; nothing for someone no longer a friend.
void openRowProfile(BaseWnd* from, const std::string& playerId);
// Presents a clover to the row's friend. Taps wait for the answer, since a second clover would be refused; the
// row's button turns off once the done notice closes, and a refusal gives the taps back.
// rowOf gives the row of a friend in the list as it is then, -1 when the friend has none.
using RowOfPlayer = std::function<ssize_t(const std::string& playerId)>;
void presentCloverFromRow(UiListBaseDialog* dialog, const std::string& playerId, const RowOfPlayer& rowOf,
                          const std::string& button);

// The row of a friend among rows that name their player, -1 when none does.
template <typename Row>
ssize_t rowOfPlayer(const std::vector<Row*>& rows, const std::string& playerId) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && rows[i]->getPlayerId() == playerId) return ssize_t(i);
    return -1;
}

// A tap on a friend row: its clover button presents a clover to the row's friend, its picture opens their
// profile. `rows` is the list's own, read again when the clover's answer comes.
template <typename Row>
void touchFriendRow(UiListBaseDialog* dialog, engine::TableViewCell* cell, const std::vector<Row*>& rows,
                    const std::string& cloverButton, const std::string& pictureButton) {
    const std::string button = takeTappedButton(cell);
    const size_t index = size_t(cell->getIdx());
    if (button.empty() || index >= rows.size()) return;
    // The row is kept by its player id: a friend-list answer meanwhile rebuilds every record.
    const std::string playerId = rows[index]->getPlayerId();
    if (button == cloverButton) {
        presentCloverFromRow(
            dialog, playerId, [&rows](const std::string& id) { return rowOfPlayer(rows, id); }, cloverButton);
    } else if (button == pictureButton) {
        openRowProfile(dialog, playerId);
    }
}
