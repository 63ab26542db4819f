// The linker sends SDL's drawing calls here first (--wrap), and each goes on to SDL's own.
#include "Tools/bench/SdlCapture.h"

// NOLINTBEGIN(bugprone-reserved-identifier): the linker's --wrap gives SDL's own calls these names
extern "C" {
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_SetRenderTarget(SDL_Renderer*, SDL_Texture*);
int __real_SDL_RenderClear(SDL_Renderer*);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace bench {
namespace {

bool capturing = false;
std::vector<SdlCall> captured;

}  // namespace

void startCapture() {
    captured.clear();
    capturing = true;
}

std::vector<SdlCall> stopCapture() {
    capturing = false;
    return std::move(captured);
}

void replay(SDL_Renderer* renderer, const std::vector<SdlCall>& calls) {
    for (const SdlCall& call : calls) {
        switch (call.kind) {
            case SdlCall::Kind::Clear:
                SDL_SetRenderDrawColor(renderer, call.color.r, call.color.g, call.color.b, call.color.a);
                __real_SDL_RenderClear(renderer);
                break;
            case SdlCall::Kind::Target:
                __real_SDL_SetRenderTarget(renderer, call.texture);
                break;
            case SdlCall::Kind::Clip:
                __real_SDL_RenderSetClipRect(renderer, call.clipped ? &call.clip : nullptr);
                break;
            case SdlCall::Kind::Geometry:
                if (call.texture) {
                    SDL_SetTextureBlendMode(call.texture, call.blend);
                } else {
                    SDL_SetRenderDrawBlendMode(renderer, call.blend);
                }
                __real_SDL_RenderGeometry(renderer, call.texture, call.vertices.data(), int(call.vertices.size()),
                                          call.indices.data(), int(call.indices.size()));
                break;
        }
    }
}

void waitForGpu(SDL_Renderer* renderer) {
    SDL_Rect one{0, 0, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
}

}  // namespace bench

// NOLINTBEGIN(bugprone-reserved-identifier): --wrap calls these in place of SDL's, by these names
extern "C" {

int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount) {
    if (bench::capturing) {
        bench::SdlCall call;
        call.texture = texture;
        if (texture) {
            SDL_GetTextureBlendMode(texture, &call.blend);
        } else {
            SDL_GetRenderDrawBlendMode(renderer, &call.blend);
        }
        call.vertices.assign(vertices, vertices + vertexCount);
        if (indices) call.indices.assign(indices, indices + indexCount);
        bench::captured.push_back(std::move(call));
    }
    return __real_SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
}

int __wrap_SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    if (bench::capturing) {
        bench::SdlCall call;
        call.kind = bench::SdlCall::Kind::Clip;
        call.clipped = rect != nullptr;
        if (rect) call.clip = *rect;
        bench::captured.push_back(std::move(call));
    }
    return __real_SDL_RenderSetClipRect(renderer, rect);
}

int __wrap_SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* target) {
    if (bench::capturing) {
        bench::SdlCall call;
        call.kind = bench::SdlCall::Kind::Target;
        call.texture = target;
        bench::captured.push_back(std::move(call));
    }
    return __real_SDL_SetRenderTarget(renderer, target);
}

int __wrap_SDL_RenderClear(SDL_Renderer* renderer) {
    if (bench::capturing) {
        bench::SdlCall call;
        call.kind = bench::SdlCall::Kind::Clear;
        SDL_GetRenderDrawColor(renderer, &call.color.r, &call.color.g, &call.color.b, &call.color.a);
        bench::captured.push_back(std::move(call));
    }
    return __real_SDL_RenderClear(renderer);
}
}
// NOLINTEND(bugprone-reserved-identifier)
