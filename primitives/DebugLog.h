#pragma once
// The developer log of the digit learning mode: printf-style lines appended to
// one fixed file, which the first line of a run deletes first. Nothing else
// writes it, and the program never turns the learning mode on.

// Where the log lies, the same on every machine.
extern const char* const kDebugLogPath;

// Formats one line (cut at 65535 characters) and appends it with a line end.
// A log that cannot be opened is passed over.
void DebugLog(const char* format, ...);
