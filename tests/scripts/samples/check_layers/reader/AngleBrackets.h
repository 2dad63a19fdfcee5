// Caught: a room above, named in angle brackets under the root.
#pragma once
#include <app/MainDialog.h>
