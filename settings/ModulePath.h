#pragma once
#include "framework/CString.h"

// The full path of the program's own executable, however long it is
// (GetModuleFileNameA cuts a path that does not fit its buffer).
CString GetModulePath();
