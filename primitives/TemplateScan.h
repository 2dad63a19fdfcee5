#pragma once
// The scans behind the template search, on image buffers already filled.
// They report the TOP-LEFT corner of the first matching candidate in raster
// order, in picture coordinates (y downwards), and leave *topLeft alone when
// nothing matches.
#include <windows.h>

class CxImage;

// Failing pixels allowed to a fuzzy search: nw * nh * percent / 100 in double
// precision, rounded to single precision, truncated toward zero.
int FuzzyAllowance(int needleWidth, int needleHeight, int percent);

// Exact scan: every needle pixel within tolerance per channel (24-bit images),
// or of exactly equal colour when either image is indexed.
bool ScanExact(const CxImage& haystack, const CxImage& needle, int tolerance, POINT* topLeft);
// Fuzzy scan: at most `allowance` needle pixels fail the exact scan's test.
// Indexed images allow none, as the exact scan.
bool ScanFuzzy(const CxImage& haystack, const CxImage& needle, int tolerance, int allowance, POINT* topLeft);

// The same answers by the plain raster-order loops (every candidate, every
// pixel from the needle's top-left); the reference for tests and benchmarks.
bool ScanExactPlain(const CxImage& haystack, const CxImage& needle, int tolerance, POINT* topLeft);
bool ScanFuzzyPlain(const CxImage& haystack, const CxImage& needle, int tolerance, int allowance, POINT* topLeft);
