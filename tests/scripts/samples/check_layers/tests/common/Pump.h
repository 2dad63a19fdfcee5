// Allowed: tests/ is not checked.
#pragma once
#include <app/MainDialog.h>
