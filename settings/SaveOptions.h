#pragma once
// Writes option values to the settings file, all fourteen in the file's
// order. Memory is left alone.
#include "settings/OptionValues.h"

// Every write is attempted even after one has failed, so that as much as
// possible reaches the file. False when any failed (the file or its folder is
// not writable, or the settings path is not valid).
bool SaveOptionValues(const OptionSet& values);
