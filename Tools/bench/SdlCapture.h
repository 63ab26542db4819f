// The SDL drawing calls of a frame, kept as the engine makes them, so that the bare renderer can make the same
// calls again without the game or the engine in between. The bench is linked with these SDL calls wrapped.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

namespace bench {

struct SdlCall {
    enum class Kind { Clear, Target, Clip, Geometry, Copy };
    Kind kind = Kind::Geometry;
    SDL_Texture* texture = nullptr;  // the picture drawn, or the target (null: the window)
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color color{};  // the clear colour
    bool clipped = false;
    SDL_Rect clip{};
    bool whole = true;  // a copy: of the whole texture to the whole target, else source to `clip`
    SDL_Rect source{};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// Keeps every drawing call from here on, until stopCapture hands them over. Textures destroyed meanwhile live on
// until releaseDeferred, so that the kept calls can be made again.
void startCapture();
std::vector<SdlCall> stopCapture();
void releaseDeferred();

// Makes the kept calls again, as they were made.
void replay(SDL_Renderer* renderer, const std::vector<SdlCall>& calls);

// Returns once the GPU has drawn everything sent so far, so that a frame's time includes its drawing.
void waitForGpu(SDL_Renderer* renderer);

}  // namespace bench
