// A picture drawn from nodes: share cards and profile cards are nodes built off screen, drawn here and
// written as PNG files. It can also be shown like a sprite, and capture the running scene.
#pragma once

#include <string>

#include "Engine/Core/Node.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture2D.h"

namespace engine {

class Sprite;

class RenderTexture : public Node {
public:
    RenderTexture() = default;
    // `width` x `height` design points, one pixel a point.
    static RenderTexture* create(int width, int height);
    bool initWithSize(int width, int height);

    void setClearColor(const Color4B& color) { clearColor_ = color; }

    // Draws `node` as it would be drawn at the root of a scene, with (0, 0) at the picture's bottom
    // left, over a picture cleared to the clear colour. The node need not be in any scene. False when
    // there is no renderer.
    bool render(Node* node);
    // Draws several nodes over one cleared picture, in order.
    bool render(const std::vector<Node*>& nodes);

    // What the last render drew; transparent before the first.
    Image* newImage() const;
    Texture2D* getTexture() const { return texture_; }
    // Relative names go under the writable folder. The same picture gives the same bytes.
    bool saveToFile(const std::string& name, bool withAlpha = true) const;

    // The running scene drawn over black at the design size; null without a scene or a renderer.
    static Image* captureScreen();
    static bool captureScreenToFile(const std::string& name);

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;

private:
    static std::string fullPathForWrite(const std::string& name);

    int width_ = 0;
    int height_ = 0;
    Color4B clearColor_{0, 0, 0, 0};
    RefPtr<Image> image_;
    RefPtr<Texture2D> texture_;
};

}  // namespace engine
