/*
 * Fills a node's content box with one flat colour, which is split on the way in, rgb to the node
 * colour and alpha to the node opacity, and joined again when the box is drawn.
 */
#include "Engine/Render/LayerColor.h"

#include "Engine/Core/Director.h"

namespace engine {

// Starts at alpha 0, so draw returns early and nothing shows until the opacity is raised.
LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = createWithInit<LayerColor>();
    layer->initWithColor(color, width, height);
    return layer;
}

bool LayerColor::init() {
    if (!Node::init()) return false;
    // A layer is placed by its bottom-left corner, like the screen it covers.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

// Color4B(0, 0, 0, 128) gives a black node at opacity 128; a later setOpacity therefore replaces
// the alpha given here.
bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    const Size& size = getContentSize();
    if (size.empty() || opacity == 0) return;
    Color4B color(getDisplayedColor(), opacity);
    Vertex quad[4] = {
        {world.apply(Vec2(0, 0)), color, {0, 1}},
        {world.apply(Vec2(size.width, 0)), color, {1, 1}},
        {world.apply(Vec2(0, size.height)), color, {0, 0}},
        {world.apply(Vec2(size.width, size.height)), color, {1, 0}},
    };
    // The null texture makes the quad plain colour.
    renderer.drawQuad(nullptr, quad, blend_);
}

}  // namespace engine
