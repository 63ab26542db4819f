// One cell of a picture: a rectangle of a texture, possibly turned in the atlas and trimmed of its
// transparent border, with the size it had before trimming.
#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Base/Types.h"
#include "Engine/Render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // `rect` in texture pixels from the top-left corner, as it stands before turning.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    // `rotated`: stored turned a quarter clockwise in the atlas. `offset`: how far the trimmed centre
    // lies from the untrimmed centre (y up). `originalSize`: the size before trimming.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);

    bool init() { return true; }
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
