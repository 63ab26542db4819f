// The two-phase create of a dialog whose init takes an argument, as the profile screens make theirs.
#pragma once

#include <string>

namespace profile_parts {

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
