/*
 * Draws node trees into an offscreen picture and reads the pixels back as an Image. A render keeps
 * that Image for copying and saving, and sends the same pixels to the texture that draw shows, so
 * file and screen agree. Capturing the screen takes the same offscreen path but stores nothing in
 * an object. initWithSize has to succeed first, since it makes both the image and the texture that
 * the other methods use without checking.
 */
#include "Engine/Render/RenderTexture.h"

#include "Engine/Base/Log.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextureCache.h"

namespace engine {

namespace {

// Visits the nodes from the identity transform at full opacity, so the parents of a node have no
// effect on the picture. Once beginOffscreen succeeds, endOffscreen must run, or later drawing
// would keep landing in this picture.
Image* drawOffscreen(Size size, Color4B clear, const std::vector<Node*>& nodes) {
    RenderDevice* device = RenderDevice::shared();
    if (!device) {
        warn("[RenderTexture] no renderer to draw the picture with");
        return nullptr;
    }
    Renderer& renderer = device->getRenderer();
    if (!renderer.beginOffscreen(size, clear)) return nullptr;
    for (Node* node : nodes) {
        if (node) node->visit(renderer, AffineTransform::identity(), 255);
    }
    return renderer.endOffscreen();
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    RenderTexture* texture = createWithInit<RenderTexture>();
    return texture->initWithSize(width, height) ? texture : nullptr;
}

bool RenderTexture::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    // The blank picture lets copying, saving and drawing work before the first render.
    image_ = Image::createBlank(width, height);
    texture_ = Texture2D::createWithImage(image_);
    setContentSize(Size(float(width), float(height)));
    return true;
}

bool RenderTexture::render(Node* node) {
    return render(std::vector<Node*>{node});
}

// On failure the earlier picture and texture stay as they were. On success the texture object is
// updated rather than replaced, so pointers from getTexture stay valid.
bool RenderTexture::render(const std::vector<Node*>& nodes) {
    Image* drawn = drawOffscreen(Size(float(width_), float(height_)), clearColor_, nodes);
    if (!drawn) return false;
    image_ = drawn;
    texture_->updateWithImage(drawn);
    return true;
}

Image* RenderTexture::newImage() const {
    Image* copy = Image::create();
    copy->initWithRawData(image_->getData(), width_, height_);
    return copy;
}

// The two parts are joined as they are, so a relative name relies on the writable path ending in a
// separator.
std::string RenderTexture::fullPathForWrite(const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    return FileUtils::getInstance().getWritablePath() + name;
}

bool RenderTexture::saveToFile(const std::string& name, bool withAlpha) const {
    return image_->saveToFile(fullPathForWrite(name), withAlpha);
}

Image* RenderTexture::captureScreen() {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (!scene) {
        warn("[RenderTexture::captureScreen] no running scene");
        return nullptr;
    }
    // The picture shows every picture asked for, also those that its own drawing asks for, so that it is the
    // same however fast they decode.
    TextureCache& cache = TextureCache::getInstance();
    cache.finishPending();
    Image* image = drawOffscreen(director->getWinSize(), Color4B(0, 0, 0, 255), {scene});
    // A drawing may ask for further pictures, so it is repeated once they are finished. The limit
    // of 4 repeats, 5 drawings in all, keeps a scene that asks for something new each time from
    // looping forever.
    for (int again = 0; again < 4 && cache.getPendingCount() > 0; ++again) {
        cache.finishPending();
        image = drawOffscreen(director->getWinSize(), Color4B(0, 0, 0, 255), {scene});
    }
    return image;
}

bool RenderTexture::captureScreenToFile(const std::string& name) {
    RefPtr<Image> image = captureScreen();
    return image && image->saveToFile(fullPathForWrite(name));
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    Color4B color(getDisplayedColor(), opacity);
    Vertex quad[4] = {
        {world.apply(Vec2(0, 0)), color, {0, 1}},
        {world.apply(Vec2(float(width_), 0)), color, {1, 1}},
        {world.apply(Vec2(0, float(height_))), color, {0, 0}},
        {world.apply(Vec2(float(width_), float(height_))), color, {1, 0}},
    };
    renderer.drawQuad(texture_, quad);
}

}  // namespace engine
