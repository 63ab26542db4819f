// The description files under world/, built into the server so that it runs from any folder.
#pragma once

#include <string>

namespace localserver {

// The text of world/NAME; throws std::out_of_range for a file that is not there.
std::string worldFile(const std::string& name);

}  // namespace localserver
