// One player title.
#pragma once

#include "Data/Mast/MastRecord.h"

// Builds the title row from a column list, the one place to edit when a column changes.
#define MIPO_TITLE_MAST_COLUMNS(F) \
    F(int, titleId)                \
    F(std::string, titleName)      \
    F(int, type)                   \
    F(int, target)

class TitleMast {
public:
    MIPO_MAST_RECORD(TitleMast, "MastTitle", MIPO_TITLE_MAST_COLUMNS)
    MIPO_MAST_MAKE(TitleMast)
};
