#pragma once
#include <initializer_list>

#include "engine/Engine.h"

// A 44-character state with 'X' at the given elements.
ScreenState StateShowing(std::initializer_list<int> elements);
// Waits (pumping nothing: the worker needs no messages) until the engine is idle.
bool WaitForWorker(int timeoutMs = 5000);
// Puts every process-wide engine value and the options it reads back to their
// initial values, after any running worker has finished.
void ResetEngineGlobals();
