// The profile picture's wait for its texture, shown once it is cached, with the owner told how it went.
#include "UI/PictureIconSprite.h"

#include "Core/GameEvent.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/FriendData.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextureCache.h"
#include "Util/CommonUtil.h"

// Waits for an external image under a texture-cache key, puts it up as a child sprite and reports
// the outcome through a callback. setPicture turns the URL into the key, starts the wait and then
// asks for the image; if it is there the wait ends at once, otherwise the download event ends it.
// Both ways meet in finish, where waiting_ lets one end count per wait. A new call replaces the
// key, the callback and the icon.
PictureIconSprite* PictureIconSprite::create() {
    return engine::createWithInit<PictureIconSprite>();
}

bool PictureIconSprite::init() {
    return Node::init();
}

PictureIconSprite::~PictureIconSprite() = default;

void PictureIconSprite::setAnchorPoint(const engine::Vec2& anchor) {
    if (icon_) icon_->setAnchorPoint(anchor);
}

void PictureIconSprite::removeListener() {
    if (listener_) events_.removeListener(listener_);
    listener_ = nullptr;
}

void PictureIconSprite::addListener() {
    // Starting a wait while another is open would otherwise leave two listeners registered.
    removeListener();
    listener_ = events_.addListener(GameEvent::EXTERNAL_IMAGE_DOWNLOADED, [this](engine::EventCustom* event) {
        if (key_.empty()) return;
        const engine::Value& payload = EventManager::valueOf(event);
        if (payload.isNull()) return;
        bool success = payload.asBool();
        // The event names no picture: a success for another one ends the wait only when ours is here too.
        if (success && !engine::TextureCache::getInstance().hasTexture(key_)) return;
        finish(success);
    });
}

void PictureIconSprite::finish(bool success) {
    if (!waiting_) return;
    // Cleared before the callback runs, because the callback may start a new wait, which clearing
    // it later would cancel.
    waiting_ = false;
    removeListener();
    // Built before the owner is told, so getIcon can already be used in the callback. It stays
    // null when no usable texture is cached.
    createIconSprite();
    if (onDone_) {
        // Called through a copy, since a callback that sets another picture replaces onDone_ while
        // it is still running.
        auto done = onDone_;
        done(success);
    }
}

void PictureIconSprite::waitFor(const std::string& key, Done onDone) {
    if (icon_) {
        icon_->removeFromParent();
        icon_ = nullptr;
    }
    key_ = key;
    onDone_ = std::move(onDone);
    iconSize_ = 128;
    waiting_ = true;
    addListener();
}

void PictureIconSprite::setPicture(const FriendData* friendData, Done onDone) {
    setPicture(friendData->getFacebookPictureUrl(), std::move(onDone));
}

void PictureIconSprite::setPicture(const std::string& url, Done onDone) {
    waitFor(CommonUtil::createKey(url), std::move(onDone));
    // The callback run by finish may drop the last reference to this node; this one holds it until
    // the call returns.
    engine::RefPtr<PictureIconSprite> keep(this);
    if (ResourcesManager::getInstance()->getExternalImage(url, false)) finish(true);
}

void PictureIconSprite::createIconSprite() {
    engine::Texture2D* texture = engine::TextureCache::getInstance().getTextureForKey(key_);
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    // Each axis is scaled on its own to 128: a texture of 100 by 50 gets 1.28 and 2.56 and fills
    // the square. The size test above keeps zero out of the division.
    sprite->setScale(float(iconSize_) / float(texture->getPixelsWide()),
                     float(iconSize_) / float(texture->getPixelsHigh()));
    addChild(sprite);
    icon_ = sprite;
}
