#pragma once
// Fills the fourteen option values from the settings file, then applies the two
// load-time corrections in memory. Writes nothing. The main dialog's
// LoadOptions member calls this at start-up and after the options dialog's OK.
void LoadOptionValues();
