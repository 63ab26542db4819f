// A picture that can be drawn. It keeps its pixels in memory, so it exists without a window; the
// back end uploads it on first use and again after the pixels change.
#pragma once

#include <cstdint>
#include <string>

#include "Engine/Base/Ref.h"
#include "Engine/Base/Types.h"
#include "Engine/Render/Image.h"

namespace engine {

class AtlasPage;
class Texture2D;

// Whoever holds the uploaded copy of a texture; told when the texture goes away.
class TextureBackend {
public:
    virtual ~TextureBackend() = default;
    virtual void forgetTexture(Texture2D& texture) = 0;
};

class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(Image* image);

    bool init() { return true; }
    bool initWithImage(Image* image);
    ~Texture2D() override;

    int getPixelsWide() const { return image_ ? image_->getWidth() : 0; }
    int getPixelsHigh() const { return image_ ? image_->getHeight() : 0; }
    // In design points: one pixel a point.
    Size getContentSize() const { return Size(float(getPixelsWide()), float(getPixelsHigh())); }
    const Image* getImage() const { return image_; }

    // Replaces the pixels; the next draw uploads them again.
    void updateWithImage(Image* image);
    // Bumped on every change of the pixels.
    uint64_t getVersion() const { return version_; }

    // Smooth (the default) or nearest-pixel sampling.
    void setAntiAlias(bool smooth);
    bool isAntiAlias() const { return smooth_; }

    // The cache key it was added under, for logs and sweeps; empty when made directly.
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

    // Back end bookkeeping: the uploaded copy and who owns it.
    struct Upload {
        TextureBackend* owner = nullptr;
        void* handle = nullptr;
        uint64_t version = 0;
    };
    Upload& upload() { return upload_; }

    // A small picture loaded from a file may sit on a shared page (see TextureAtlas.h); it keeps its
    // own pixels and size, and the back end draws it from the page at (x, y), in page pixels. A texture
    // whose pixels or sampling change leaves its page and draws on its own again.
    AtlasPage* getAtlasPage() const { return page_; }
    int getAtlasX() const { return pageX_; }
    int getAtlasY() const { return pageY_; }
    void placeOnPage(AtlasPage* page, int x, int y);
    void leavePage();

private:
    RefPtr<Image> image_;
    uint64_t version_ = 1;
    bool smooth_ = true;
    std::string path_;
    Upload upload_;
    AtlasPage* page_ = nullptr;  // retained
    int pageX_ = 0, pageY_ = 0;
};

}  // namespace engine
