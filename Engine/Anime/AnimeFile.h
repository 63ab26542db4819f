// The ".ssbp" file: an animation project in a compact binary form of our own.
//
// Little endian. A 16-byte header ("MPAN", version, payload size, FNV-1a checksum of the payload)
// is followed by the payload: a string table, then cell maps, cells and packs, each naming its
// strings by index. Every count and index is checked against the bytes that remain and the tables
// already read, so a truncated or corrupt file gives an error text and never a crash.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Anime/AnimeData.h"

namespace engine {

// 2: text parts carry a weight and an outline.
constexpr uint16_t ANIME_FILE_VERSION = 2;
// A text part's ring is at most this many points wide.
constexpr int ANIME_MAX_TEXT_OUTLINE = 16;
// Parts become nested nodes and instance parts nested players, each drawn by a call per level, so a project
// may nest no deeper than these.
constexpr int ANIME_MAX_PART_DEPTH = 64;
constexpr int ANIME_MAX_PACK_NESTING = 16;

// Null, with the reason in `error`, when the bytes are not a whole, consistent project.
std::shared_ptr<AnimeProject> readAnimeProject(const uint8_t* data, size_t size, std::string& error);
std::vector<uint8_t> writeAnimeProject(const AnimeProject& project);

// The checks the reader makes after parsing; the layout compiler runs them before writing.
bool validateAnimeProject(const AnimeProject& project, std::string& error);

}  // namespace engine
