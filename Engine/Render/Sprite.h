// A picture in the scene: a whole texture, a rectangle of one, or a sprite frame from a sheet.
// It draws one quad, so sprites of one atlas batch into a single draw call.
#pragma once

#include <string>

#include "Engine/Core/Node.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Texture2D.h"

namespace engine {

class Sprite : public Node {
public:
    Sprite() = default;
    // An empty sprite that draws nothing until it is given a texture or frame.
    static Sprite* create();
    // Null when the picture is missing or cannot be decoded (the cache records the miss).
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null, with a recorded miss, when no loaded sheet has the frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // The whole texture; null keeps the sprite but draws nothing.
    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return texture_; }

    // `rect` in texture pixels from the top-left; the content size becomes `untrimmedSize`.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);

    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped);

    BlendMode getBlendMode() const { return blend_; }

    // The quad in content space (bottom-left, bottom-right, top-left, top-right) with texture coordinates.
    void getQuad(Vertex quad[4]) const;

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;

private:
    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;  // the frame last set, for isFrameDisplayed
    Rect rect_;
    bool rotated_ = false;
    Vec2 trimOffset_;  // where the trimmed picture's bottom-left lies in the content box
    bool flippedX_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
