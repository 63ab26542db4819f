// Every action, for code that builds motions.
#pragma once

#include "Engine/Core/Action.h"
#include "Engine/Core/ActionEase.h"
#include "Engine/Core/ActionInstant.h"
#include "Engine/Core/ActionInterval.h"
#include "Engine/Core/ActionManager.h"
