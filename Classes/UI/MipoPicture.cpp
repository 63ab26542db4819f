// A piece's picture from its texture.
#include "UI/MipoPicture.h"

#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Base/MissLog.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/Sprite.h"

namespace mipo_picture {

engine::Sprite* make(const char* cell, int mipoId) {
    // The piece's texture lays out as the blank's; a piece without one is the blank. A list's rows are made in the
    // frames of a fling, so the game takes a piece's picture in the background and shows it once it has come.
    const bool own = !engine::FileUtils::getInstance().fullPathForFilename(ResourcesManager::mipoFile(mipoId)).empty();
    if (!own) engine::MissLog::record("texture", ResourcesManager::mipoFile(mipoId));
    const std::string file = ResourcesManager::mipoFile(own ? mipoId : 0);
    engine::Sprite* sprite = engine::AnimePlayer::createCellSprite(DATA_KEY, "ch_dummy", cell, file, true);
    // Kept in the pieces' family, so that the family lets it go with the others.
    if (sprite && sprite->getTexture()) ResourcesManager::getInstance()->getMipoTexture(own ? mipoId : 0, false);
    return sprite;
}

engine::Sprite* facing(int mipoId, bool right) {
    return make(printed("ch_0000_%s", right ? "r" : "l").c_str(), mipoId);
}

}  // namespace mipo_picture
