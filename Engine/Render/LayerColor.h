// A rectangle of plain colour: dim layers behind dialogs, covers outside the design area, fades.
#pragma once

#include "Engine/Core/Node.h"
#include "Engine/Render/Renderer.h"

namespace engine {

class LayerColor : public Node {
public:
    LayerColor() = default;
    // The size of the design area.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;

private:
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
