// Allowed: the resource ids through "..", a room below in angle brackets.
#pragma once
#include "../res/Ids.h"
#include <framework/Window.h>
#include "framework/Window.h"
