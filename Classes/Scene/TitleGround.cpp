// The title ground stretched to a screen taller than the design, laid in place of the part's own cell.
#include "Scene/TitleGround.h"

#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Render/Sprite.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace title_ground {

void fillScreen(UiAnime* player, const std::string& part) {
    static const std::string DATA_KEY = "ui_title";
    if (!player || !player->hasPart(part)) return;
    engine::Sprite* ground = engine::AnimePlayer::createCellSprite(DATA_KEY, DATA_KEY, "ui_title_bg");
    if (!ground) return;
    const float height = ground->getContentSize().height;
    if (height <= 0 || UIManager::getDisplayWindowSize().height <= height) return;
    ground->setScale(UIManager::getDisplayWindowSize().height / height);
    CommonUtil::ChangeRefEmpty(player, part, DATA_KEY);
    player->addChildNode(part, ground);
}

}  // namespace title_ground
