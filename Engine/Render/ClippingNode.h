// Shows its children only where a stencil node draws (or, inverted, only where it does not).
// The stencil's pictures count where their alpha passes the threshold; 1 counts their whole shape.
// ClippingRectangleNode clips to a plain rectangle instead, which costs nothing extra.
#pragma once

#include "Engine/Core/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    ClippingNode() = default;
    ~ClippingNode() override;
    static ClippingNode* create(Node* stencil = nullptr);

    // The stencil is placed in this node's space and is never drawn itself; without one, the
    // children are shown unclipped.
    void setStencil(Node* stencil);

    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    void setInverted(bool inverted) { inverted_ = inverted; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) override;

private:
    // Draws the children everywhere outside `box` (world points).
    void visitAround(const Rect& box, Renderer& renderer, const AffineTransform& parentTransform,
                     uint8_t parentOpacity);

    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

class ClippingRectangleNode : public Node {
public:
    ClippingRectangleNode() = default;
    // `region` in this node's space.
    static ClippingRectangleNode* create(const Rect& region = Rect());

    void setClippingRegion(const Rect& region) { region_ = region; }
    const Rect& getClippingRegion() const { return region_; }
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }
    bool isClippingEnabled() const { return enabled_; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) override;

private:
    Rect region_;
    bool enabled_ = true;
};

}  // namespace engine
