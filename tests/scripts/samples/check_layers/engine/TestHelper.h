// Caught: a header of the tests, outside the product, in angle brackets.
#pragma once
#include <tests/common/Pump.h>
