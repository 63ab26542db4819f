// Mission targets in the mission slots of a layout: a piece, gimmick or boss with its count, and the change of a
// placeholder to the piece lotted for the play.
#include "Core/Printed.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Game/Mipo/Piece/MipoBase.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// The nested player of slot `index` (from 0) of a row of `count` missions.
engine::AnimePlayer* missionSlot(engine::AnimePlayer* panel, int count, int index) {
    // The part name holds the row size and a position counted from 1, so index 0 in a row of 3
    // looks for mission_sub_null_3_1.
    const std::string name = printed("mission_sub_null_%d_%d", count, index + 1);
    // A layout without this slot gives null, which the callers take as nothing to do.
    if (!panel->hasPart(name)) return nullptr;
    return panel->getNestedPlayer(name);
}

void showMissionCount(engine::AnimePlayer* slot, int count) {
    engine::AnimePlayer* number = slot->getNestedPlayer("num_mission_1");
    if (!number) return;
    // The old digits go first, or the new count would be drawn on top of them.
    CommonUtil::RemoveNumberSpriteCells(number);
    if (NumberSpriteCell* cell = CommonUtil::MakeNumberSpriteCell(number, CommonUtil::NSC_MISSION, count, 0))
        number->addChild(cell);
}

engine::Node* holderOf(engine::AnimePlayer* slot, MipoBase* piece) {
    // A large gimmick goes to the bigger holder if the layout has one and otherwise shares the
    // normal holder. In both cases ch_dummy loses its own cell, so the placeholder picture does
    // not show beside the target.
    if (piece->isLargeGimmick() && slot->hasPart("gi_big_dummy")) {
        slot->setPartNoCell("ch_dummy");
        return slot->getPart("gi_big_dummy");
    }
    if (!slot->hasPart("ch_dummy")) return nullptr;
    slot->setPartNoCell("ch_dummy");
    return slot->getPart("ch_dummy");
}

void attachTarget(engine::Node* holder, MipoBase* piece) {
    // Opacity has to cascade at each level from the slot down to the piece, or a fade of the slot
    // would leave the piece fully visible.
    holder->setCascadeOpacityEnabled(true);
    // The fixed name "mipo" lets a later change find and remove this piece, so targets do not pile
    // up in the holder.
    holder->removeChildByName("mipo");
    holder->addChild(piece, 0, "mipo");
    piece->setCascadeOpacityEnabled(true);
}

}  // namespace

void CommonUtil::changeMissionMipo(engine::AnimePlayer* panel, const std::string& motion, int count, int index,
                                   MipoBase* piece, int number) {
    engine::AnimePlayer* slot = missionSlot(panel, count, index);
    // With no slot or no piece the slot is left as it was, and the motion does not start.
    if (!slot || !piece) return;
    slot->play(motion, 0, 0);
    slot->setCascadeOpacityEnabled(true);
    if (slot->getParent()) slot->getParent()->setCascadeOpacityEnabled(true);
    // A slot without a holder still gets its motion and its count.
    if (engine::Node* holder = holderOf(slot, piece)) attachTarget(holder, piece);
    showMissionCount(slot, number);
}

void CommonUtil::changeMissionMipottoMipo(engine::AnimePlayer* panel, const std::string& motion, int count, int index,
                                          MipoBase* piece) {
    engine::AnimePlayer* slot = missionSlot(panel, count, index);
    // The holder is checked before the motion starts, because this variant has no large holder to
    // turn to and shows no count.
    if (!slot || !piece || !slot->hasPart("ch_dummy")) return;
    slot->play(motion, 1, 0);
    if (slot->getParent()) slot->getParent()->setCascadeOpacityEnabled(true);
    slot->setPartNoCell("ch_dummy");
    attachTarget(slot->getPart("ch_dummy"), piece);
}

// Plays the change itself: the old target is taken off ch_dummy and the new one rides on ch_anm,
// the part the change motion moves. A null piece still plays the motion and updates the count.
void CommonUtil::playChangeMissionMipo(engine::AnimePlayer* panel, int count, int index, MipoBase* piece, int number) {
    engine::AnimePlayer* slot = missionSlot(panel, count, index);
    if (!slot) return;
    if (slot->hasPart("ch_dummy")) {
        slot->setPartNoCell("ch_dummy");
        slot->getPart("ch_dummy")->removeChildByName("mipo");
    }
    slot->play("sub_normal/sub_normal_change", 0, 0);
    if (slot->hasPart("ch_anm_mission:ch_sub_change_1")) slot->setPartVisible("ch_anm_mission:ch_sub_change_1", false);
    if (piece && slot->hasPart("ch_anm")) slot->getPart("ch_anm")->addChild(piece, 0, "mipo");
    showMissionCount(slot, number);
}

// Same steps as playChangeMissionMipo with the goal motion, and without a count to update.
void CommonUtil::playChangeMissionMipottoMipo(engine::AnimePlayer* panel, int count, int index, MipoBase* piece) {
    engine::AnimePlayer* slot = missionSlot(panel, count, index);
    if (!slot) return;
    if (slot->hasPart("ch_dummy")) {
        slot->setPartNoCell("ch_dummy");
        slot->getPart("ch_dummy")->removeChildByName("mipo");
    }
    slot->play("sub_goal/sub_goal_change", 0, 0);
    if (slot->hasPart("ch_anm_mission:ch_sub_change_1")) slot->setPartVisible("ch_anm_mission:ch_sub_change_1", false);
    if (piece && slot->hasPart("ch_anm")) slot->getPart("ch_anm")->addChild(piece, 0, "mipo");
}

void CommonUtil::changeMissionBoss(engine::AnimePlayer* panel, MipoBase* boss, int which) {
    if (!boss) return;
    // A value of 1 picks the first boss holder, and any other value the second.
    const char* part = which == 1 ? "ui_dummy_boss" : "ui_dummy_boss_2";
    if (!panel->hasPart(part)) return;
    boss->playHeaderMipoStop();
    boss->setCascadeOpacityEnabled(true);
    // The holder's own cell is cleared so that the boss alone shows there.
    panel->setPartNoCell(part);
    panel->getPart(part)->addChild(boss, 0);
}
