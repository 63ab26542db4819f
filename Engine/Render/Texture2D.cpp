#include "Engine/Render/Texture2D.h"

#include <utility>

#include "Engine/Render/TextureAtlas.h"
#include "Engine/Render/TexturePixels.h"

namespace engine {

Texture2D* Texture2D::createWithImage(Image* image) {
    Texture2D* texture = createWithInit<Texture2D>();
    return texture->initWithImage(image) ? texture : nullptr;
}

bool Texture2D::initWithImage(Image* image) {
    if (!image) return false;
    image_ = image;
    return true;
}

Texture2D::~Texture2D() {
    texturepixels::forget(this);
    leavePage();
    if (upload_.owner) upload_.owner->forgetTexture(*this);
}

void Texture2D::updateWithImage(Image* image) {
    if (!image) return;
    texturepixels::forget(this);
    leavePage();
    image_ = image;
    ++version_;
}

void Texture2D::setAntiAlias(bool smooth) {
    if (smooth_ == smooth) return;
    leavePage();  // pages sample smoothly
    smooth_ = smooth;
    ++version_;
}

void Texture2D::placeOnPage(AtlasPage* page, int x, int y) {
    if (page) page->retain();
    leavePage();
    page_ = page;
    pageX_ = x;
    pageY_ = y;
}

void Texture2D::leavePage() {
    AtlasPage* page = std::exchange(page_, nullptr);
    if (!page) return;
    page->giveBack(pageX_, pageY_, getPixelsWide(), getPixelsHigh());
    page->release();
}

}  // namespace engine
