// Caught: a room above, reached through "..".
#include "Reader.h"
#include "../app/MainDialog.h"
