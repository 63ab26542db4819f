// The linker sends SDL's drawing calls here first (--wrap), and each goes on to SDL's own.
#include "Tools/bench/SdlCapture.h"

// NOLINTBEGIN(bugprone-reserved-identifier): the linker's --wrap gives SDL's own calls these names
extern "C" {
// No header declares the `__real_` names, and C linkage carries no parameter types, so each
// signature has to match SDL's by hand: a wrong one would still link.
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_SetRenderTarget(SDL_Renderer*, SDL_Texture*);
int __real_SDL_RenderClear(SDL_Renderer*);
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
void __real_SDL_DestroyTexture(SDL_Texture*);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace bench {
namespace {

// Read and written without a lock, so capturing relies on the drawing being done by the thread
// that starts and stops it.
bool capturing = false;
std::vector<SdlCall> captured;
// Textures destroyed during a capture, kept alive because the captured calls still point to them.
std::vector<SDL_Texture*> deferred;

}  // namespace

void startCapture() {
    // `stopCapture` moves the list out, which leaves its content unspecified, so it is emptied
    // before it is filled again.
    captured.clear();
    capturing = true;
}

std::vector<SdlCall> stopCapture() {
    capturing = false;
    return std::move(captured);
}

// Has to come after the last replay of the calls, whose texture pointers may dangle from here on.
// Going straight to SDL's own call keeps the list from growing while it is walked.
void releaseDeferred() {
    for (SDL_Texture* texture : deferred) __real_SDL_DestroyTexture(texture);
    deferred.clear();
}

// Makes the calls in their captured order, since a target or clip holds for the calls after it.
// The `__real_` calls keep the replay itself from being captured.
void replay(SDL_Renderer* renderer, const std::vector<SdlCall>& calls) {
    for (const SdlCall& call : calls) {
        switch (call.kind) {
            case SdlCall::Kind::Clear:
                // Setting the colour is not wrapped, so each clear carries the colour it was made
                // with.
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
                // SDL blends textured geometry by the texture's mode and untextured geometry by
                // the renderer's draw mode.
                if (call.texture) {
                    SDL_SetTextureBlendMode(call.texture, call.blend);
                } else {
                    SDL_SetRenderDrawBlendMode(renderer, call.blend);
                }
                __real_SDL_RenderGeometry(renderer, call.texture, call.vertices.data(), int(call.vertices.size()),
                                          call.indices.data(), int(call.indices.size()));
                break;
            case SdlCall::Kind::Copy:
                SDL_SetTextureBlendMode(call.texture, call.blend);
                __real_SDL_RenderCopy(renderer, call.texture, call.whole ? nullptr : &call.source,
                                      call.whole ? nullptr : &call.clip);
                break;
        }
    }
}

// Reading a pixel back makes SDL flush its queued commands and wait until they are drawn; the
// pixel's value is not used.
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
        // The arrays belong to the caller, who may reuse them after the call, so they are copied.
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
        // A null rect turns clipping off, which differs from clipping to an empty rect.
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

int __wrap_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                          const SDL_Rect* target) {
    if (bench::capturing) {
        bench::SdlCall call;
        call.kind = bench::SdlCall::Kind::Copy;
        call.texture = texture;
        SDL_GetTextureBlendMode(texture, &call.blend);
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        call.source = source ? *source : SDL_Rect{0, 0, w, h};
        // With a 64x32 texture, no source and target {10, 20, 64, 32}, `whole` is false, the
        // source becomes {0, 0, 64, 32} and the clip holds the target.
        call.whole = !source && !target;
        if (target) {
            call.clip = *target;
        } else if (!call.whole) {
            // A source without a target fills the current render target, whose size SDL returns
            // here.
            SDL_GetRendererOutputSize(renderer, &call.clip.w, &call.clip.h);
        }
        bench::captured.push_back(std::move(call));
    }
    return __real_SDL_RenderCopy(renderer, texture, source, target);
}

// Outside a capture the texture goes at once; during one it waits for `releaseDeferred`.
void __wrap_SDL_DestroyTexture(SDL_Texture* texture) {
    if (bench::capturing) {
        bench::deferred.push_back(texture);
        return;
    }
    __real_SDL_DestroyTexture(texture);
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
