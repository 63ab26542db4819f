// A piece's picture away from the board (rewards, gifts, icons, the skill bar): a cell of the pieces' project
// dressed in the piece's texture, or in the blank piece's when the piece has none.
#pragma once

namespace engine {
class Sprite;
}

namespace mipo_picture {

// The pieces' project, whose "ch_dummy" motion holds every cell of a piece's picture.
inline constexpr const char* DATA_KEY = "ch_all";

engine::Sprite* make(const char* cell, int mipoId);
// The standing picture, facing right or left.
engine::Sprite* facing(int mipoId, bool right);

}  // namespace mipo_picture
