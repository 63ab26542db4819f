// What nodes draw through. Coordinates are design points with the origin bottom left; the back end
// maps them to pixels. Consecutive triangles with the same texture, blend and clip go out as one
// draw call.
#pragma once

#include <cstdint>

#include "Engine/Base/Types.h"

namespace engine {

class Image;
class Texture2D;

struct Vertex {
    Vec2 position;  // design points, world space
    Color4B color;  // multiplied into the texture; not premultiplied
    Vec2 texCoord;  // 0..1 across the picture, from its top-left corner
};

enum class BlendMode : uint8_t {
    Normal,    // source over
    Additive,  // light effects
    Multiply,
    // Source colours already carry their alpha; layers are composed with it.
    Premultiplied,
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Queues triangles; a null texture draws plain colour.
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                               int indexCount, BlendMode blend = BlendMode::Normal) = 0;
    // A quad in the order bottom-left, bottom-right, top-left, top-right.
    void drawQuad(Texture2D* texture, const Vertex quad[4], BlendMode blend = BlendMode::Normal) {
        static const uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
        drawTriangles(texture, quad, 4, kIndices, 6, blend);
    }

    // Clipping to a rectangle in world design points; nested clips intersect.
    virtual void pushClipRect(const Rect& world) = 0;
    virtual void popClipRect() = 0;

    // Sends what is queued. Called before anything that changes the target or the state.
    virtual void flush() = 0;

    // Draw calls issued since the last beginFrame.
    virtual int getDrawCallCount() const = 0;
    // Mask layers and offscreen pictures drawn into since the last beginFrame: each is a target switch and a
    // clear, and a mask's are composed back in two more calls.
    virtual int getLayerCount() const { return 0; }

    // --- Masks ----------------------------------------------------------------------------------------
    // A mask is drawn in two layers that cover `bounds` (world points) of the current target: first the
    // stencil, whose alpha is cut at `alphaThreshold` (0 keeps any alpha above zero), then the content.
    // Ending the content composes it through the stencil, or through its complement when inverted; nothing
    // outside `bounds` is drawn. Back ends without layers return false from beginMask, and the caller falls
    // back to clipping by the stencil's box.
    virtual bool beginMaskStencil(float alphaThreshold, const Rect& bounds) { return false; }
    // The smallest area of whole pixels of the current target that holds `world`, in world points: a mask
    // given such bounds meets what is drawn around it without a seam.
    virtual Rect pixelBounds(const Rect& world) const { return world; }
    virtual void beginMaskContent() {}
    virtual void endMask(bool inverted) {}

    // --- Offscreen pictures ---------------------------------------------------------------------------
    // Redirects drawing into a fresh picture of `size` design points (one pixel a point), cleared to
    // `clear`, with the design origin at its bottom-left corner. Pairs nest.
    virtual bool beginOffscreen(Size size, Color4B clear) { return false; }
    // Ends the innermost offscreen picture and reads it back; null when it could not be made.
    virtual Image* endOffscreen() { return nullptr; }
};

}  // namespace engine
