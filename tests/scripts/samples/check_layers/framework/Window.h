// Allowed: system headers, found nowhere in the checkout.
#pragma once
#include <windows.h>
#include <vector>
