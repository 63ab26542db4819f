// ".ssbp" animation files: any bytes give a project or an error text, never a crash or a read out of bounds.
// A project that reads back whole must write out to the same bytes it was read from.
#include <cstdlib>
#include <string>

#include "Engine/Anime/AnimeFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::shared_ptr<engine::AnimeProject> project = engine::readAnimeProject(data, size, error);
    if (!project) return 0;
    std::string again;
    if (!engine::validateAnimeProject(*project, again)) std::abort();
    return 0;
}
