// The normal map's minimap button: it opens the list of areas and scrolls the map to the one chosen.
#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/PlayerData.h"
#include "Map/MapWndNormal.h"
#include "Map/MinimapDialog.h"
#include "Util/CommonUtil.h"

void MapWndNormal::initButton() {
    CommonUtil::HideParts(menuPlayer, "layout_time:eventmap_%d", 1, 3);
    minimapButton = UiAnime::create(getDataKey());
    if (!minimapButton) return;
    minimapButton->play("anm_minimap/minimap_button", 1, 0);
    minimapButton->pauseAnime();
    // Kept out of the window's button list on purpose: enabling all buttons leaves it as it is.
    minimapButton->makeButton("button_minimap:minimap_1", [this](UiPart*) { onTapMinimapButton(); });
    menuPlayer->addChildNode("map_null", minimapButton);
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    minimapButton->setVisible(player && player->lastUnlockedNormalMapId > 1);
}

void MapWndNormal::onTapMinimapButton() {
    // During a result chain the map is untapable, and a dialog opened now would give the taps back early.
    if (!isTapable() || TutorialManager::getInstance()->isPlaying()) return;
    int middle = loadedAreaIds.size() > 1 ? loadedAreaIds[1] : 0;
    MinimapDialog* dialog = MinimapDialog::createWithMapId(middle);
    if (!dialog) return;
    minimapButton->setVisible(false);
    minimapOpen_ = true;
    openDialogToFront(dialog, [this](EResultCode code) {
        minimapOpen_ = false;
        minimapButton->setVisible(true);
        if (code != RESULT_MINIMAP_AREA) return;
        setTapable(false);
        int target = GameManager::getInstance()->getMapInfo()->getTargetScrollMapId();
        scrollMap(
            target, [this] { setTapable(true); }, 1.0f);
    });
}

void MapWndNormal::updateMinimapButton() {
    if (!minimapButton || minimapOpen_ || minimapButton->isVisible()) return;
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    minimapButton->setVisible(player && player->lastUnlockedNormalMapId > 1);
}
