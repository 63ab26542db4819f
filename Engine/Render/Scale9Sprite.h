// A nine-slice picture: the corners keep their size, the edges stretch one way and the centre both,
// so one small panel picture frames boxes of any size.
#pragma once

#include <string>

#include "Engine/Core/Node.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteFrame.h"

namespace engine {

class Scale9Sprite : public Node {
public:
    Scale9Sprite() = default;
    static Scale9Sprite* create();
    // `capInsets` in the picture's pixels: origin and size of the stretching centre. A zero rectangle
    // takes the middle third each way. Null when the picture is missing.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect());
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());

    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setSpriteFrame(SpriteFrame* frame);

    // The size the picture is stretched to; the same as the content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    // The picture's own size.
    Size getOriginalSize() const;

    // The slices in content space and in texture pixels, up to nine, empty ones left out.
    struct Slice {
        Rect content;
        Rect texture;
    };
    std::vector<Slice> getSlices() const;

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;

private:
    Rect effectiveInsets() const;

    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
