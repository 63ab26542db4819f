#include "Engine/Render/Texture2D.h"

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
    if (upload_.owner) upload_.owner->forgetTexture(*this);
}

void Texture2D::updateWithImage(Image* image) {
    if (!image) return;
    image_ = image;
    ++version_;
}

void Texture2D::setAntiAlias(bool smooth) {
    if (smooth_ == smooth) return;
    smooth_ = smooth;
    ++version_;
}

}  // namespace engine
