// A piece's picture from its texture.
#include "UI/MipoPicture.h"

#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Render/Sprite.h"

namespace mipo_picture {

engine::Sprite* make(const char* cell, int mipoId) {
    engine::Sprite* sprite = engine::AnimePlayer::createCellSprite(DATA_KEY, "ch_dummy", cell);
    if (!sprite) return nullptr;
    auto* resources = ResourcesManager::getInstance();
    engine::Texture2D* texture = resources->getMipoTexture(mipoId, false);
    if (!texture) texture = resources->getMipoTexture(0, false);
    if (texture) sprite->setTexture(texture);
    return sprite;
}

engine::Sprite* facing(int mipoId, bool right) {
    return make(printed("ch_0000_%s", right ? "r" : "l").c_str(), mipoId);
}

}  // namespace mipo_picture
