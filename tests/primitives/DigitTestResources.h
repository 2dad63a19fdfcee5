#pragma once
// The game's digit font (res/digits) as bitmap resources of the primitives
// tests: IDB_DIGIT0 + d is the glyph of digit d, 10 x 12 pixels, black on white.
#define IDB_DIGIT0 500
#define IDB_DIGIT1 501
#define IDB_DIGIT2 502
#define IDB_DIGIT3 503
#define IDB_DIGIT4 504
#define IDB_DIGIT5 505
#define IDB_DIGIT6 506
#define IDB_DIGIT7 507
#define IDB_DIGIT8 508
#define IDB_DIGIT9 509
