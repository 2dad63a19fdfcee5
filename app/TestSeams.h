#pragma once
// The application's test seams, all in one place: how the tests reach inside
// the main dialog, and keep the program from reaching outside the test (a
// browser that would start, a sound nobody hears). The program itself never
// uses them.
#include "app/PageOpener.h"
#include "app/SoundPlayer.h"

// A CBaseTemplateDlg, nothing added, whose timer handler, statistics, game
// screen, hint panel and step flags are open to the tests; defined by the
// tests (tests/app/MainDialogTestAccess.h), named friend by the main dialog.
struct MainDialogTestAccess;

// Each puts a function in place of the standard one (NULL puts the standard
// one back) and returns the one in place until now.
PageOpener SetPageOpener(PageOpener opener);     // standard: the default browser
SoundPlayer SetSoundPlayer(SoundPlayer player);  // standard: sndPlaySoundA
