// A friend's profile picture fetched by URL: shown as soon as it is in the texture cache, with the owner
// told whether it could be shown.
#pragma once

#include <functional>
#include <string>

#include "Core/EventManager.h"
#include "Engine/Core/Node.h"

class FriendData;

class PictureIconSprite : public engine::Node {
public:
    using Done = std::function<void(bool)>;
    static PictureIconSprite* create();
    bool init() override;
    ~PictureIconSprite() override;

    void setPicture(const std::string& url, Done onDone);
    // A friend's Facebook picture.
    void setPicture(const FriendData* friendData, Done onDone);
    // Waits for the picture under a texture-cache key: the first part of setPicture.
    void waitFor(const std::string& key, Done onDone);
    void addListener();
    void removeListener();
    void createIconSprite();
    // Passed to the picture when there is one; the node's own anchor stays.
    void setAnchorPoint(const engine::Vec2& anchor) override;

    engine::Node* getIcon() const { return icon_; }

private:
    // Ends the wait once, with the icon built when the picture is there.
    void finish(bool success);

    EventManager events_;
    EventManager::Handle listener_ = nullptr;
    engine::Node* icon_ = nullptr;  // a child
    std::string key_;
    int iconSize_ = 0;
    Done onDone_;
    bool waiting_ = false;
};
