#include "Engine/Render/TextInput.h"

namespace engine {

namespace {
TextInputTarget* gTarget = nullptr;
TextInput::Backend& backend() {
    static TextInput::Backend instance;
    return instance;
}
}  // namespace

void TextInput::setTarget(TextInputTarget* target, const Rect& designArea) {
    gTarget = target;
    if (backend()) backend()(target != nullptr, designArea);
}

TextInputTarget* TextInput::getTarget() {
    return gTarget;
}

void TextInput::release(TextInputTarget* target) {
    if (gTarget == target && target) setTarget(nullptr);
}

void TextInput::insertText(const std::string& text) {
    if (gTarget && !text.empty()) gTarget->insertText(text);
}

void TextInput::setComposition(const std::string& text) {
    if (gTarget) gTarget->setComposition(text);
}

void TextInput::deleteBackward() {
    if (gTarget) gTarget->deleteBackward();
}

void TextInput::confirm() {
    if (gTarget) gTarget->confirm();
}

void TextInput::setBackend(Backend backend_) {
    backend() = std::move(backend_);
}

}  // namespace engine
