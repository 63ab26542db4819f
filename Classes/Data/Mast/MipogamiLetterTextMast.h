// The text of one of the guide character's letters.
#pragma once

#include "Data/Mast/MastRecord.h"

// Defines the letter text row by one column list that the record macro expands into fields, so a
// change of column needs no edit in the class.
#define MIPO_MIPOGAMI_LETTER_TEXT_MAST_COLUMNS(F) \
    F(int, mipogamiLetterId)                      \
    F(int, type)                                  \
    F(std::string, text)                          \
    F(int, weight)

class MipogamiLetterTextMast {
public:
    MIPO_MAST_RECORD(MipogamiLetterTextMast, "MastMipogamiLetterText", MIPO_MIPOGAMI_LETTER_TEXT_MAST_COLUMNS)
    MIPO_MAST_MAKE(MipogamiLetterTextMast)
};
