// The tap-notice marker: one notice motion whose icon says which special piece the tap makes.
#include "Game/Mipo/Piece/MipoNotice.h"

#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Core/ResourcesManager.h"
#include "Engine/Base/Readied.h"
#include "UI/UiAnime.h"

// Builds the marker in one pass: it starts the shared notice motion, hides the placeholder parts,
// then swaps cells by gimmick id. Which line cell is used also depends on GameManager's
// turnedAround, read once here, so a marker already built doesn't follow a later turn. mipoId
// matters for a rainbow alone.
MipoNotice* MipoNotice::createWithGimmickMipoId(GimmickId g, int mipoId) {
    return engine::readied(new MipoNotice(), &MipoNotice::initWithGimmickMipoId, g, mipoId);
}

bool MipoNotice::initWithGimmickMipoId(GimmickId g, int mipoId) {
    if (!Node::init()) return false;
    noticePlayer = UiAnime::create("ch_puzzle");
    noticePlayer->play("ch_tap_item_notice/ch_tap_item_notice", 1, 0);
    const bool turned = GameManager::getInstance()->turnedAround != 0;
    noticePlayer->setPartVisible("ch_item_rainbow_dummy", g == GIMMICK_RAINBOW);
    noticePlayer->setPartVisible("ch_dummy", false);
    noticePlayer->setPartVisible("ch_glow_dummy", false);
    switch (g) {
        // Turning the board swaps the two line cells: a vertical line on a turned board gets
        // ch_item_line_turn, the cell a horizontal line gets on an unturned one.
        case GIMMICK_LINE_V:
            noticePlayer->setPartCell("ch_item_circle", "ch_common", turned ? "ch_item_line_turn" : "ch_item_line");
            break;
        case GIMMICK_LINE_H:
            noticePlayer->setPartCell("ch_item_circle", "ch_common", turned ? "ch_item_line" : "ch_item_line_turn");
            break;
        case GIMMICK_RAINBOW:
            // Here ch_dummy names a cell map, not the part hidden above; its texture becomes the
            // character's, and the rainbow part then takes its cell from that map.
            noticePlayer->changeCellMapTexture("ch_dummy",
                                               ResourcesManager::getInstance()->getMipoTexture(mipoId, false));
            noticePlayer->setPartCell("ch_item_circle", "ch_common",
                                      turned ? "ch_item_rainbow_l" : "ch_item_rainbow_r");
            noticePlayer->setPartCell("ch_item_rainbow_dummy", "ch_dummy",
                                      turned ? "ch_item_rainbow_0000_l" : "ch_item_rainbow_0000_r");
            break;
        default:
            break;  // the default circle
    }
    addChild(noticePlayer);
    return true;
}
