// A box the player types into: a nine-slice background, the text (or a placeholder) in the game
// font, and a caret while it has the keyboard. A tap focuses it; the return key or a tap elsewhere
// ends the editing. Disabled, it only shows its text, which is how names are put on screens.
#pragma once

#include <string>

#include "Engine/Core/Node.h"
#include "Engine/Render/TextInput.h"

namespace engine {

class EditBox;
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class Scale9Sprite;
class ClippingRectangleNode;

// The kinds of text a box takes; the values are fixed.
enum class EditBoxInputMode : int {
    ANY = 0,
    EMAIL_ADDRESS = 1,
    NUMERIC = 2,
    PHONE_NUMBER = 3,
    URL = 4,
    DECIMAL = 5,
    SINGLE_LINE = 6,
    ASCII = 7,  // letters and digits only, as in ids
};

enum class EditBoxInputFlag : int {
    PASSWORD = 0,
    SENSITIVE = 1,
    INITIAL_CAPS_WORD = 2,
    INITIAL_CAPS_SENTENCE = 3,
    INITIAL_CAPS_ALL_CHARACTERS = 4,
    LOWERCASE_ALL_CHARACTERS = 5,
};

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* box) {}
    virtual void editBoxEditingDidEnd(EditBox* box) {}
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) {}
    virtual void editBoxReturn(EditBox* box) {}
};

class EditBox : public Node, public TextInputTarget {
public:
    EditBox() = default;
    ~EditBox() override;
    // `background` is a picture name for a nine-slice background; empty for none. A missing picture
    // leaves the box without background (the cache records the miss).
    static EditBox* create(const Size& size, const std::string& background = "");
    static EditBox* create(const Size& size, Scale9Sprite* background);
    bool initWithSize(const Size& size, Scale9Sprite* background);

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);

    void setFont(const std::string& fontFile, int size);
    void setFontSize(int size);
    void setFontColor(const Color3B& color);
    void setFontColor(const Color4B& color);
    void setPlaceholderFont(const std::string& fontFile, int size);
    void setPlaceholderFontSize(int size);
    void setPlaceholderFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color4B& color);

    // Letters (code points); 0 or less for no limit.
    void setMaxLength(int length);
    void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
    void setInputFlag(EditBoxInputFlag flag);

    // A disabled box cannot be focused: it is read-only.
    void setEnabled(bool enabled);

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // Focus by code, as a tap does.
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return editing_; }
    // What is being composed in the input method, shown after the text.
    const std::string& getComposition() const { return composition_; }

    void setContentSize(const Size& size) override;
    void onExit() override;

    // TextInputTarget
    void insertText(const std::string& text) override;
    void setComposition(const std::string& text) override;
    void deleteBackward() override;
    void confirm() override;

private:
    std::string filtered(const std::string& text) const;
    void refresh();
    void layoutChildren();
    Rect worldRect() const;
    bool contains(const Vec2& world) const;

    std::string text_;
    std::string placeholder_;
    std::string composition_;
    std::string fontFile_;
    int fontSize_ = 20;
    Color4B fontColor_{255, 255, 255, 255};
    std::string placeholderFontFile_;
    int placeholderFontSize_ = 20;
    Color4B placeholderColor_{160, 160, 160, 255};
    int maxLength_ = 0;
    EditBoxInputMode inputMode_ = EditBoxInputMode::ANY;
    EditBoxInputFlag inputFlag_ = EditBoxInputFlag::INITIAL_CAPS_SENTENCE;
    bool enabled_ = true;
    bool editing_ = false;
    EditBoxDelegate* delegate_ = nullptr;

    Scale9Sprite* background_ = nullptr;  // children
    ClippingRectangleNode* clip_ = nullptr;
    Label* label_ = nullptr;
    LayerColor* caret_ = nullptr;
    RefPtr<EventListenerTouchOneByOne> listener_;
};

}  // namespace engine
