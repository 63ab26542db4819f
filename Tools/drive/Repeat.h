// Runs a script twice with one seed and compares the pictures byte for byte: a run that depends on
// anything but the clock and the seed shows up as a difference.
#pragma once

#include <string>
#include <vector>

#include "Tools/drive/Driver.h"

namespace drive {

// The names of the pictures that differ, or are in one run only; prints them.
std::vector<std::string> differingPictures(const std::string& firstDir, const std::string& secondDir);
// 0 when both runs pass and draw the same; 1 otherwise. The runs go into "first" and "second" under the
// shots folder.
int runTwice(const std::vector<Line>& lines, const Options& options);

}  // namespace drive
