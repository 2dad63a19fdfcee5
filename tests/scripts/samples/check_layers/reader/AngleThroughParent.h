// Caught: a room above, reached through ".." in angle brackets.
#pragma once
#include <framework/../engine/Engine.h>
