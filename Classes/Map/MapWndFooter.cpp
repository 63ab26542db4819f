// The player's own pieces on the map's footer. They stand over the collection button, so a touch on a piece
// presses, releases and fires that button, and the button's press makes them all glow.
#include <string>
#include <vector>

#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Map/MapWnd.h"
#include "UI/UiAnime.h"
#include "UI/UiPart.h"

namespace {

constexpr const char* STAND = "ch_footer:ch_footer_wait_1";
constexpr const char* COLLECTION = "button_all:foot_mipo_1";
constexpr int SLOTS = 3;

}  // namespace

void MapWnd::addFooterMipos() {
    UiAnime* stand = footerPlayer ? footerPlayer->playerOfPart(STAND) : nullptr;
    UiPart* holder = footerPlayer ? footerPlayer->spriteOfPart(STAND) : nullptr;
    if (!stand || !holder) return;
    for (int slot = 1; slot <= SLOTS; ++slot) {
        for (const char* format : {"CH_dummy_l_%d", "ch_shadow_%d", "ch_dummy_l_glow_%d"}) {
            const std::string part = printed(format, slot);
            stand->getNullPartSprite(part);
        }
    }
    const std::vector<int> mine = GameManager::getInstance()->getMyPlayerData()->myMipoData.getMyMipoIdList();
    // The title keeps the piece projects loaded; a map opened without it loads them here.
    engine::AnimeDataStore& projects = engine::AnimeDataStore::getInstance();
    for (const char* key : {"ch_all", "ch_puzzle", "ch_menu"}) {
        if (!mine.empty() && !projects.isLoaded(key)) projects.addData(std::string("ch/") + key + ".ssbp");
    }
    UiPart* collection = footerPlayer->spriteOfPart(COLLECTION);
    for (int mipoId : mine) {
        Mipo* piece = Mipo::createWithMipoIdForImageOnly(mipoId);
        if (!piece) continue;
        piece->playMplistAnime(MipoBase::ANIME_FOOTER_WAIT, true, nullptr);
        footerMipos.push_back(piece);
        if (UiPart* button = piece->getButtonSprite()) buttons_.push_back(button);
        if (collection) {
            piece->setTapCallback([collection](MipoBase*) { collection->activateButton(); });
            piece->setSelectCallback([collection](MipoBase*) { collection->selectedButton(); });
            piece->setUnselectCallback([collection](MipoBase*) { collection->unselectedButton(nullptr); });
        }
        holder->addChild(piece);
    }
}

void MapWnd::playFooterMipos(bool glow) {
    for (Mipo* piece : footerMipos) {
        piece->playMplistAnime(glow ? MipoBase::ANIME_FOOTER_GLOW : MipoBase::ANIME_FOOTER_WAIT, !glow, nullptr);
    }
}
