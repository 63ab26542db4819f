// What nodes draw through. Coordinates are design points with the origin bottom left; the back end
// maps them to pixels. Consecutive triangles with the same texture, blend and clip go out as one
// draw call.
#pragma once

#include <cstdint>

#include "Engine/Base/Types.h"

namespace engine {

class Texture2D;

struct Vertex {
    Vec2 position;  // design points, world space
    Color4B color;  // multiplied into the texture; not premultiplied
    Vec2 texCoord;  // 0..1
};

enum class BlendMode : uint8_t {
    Normal,    // source over
    Additive,  // light effects
    Multiply,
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
};

}  // namespace engine
