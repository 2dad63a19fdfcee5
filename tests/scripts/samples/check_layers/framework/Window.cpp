// Allowed: a quoted name beside the including file.
#include "Window.h"
