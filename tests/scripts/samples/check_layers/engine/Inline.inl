// Caught: an include in an inline-definitions file.
#include "app/MainDialog.h"
