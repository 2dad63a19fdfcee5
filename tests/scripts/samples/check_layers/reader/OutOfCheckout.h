// Caught: a path that climbs out of the checkout.
#pragma once
#include "../../Outside.h"
