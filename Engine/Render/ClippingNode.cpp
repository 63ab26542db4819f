#include "Engine/Render/ClippingNode.h"

#include <algorithm>

#include "Engine/Render/Renderer.h"

namespace engine {

Rect transformRect(const Rect& rect, const AffineTransform& transform) {
    Vec2 corners[4] = {
        transform.apply(Vec2(rect.getMinX(), rect.getMinY())), transform.apply(Vec2(rect.getMaxX(), rect.getMinY())),
        transform.apply(Vec2(rect.getMinX(), rect.getMaxY())), transform.apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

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
    if (renderer.beginMaskStencil(alphaThreshold_)) {
        stencil_->visit(renderer, world, 255);
        renderer.beginMaskContent();
        Node::visit(renderer, parentTransform, parentOpacity);
        renderer.endMask(inverted_);
        return;
    }
    if (inverted_) {
        Node::visit(renderer, parentTransform, parentOpacity);
        return;
    }
    renderer.pushClipRect(worldBox(stencil_, world));
    Node::visit(renderer, parentTransform, parentOpacity);
    renderer.popClipRect();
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
    renderer.pushClipRect(transformRect(region_, world));
    Node::visit(renderer, parentTransform, parentOpacity);
    renderer.popClipRect();
}

}  // namespace engine
