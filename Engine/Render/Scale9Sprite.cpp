/*
 * Cuts one sprite frame into a three by three grid and draws it stretched over the node's content
 * box. The factories that take a picture end in initWithSpriteFrame, which stores insets and frame
 * but cuts nothing yet. Each draw calls getSlices anew from the current frame, insets and content
 * size, so a change to one of them shows at the next draw. The slices go to the renderer as one
 * triangle list.
 */
#include "Engine/Render/Scale9Sprite.h"

#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create() {
    return createWithInit<Scale9Sprite>();
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture) return nullptr;
    return createWithSpriteFrame(SpriteFrame::create(texture, Rect(Vec2::zero(), texture->getContentSize())),
                                 capInsets);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture) return nullptr;
    return createWithSpriteFrame(SpriteFrame::create(texture, rect), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return nullptr;
    Scale9Sprite* sprite = create();
    sprite->initWithSpriteFrame(frame, capInsets);
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name), capInsets);
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    capInsets_ = capInsets;
    setSpriteFrame(frame);
    return true;
}

// An unsized node takes the picture's size; a size already set stays, so swapping pictures does
// not resize a laid-out box. Null is accepted and leaves nothing to draw.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    if (frame && getContentSize().empty()) setContentSize(frame->getRect().size);
}

Size Scale9Sprite::getOriginalSize() const {
    return frame_ ? frame_->getRect().size : Size();
}

Rect Scale9Sprite::effectiveInsets() const {
    // Worked out on each call, so the default follows a picture swap: 30 by 60 pixels gives origin
    // (10, 20) and a centre of 10 by 20. Only the size is tested, so an origin with an empty size
    // is dropped too.
    if (!capInsets_.size.empty()) return capInsets_;
    Size original = getOriginalSize();
    return Rect(original.width / 3, original.height / 3, original.width / 3, original.height / 3);
}

std::vector<Scale9Sprite::Slice> Scale9Sprite::getSlices() const {
    std::vector<Slice> slices;
    if (!frame_) return slices;
    Size original = getOriginalSize();
    Rect insets = effectiveInsets();
    // Cap widths in picture pixels, left/centre/right and top/centre/bottom (insets count from the top).
    float srcX[4] = {0, insets.getMinX(), insets.getMaxX(), original.width};
    float srcY[4] = {0, insets.getMinY(), insets.getMaxY(), original.height};
    const Size& size = getContentSize();
    // Caps shrink together when the box is smaller than they are.
    float capW = srcX[1] + (srcX[3] - srcX[2]), capH = srcY[1] + (srcY[3] - srcY[2]);
    // With 10 pixel caps on both sides capW is 20; a box 15 wide gives 0.75, so each cap takes 7.5
    // and the centre column has no width left. Each axis shrinks on its own.
    float shrinkX = capW > size.width && capW > 0 ? size.width / capW : 1;
    float shrinkY = capH > size.height && capH > 0 ? size.height / capH : 1;
    float dstX[4] = {0, srcX[1] * shrinkX, size.width - (srcX[3] - srcX[2]) * shrinkX, size.width};
    // Content y runs up, so the picture's top row lands at the top of the box.
    float dstY[4] = {size.height, size.height - srcY[1] * shrinkY, (srcY[3] - srcY[2]) * shrinkY, 0};
    const Rect& rect = frame_->getRect();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // dstY falls as row grows, so row + 1 is the lower edge. A box 100 high with 10 pixel
            // caps has dstY 100, 90, 10, 0, and row 0 starts at y 90.
            Rect content(dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col], dstY[row] - dstY[row + 1]);
            // The cuts are relative to the picture; the frame's origin moves them to its place in
            // the texture.
            Rect texture(rect.origin.x + srcX[col], rect.origin.y + srcY[row], srcX[col + 1] - srcX[col],
                         srcY[row + 1] - srcY[row]);
            if (content.size.width <= 0 || content.size.height <= 0 || texture.size.empty()) continue;
            slices.push_back({content, texture});
        }
    }
    return slices;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    if (!frame_) return;
    Texture2D* texture = frame_->getTexture();
    float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    Color4B color(getDisplayedColor(), opacity);
    std::vector<Slice> slices = getSlices();
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    for (const Slice& s : slices) {
        // Nine slices make at most 36 vertices, well inside 16-bit indices.
        uint16_t base = uint16_t(vertices.size());
        float u0 = s.texture.getMinX() / tw, u1 = s.texture.getMaxX() / tw;
        float v0 = s.texture.getMinY() / th, v1 = s.texture.getMaxY() / th;
        // The lower content edge takes v1, since texture rows run down while content y runs up.
        vertices.push_back({world.apply(Vec2(s.content.getMinX(), s.content.getMinY())), color, {u0, v1}});
        vertices.push_back({world.apply(Vec2(s.content.getMaxX(), s.content.getMinY())), color, {u1, v1}});
        vertices.push_back({world.apply(Vec2(s.content.getMinX(), s.content.getMaxY())), color, {u0, v0}});
        vertices.push_back({world.apply(Vec2(s.content.getMaxX(), s.content.getMaxY())), color, {u1, v0}});
        for (uint16_t i : {0, 1, 2, 2, 1, 3}) indices.push_back(uint16_t(base + i));
    }
    if (!vertices.empty()) {
        renderer.drawTriangles(texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()),
                               blend_);
    }
}

}  // namespace engine
