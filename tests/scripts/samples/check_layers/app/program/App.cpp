// Allowed: the app room's own header through "..", a system header.
#include "../MainDialog.h"
#include <gtest/gtest.h>
