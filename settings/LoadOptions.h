#pragma once
// Fills the fourteen option values from the settings file, then applies the two
// load-time corrections in memory. Writes nothing. The main dialog's
// LoadOptions member calls this at start-up and after the options dialog's OK.
void LoadOptionValues();

// The load-time corrections, on the values in memory. The options dialog
// applies them too: to what it shows, and to values it could not save.
// A PlaySpeed outside 1..10 becomes the default.
void CorrectPlaySpeed();
// CorrectPlaySpeed, and a play-time limit switches AlwaysPlayAgain on.
void ApplyLoadCorrections();
