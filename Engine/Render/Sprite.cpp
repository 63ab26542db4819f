/*
 * Draws one rectangle of a texture as a quad, with support for cells stored turned and for trimmed
 * pictures. The setters only record the texture, rectangle, turn and trim offset, and set the
 * content size; getQuad derives corners and texture coordinates from them at each draw. Setting a
 * texture directly drops the frame, while setting a frame replaces the whole recorded state.
 */
#include "Engine/Render/Sprite.h"

#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return createWithInit<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2::zero(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return nullptr;
    Sprite* sprite = create();
    sprite->initWithTexture(texture, rect, rotated);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    Sprite* sprite = create();
    sprite->initWithSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    texture_ = texture;
    frame_ = nullptr;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setSpriteFrame(frame);
    return frame != nullptr;
}

// Keeps a rectangle that is already set, so a sheet can be swapped for another of the same layout;
// the overload that takes a file resets it to the whole picture.
void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    frame_ = nullptr;
    if (texture && rect_.size.empty()) setTextureRect(Rect(Vec2::zero(), texture->getContentSize()));
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    // Stored even when null: after a failed load the sprite keeps its size but draws nothing.
    texture_ = texture;
    frame_ = nullptr;
    if (texture) setTextureRect(Rect(Vec2::zero(), texture->getContentSize()));
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

// The rectangle's size is that of the upright picture, even for a turned cell. The trim offset is
// cleared because one left from an earlier frame would shift the new picture.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    trimOffset_ = Vec2::zero();
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Null, as from a name lookup that finds nothing, leaves the present picture in place.
    if (!frame) return;
    texture_ = frame->getTexture();
    const Rect& rect = frame->getRect();
    // A 60 by 40 picture on a 100 by 80 canvas with offset (5, -10) gets a trim offset of (25,
    // 10): half the spare room, 20 each way, plus the offset.
    const Size& original = frame->getOriginalSize();
    rect_ = rect;
    rotated_ = frame->isRotated();
    // The trimmed picture sits at the canvas centre plus the frame's offset.
    trimOffset_ = Vec2((original.width - rect.size.width) / 2 + frame->getOffset().x,
                       (original.height - rect.size.height) / 2 + frame->getOffset().y);
    setContentSize(original);
    frame_ = frame;
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

// Compares what is shown, not the frame pointer, so another frame object for the same cell also
// matches, as does a cell set by texture and rectangle.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->isRotated() == rotated_;
}

void Sprite::setFlippedX(bool flipped) {
    flippedX_ = flipped;
}

// Corners go bottom left, bottom right, top left, top right, in content space before any flip.
void Sprite::getQuad(Vertex quad[4]) const {
    float w = rect_.size.width, h = rect_.size.height;
    float x0 = trimOffset_.x, y0 = trimOffset_.y, x1 = x0 + w, y1 = y0 + h;
    const Size& content = getContentSize();
    // Mirrors about the middle of the content, not of the trimmed picture, so the margins swap
    // sides: edges 25 and 85 in a width of 100 become 75 and 15. The texture coordinates stay with
    // their corners, which turns the image over.
    if (flippedX_) {
        x0 = content.width - x0;
        x1 = content.width - x1;
    }
    quad[0].position = Vec2(x0, y0);
    quad[1].position = Vec2(x1, y0);
    quad[2].position = Vec2(x0, y1);
    quad[3].position = Vec2(x1, y1);

    float tw = texture_ ? float(texture_->getPixelsWide()) : 1, th = texture_ ? float(texture_->getPixelsHigh()) : 1;
    float left = rect_.origin.x / tw, top = rect_.origin.y / th;
    // Width and height trade places for a turned cell: a 60 by 40 picture takes 40 across and 60
    // down in the texture.
    if (!rotated_) {
        float right = (rect_.origin.x + w) / tw, bottom = (rect_.origin.y + h) / th;
        quad[0].texCoord = Vec2(left, bottom);
        quad[1].texCoord = Vec2(right, bottom);
        quad[2].texCoord = Vec2(left, top);
        quad[3].texCoord = Vec2(right, top);
    } else {
        // Stored turned a quarter clockwise: the picture's top edge runs down the cell's right side.
        float right = (rect_.origin.x + h) / tw, bottom = (rect_.origin.y + w) / th;
        quad[0].texCoord = Vec2(left, top);
        quad[1].texCoord = Vec2(left, bottom);
        quad[2].texCoord = Vec2(right, top);
        quad[3].texCoord = Vec2(right, bottom);
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    if (!texture_ || rect_.size.empty()) return;
    Vertex quad[4];
    getQuad(quad);
    Color4B color(getDisplayedColor(), opacity);
    // The corners are moved to world space here, so the renderer gets no transform of its own with
    // the quad.
    for (Vertex& v : quad) {
        v.position = world.apply(v.position);
        v.color = color;
    }
    renderer.drawQuad(texture_, quad, blend_);
}

}  // namespace engine
