// The shared message box: a title, up to six lines of message wrapped to the box, and a close button or
// an OK and a cancel button. It builds its layout when it enters the scene, so the title and message must
// be set before it is added.
#pragma once

#include <string>
#include <vector>

#include "UI/BaseDialog.h"

class CommonDialog : public NoTutorialBaseDialog {
public:
    enum TYPE : int32_t {
        TYPE_CLOSE = 0,
        TYPE_OK_CANCEL = 1,  // every other value behaves as this
    };

    static CommonDialog* createWithType(TYPE type);
    static CommonDialog* createWithMessage(const std::string& message, const std::string& title, const TYPE& type);
    virtual bool initWithType(TYPE type);
    virtual bool initWithMessage(const std::string& message, const std::string& title, TYPE type);
    virtual TYPE getType() const { return type_; }

    void setTitle(const std::string& title) { title_ = title; }
    void setMessage(const std::string& message) { message_ = message; }
    const std::vector<std::string>& getLines() const { return lines_; }

    // The message comes before the title.
    static CommonDialog* showMessageDialog(const std::string& message, const std::string& title, TYPE type,
                                           ResultCallback callback);
    // Back to the title once the box is closed, whichever way.
    static CommonDialog* showErrorMessage(const std::string& message, const std::string& title);

    void onEnter() override;

    static constexpr int LINE_FONT_SIZE = 28;
    static constexpr int LINE_WIDTH = 540;
    static constexpr int MAX_LINES = 6;

private:
    std::string title_;
    std::string message_;
    std::vector<std::string> lines_;
    TYPE type_ = TYPE_CLOSE;
};
