// Special pieces that touch combine: the other special pieces of the tapped group fly into the tapped one,
// which becomes one combination piece. Which combination a group makes and the bonus it earns are plain rules
// over the counts of its pieces.
#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

// The order of the tests is the precedence: one rainbow, two circles and three lines give the
// rainbow circle. Without a rainbow, two circles and two lines give the big circle, but two
// circles and three lines the big cross. The function does not check that two special pieces
// exist; counts of zero also end at the plain cross.
GimmickId combinationFor(int circles, int linesV, int linesH, int rainbows, const std::function<bool()>& coin) {
    if (rainbows >= 2) return GIMMICK_COMBI_BIG_WAVE;
    if (rainbows == 1 && circles >= 1) return GIMMICK_COMBI_RAINBOW_CIRCLE;
    if (rainbows == 1 && linesV + linesH >= 1) {
        // The coin is called only on a tie, such as one line of each direction beside the rainbow.
        if (linesV == linesH) return coin() ? GIMMICK_COMBI_RAINBOW_LINE_V : GIMMICK_COMBI_RAINBOW_LINE_H;
        return linesV > linesH ? GIMMICK_COMBI_RAINBOW_LINE_V : GIMMICK_COMBI_RAINBOW_LINE_H;
    }
    if (circles >= 2 && circles >= linesV + linesH) return GIMMICK_COMBI_BIG_CIRCLE;
    if (circles >= 1) return GIMMICK_COMBI_BIG_CROSS;
    return GIMMICK_COMBI_CROSS;
}

// Sums the factors of the pieces and takes off the two that combine. With factors of 3 for a
// circle and 2 for a line, two circles and one line make a big circle: 3 + 3 + 2 - 2 * 3 leaves 2
// for the extra line.
int combinationBonusRate(GimmickId combination, const std::vector<GimmickId>& pieces,
                         const std::function<int(GimmickId)>& factor) {
    int sum = 0;
    for (GimmickId id : pieces) sum += factor(id);
    // A line is discounted at the factor of the line along the flow, whichever its direction.
    switch (combination) {
        case GIMMICK_COMBI_CROSS:
            return sum - 2 * factor(GIMMICK_LINE_V);
        case GIMMICK_COMBI_BIG_CIRCLE:
            return sum - 2 * factor(GIMMICK_CIRCLE);
        case GIMMICK_COMBI_BIG_CROSS:
            return sum - factor(GIMMICK_CIRCLE) - factor(GIMMICK_LINE_V);
        case GIMMICK_COMBI_RAINBOW_CIRCLE:
            return sum - factor(GIMMICK_RAINBOW) - factor(GIMMICK_CIRCLE);
        case GIMMICK_COMBI_BIG_WAVE:
            return sum - 2 * factor(GIMMICK_RAINBOW);
        case GIMMICK_COMBI_RAINBOW_LINE_V:
        case GIMMICK_COMBI_RAINBOW_LINE_H:
            return sum - factor(GIMMICK_RAINBOW) - factor(GIMMICK_LINE_V);
        default:
            return sum;
    }
}

bool MipoGroup::hasMultiSuperMipo() {
    int count = 0;
    for (MipoCell* c : cells) {
        // Counts special pieces whether or not they are deletable, while getGroupConvertGimmick
        // skips the undeletable ones.
        if (c->getMipo() && c->getMipo()->isSuperMipo()) ++count;
    }
    return count >= 2;
}

// On a tie of lines beside a rainbow, two calls can return different directions. The sound and the
// bonus treat both directions alike, and combineSecondStep lets the tapped line decide.
GimmickId MipoGroup::getGroupConvertGimmick() {
    int circles = 0;
    int linesV = 0;
    int linesH = 0;
    int rainbows = 0;
    for (MipoCell* c : cells) {
        Mipo* piece = c->getMipo();
        if (!piece || !piece->isDeletable(nullptr)) continue;
        switch (piece->getGimmickId()) {
            case GIMMICK_CIRCLE:
                ++circles;
                break;
            case GIMMICK_LINE_V:
                ++linesV;
                break;
            case GIMMICK_LINE_H:
                ++linesH;
                break;
            case GIMMICK_RAINBOW:
                ++rainbows;
                // A side effect that combineFinalStep relies on: the id is passed to the callback
                // there. With several rainbows the last one in cell order wins.
                rainbowMipoId = piece->getMipoId();
                break;
            default:
                break;
        }
    }
    return combinationFor(circles, linesV, linesH, rainbows, [] { return CommonUtil::RandomBool(); });
}

int MipoGroup::getSuperMipoCombiBonus() {
    std::vector<GimmickId> pieces;
    for (MipoCell* c : cells) {
        if (c->getMipo()) pieces.push_back(c->getMipo()->getGimmickId());
    }
    const GimmickInfo* info = GimmickInfo::getInstance();
    return combinationBonusRate(getGroupConvertGimmick(), pieces,
                                [info](GimmickId id) { return info->getBossFactor(id); });
}

bool MipoGroup::countCombined() {
    std::lock_guard<std::mutex> lock(combiMutex);
    // Counting and comparing happen under one lock, so of several reports only the one that brings
    // the count exactly to the number of cells returns true and starts the next step.
    completedCount += 1;
    return completedCount == static_cast<int>(cells.size());
}

// Starts the first of three steps, each begun by the last report of the one before. Each cell of
// the group must hold a piece, as the pieces are used without a null test.
void MipoGroup::changeSuperMipoCombi(std::function<void(int)> onCombined, MipoCell* tapped) {
    onCombinedCallback = std::move(onCombined);
    switch (getGroupConvertGimmick()) {
        case GIMMICK_COMBI_CROSS:
            AudioManager::getInstance()->playSE(AudioManager::SE_CROSS);
            break;
        case GIMMICK_COMBI_BIG_CIRCLE:
            AudioManager::getInstance()->playSE(AudioManager::SE_SUNSHINE);
            break;
        case GIMMICK_COMBI_BIG_CROSS:
            AudioManager::getInstance()->playSE(AudioManager::SE_SNOW);
            break;
        case GIMMICK_COMBI_BIG_WAVE:
            AudioManager::getInstance()->playSE(AudioManager::SE_BIGWAVE);
            break;
        default:
            break;
    }
    completedCount = 0;
    // The closure holds a plain this pointer, so the group has to stay alive until the last report
    // has come in.
    auto report = [this, tapped] {
        if (countCombined()) combineSecondStep(tapped);
    };
    // Looping over a copy keeps the iteration valid even if a callback changes cells.
    std::vector<MipoCell*> order = cells;
    for (MipoCell* c : order) {
        Mipo* piece = c->getMipo();
        if (c == tapped) {
            piece->changeMipoBefore(report, MipoBase::ANIME_NONE);
        } else {
            piece->playDeleteAction(report, 0);
            // The piece's node stays at the board's origin; its picture is what moves to the cell.
            const engine::Vec2 at = piece->getMainPlayer() ? piece->getMainPlayer()->getPosition() : engine::Vec2();
            EventManager::dispatchDeleteMissionEvent(piece->getGimmickId(), piece->getMipoId(), piece->getBossId(), at);
        }
    }
}

void MipoGroup::combineSecondStep(MipoCell* tapped) {
    AudioManager::getInstance()->playSE(AudioManager::SE_MIPOIDO);
    {
        // The counter is reused for the second step, so it must be back at zero before the first
        // piece can report.
        std::lock_guard<std::mutex> lock(combiMutex);
        completedCount = 0;
    }
    auto report = [this, tapped] {
        if (countCombined()) combineFinalStep(tapped);
    };
    std::vector<MipoCell*> order = cells;
    for (MipoCell* c : order) {
        Mipo* piece = c->getMipo();
        if (c != tapped) {
            piece->moveForDelete(tapped->getIndex(), report);
            MipoGimmick* outer = c->getOuterGimmick();
            if (outer && outer->isDeletable(nullptr)) {
                {
                    std::lock_guard<std::mutex> lock(combiMutex);
                    // The outer gimmick sends a report beyond the one per cell, so the count is
                    // lowered first. With three cells and one such gimmick, four reports are
                    // needed: -1 + 4 = 3.
                    completedCount -= 1;
                }
                outer->deleteGimmick(report, 0);
            }
            continue;
        }
        // If the tapped piece is the rainbow itself, neither test below matches and the direction
        // chosen by the counts or the coin stands.
        GimmickId k = getGroupConvertGimmick();
        if (k == GIMMICK_COMBI_RAINBOW_LINE_V || k == GIMMICK_COMBI_RAINBOW_LINE_H) {
            // The tapped piece's own kind decides the direction of a rainbow's line.
            if (piece->getGimmickId() == GIMMICK_LINE_H) k = GIMMICK_COMBI_RAINBOW_LINE_H;
            if (piece->getGimmickId() == GIMMICK_LINE_V) k = GIMMICK_COMBI_RAINBOW_LINE_V;
        }
        piece->changeMipoAfter(report, k);
    }
}

void MipoGroup::combineFinalStep(MipoCell* tapped) {
    for (MipoCell* c : cells) {
        if (c == tapped) continue;
        // Only the tapped cell keeps its piece, now the combination; the other cells stay in the
        // group without one.
        if (Mipo* piece = c->getMipo()) piece->removeFromCell();
    }
    if (onCombinedCallback) {
        // Calling a local copy keeps the function alive while it runs, even if it replaces the
        // stored callback.
        std::function<void(int)> done = onCombinedCallback;
        done(rainbowMipoId);
    }
}
