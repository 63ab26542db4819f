/*
 * Draws a node's children through a mask made from a stencil node, or through a plain rectangle. A
 * visit finds the stencil's box, draws the stencil into the mask and then the children as content,
 * and lets the renderer join the two; if the mask is refused, it falls back to a clip rectangle or
 * to plain drawing. The stencil is held apart from the children, so enter, exit and cleanup are
 * passed on to it by hand.
 */
#include "Engine/Render/ClippingNode.h"

#include <algorithm>

#include "Engine/Base/TransformedRect.h"
#include "Engine/Render/Renderer.h"

namespace engine {

namespace {

// The stencil's drawn area in world space, for renderers without layers.
Rect worldBox(Node* node, const AffineTransform& parentWorld) {
    AffineTransform world = parentWorld * node->getNodeToParentTransform();
    Rect box = transformRect(Rect(Vec2::zero(), node->getContentSize()), world);
    for (Node* child : node->getChildren()) box = box.unionWith(worldBox(child, world));
    return box;
}

}  // namespace

ClippingNode::~ClippingNode() = default;

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = createWithInit<ClippingNode>();
    node->setStencil(stencil);
    return node;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_ == stencil) return;
    // Keeps the old stencil alive until its onExit below, as the assignment may drop the last
    // other reference.
    RefPtr<Node> old = stencil_;
    stencil_ = stencil;
    // The stencil runs its actions like a child, so a scaled or moving stencil animates.
    if (isRunning()) {
        if (old) old->onExit();
        if (stencil_) stencil_->onEnter();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
    if (!isVisible()) return;
    if (!stencil_) {
        Node::visit(renderer, parentTransform, parentOpacity);
        return;
    }
    AffineTransform world = parentTransform * getNodeToParentTransform();
    // The layers cover the stencil's box alone; inverted, the content around the box shows as it is.
    const Rect box = renderer.pixelBounds(worldBox(stencil_, world));
    if (renderer.beginMaskStencil(alphaThreshold_, box)) {
        // The stencil sits in this node's space, so it gets the full world transform, and opacity
        // 255 keeps a fading parent from thinning the mask.
        stencil_->visit(renderer, world, 255);
        renderer.beginMaskContent();
        Node::visit(renderer, parentTransform, parentOpacity);
        renderer.endMask(inverted_);
        if (inverted_) visitAround(box, renderer, parentTransform, parentOpacity);
        return;
    }
    // A clip rectangle cannot leave a hole, so without layers inverted content is drawn whole.
    if (inverted_) {
        Node::visit(renderer, parentTransform, parentOpacity);
        return;
    }
    renderer.pushClipRect(worldBox(stencil_, world));
    Node::visit(renderer, parentTransform, parentOpacity);
    renderer.popClipRect();
}

void ClippingNode::visitAround(const Rect& box, Renderer& renderer, const AffineTransform& parentTransform,
                               uint8_t parentOpacity) {
    // Far past any screen, and small enough that float sums of it still meet the box's pixel edges.
    constexpr float FAR = 4096;
    // The first two bands span the full width on either side of the box in y, and the other two
    // fill its sides. They do not overlap, so translucent children are not drawn twice over one
    // spot. A box at (100, 200) of 50 by 30 gives band heights 4296 and 3866, then side widths
    // 4196 and 3946.
    const Rect bands[] = {
        Rect(-FAR, -FAR, 2 * FAR, box.getMinY() + FAR),
        Rect(-FAR, box.getMaxY(), 2 * FAR, FAR - box.getMaxY()),
        Rect(-FAR, box.getMinY(), box.getMinX() + FAR, box.size.height),
        Rect(box.getMaxX(), box.getMinY(), FAR - box.getMaxX(), box.size.height),
    };
    for (const Rect& band : bands) {
        if (band.size.width <= 0 || band.size.height <= 0) continue;
        renderer.pushClipRect(band);
        Node::visit(renderer, parentTransform, parentOpacity);
        renderer.popClipRect();
    }
}

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& region) {
    ClippingRectangleNode* node = createWithInit<ClippingRectangleNode>();
    node->setClippingRegion(region);
    return node;
}

void ClippingRectangleNode::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
    if (!isVisible()) return;
    if (!enabled_) {
        Node::visit(renderer, parentTransform, parentOpacity);
        return;
    }
    AffineTransform world = parentTransform * getNodeToParentTransform();
    // Worked out anew at each visit, so the region follows the node as it moves.
    renderer.pushClipRect(transformRect(region_, world));
    Node::visit(renderer, parentTransform, parentOpacity);
    renderer.popClipRect();
}

}  // namespace engine
