// What every fuzz target shares: a private writable folder, a quiet log, and an engine on a stepped clock
// with an empty headless scene, so that parsers that open dialogs or schedule work have somewhere to do it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Once per process. `withScene` also starts the director with an empty scene.
void setUp(bool withScene);
// The writable folder, ending in "/".
const std::string& writableDir();
// Writes `bytes` to NAME in the writable folder.
void writeFile(const std::string& name, const uint8_t* data, size_t size);
void writeFile(const std::string& name, const std::string& bytes);
// Runs a few frames so that queued work runs and autoreleased objects go.
void stepFrames(int frames);
// Removes every child of the running scene, so that dialogs opened by one input do not pile up.
void clearScene();

}  // namespace fuzz
