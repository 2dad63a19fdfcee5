#pragma once
// The digit reader: reads a decimal number drawn in one ink colour on one
// background colour inside a rectangle of the game window. The rectangle is
// made pure ink and background, split into glyphs at blank columns, and each
// glyph, cut again with one blank column on each side, is looked up by its
// pixel hash in a fixed table of the game's digits.
#include <windows.h>

#include "framework/CString.h"

class TextRecog {
public:
    TextRecog() = default;
    virtual ~TextRecog() = default;

    // The window whose screen snapshot the regions are cut from, and the
    // game-area origin that comes with it. Comes before every ReadNumber.
    void SetSource(HWND source, int x, int y);

    // One character per glyph, left to right: a digit, '.' for a glyph the
    // table does not know, or the byte 0xFF for one without ink. The region is
    // in window coordinates with both edges inside. With learn, unknown glyphs
    // go to the learning mode (DumpUnknownGlyph).
    CString ReadNumber(RECT region, COLORREF ink, COLORREF background, bool learn, int tolerance, int advance,
                       bool tight);

    // The digits of the text as a decimal number, every other character
    // skipped; INT_MAX when the number does not fit.
    static int ToInt(CString text);

    // A digit, '.' when the glyph's hash is unknown, or -1 (0xFF) without ink.
    static char RecogniseDigit(HBITMAP glyph, COLORREF ink, COLORREF background, int tolerance);

    // Column scans over an isolated region (width and height from the region,
    // both edges inside); a column has ink when one of its pixels is exactly
    // the ink colour. NextGlyphStart passes over ink covering startX and
    // returns the blank column just before the next glyph; NextBlankColumn the
    // first column without ink. -1 when there is none.
    static int NextGlyphStart(HBITMAP isolated, RECT region, int startX, COLORREF ink);
    static int NextBlankColumn(HBITMAP isolated, RECT region, int startX, COLORREF ink);

    // Learning mode (DigitLearning.cpp): saves each unknown glyph once per run
    // as <prefix><n>.bmp and logs its hash as a case line of the glyph table.
    static void DumpUnknownGlyph(HBITMAP glyph, COLORREF ink, COLORREF background, int tolerance, CString prefix);
    // The program's path cut before its last capital 'R', then
    // "unknown\new_lett_".
    static CString LearningFilePrefix();
    static CString LearningFilePrefix(const CString& modulePath);

    HWND window = nullptr;
    int originX = 0;
    int originY = 0;
};
