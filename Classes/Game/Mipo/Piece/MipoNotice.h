// The marker over a piece that tells which special piece a tap on its group makes: a circle, a line along or
// across the flow, or a rainbow with the character's face. It lives in the puzzle header's layer.
#pragma once

#include "Engine/Core/Node.h"
#include "Game/Mipo/Piece/MipoBase.h"

class MipoNotice : public engine::Node {
public:
    static MipoNotice* createWithGimmickMipoId(GimmickId g, int mipoId);
    bool initWithGimmickMipoId(GimmickId g, int mipoId);

private:
    UiAnime* noticePlayer = nullptr;  // child
};
