#pragma once
#include "reader/Reader.h"
