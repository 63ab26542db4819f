// The header on screen.
#include "Game/Mipo/Board/BoardScreen.h"

namespace {
BoardHeader* shownHeader = nullptr;
}  // namespace

BoardHeader* BoardHeader::shown() {
    return shownHeader;
}

void BoardHeader::setShown(BoardHeader* header) {
    shownHeader = header;
}
