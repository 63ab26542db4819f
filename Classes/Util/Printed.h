// The name under which most of the game includes printed(); the helper itself lives with the vocabulary at the
// bottom, where the services can use it too.
#pragma once

#include "Core/Printed.h"
