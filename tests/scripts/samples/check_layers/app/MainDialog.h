// Allowed: app may include the support library's header.
#pragma once
#include <support/Ostrel.h>
#include "engine/Engine.h"
