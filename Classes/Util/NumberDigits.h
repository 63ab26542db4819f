// The digit styles of the number art: which set of digit cells a number shows. A number sprite draws the
// first three, the number cells all of them; the number helpers name the style a display plays.
#pragma once

#include <cstdint>

struct NumberDigits {
    enum TYPE : int32_t {
        TYPE_0 = 0,
        TYPE_1,
        TYPE_2,
        TYPE_3,
        TYPE_4,
        TYPE_5,
        TYPE_6,
        TYPE_7,
    };
};
