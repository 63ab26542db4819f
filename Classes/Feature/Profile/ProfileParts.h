// Small helpers the profile screens share: part and file names made from numbers, and the two-phase create of
// a dialog whose init takes an argument.
#pragma once

#include <cstdio>
#include <string>

namespace profile_parts {

// A name such as "scale_%d" or "ui_tuto_%03d-%d.png" with its numbers put in.
inline std::string named(const char* format, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// New, init with the argument, autorelease; null when init fails.
template <class Dialog, class Arg>
Dialog* createWith(bool (Dialog::*init)(Arg), Arg arg) {
    auto* dialog = new Dialog();
    if ((dialog->*init)(arg)) {
        dialog->autorelease();
        return dialog;
    }
    dialog->release();
    return nullptr;
}

}  // namespace profile_parts
