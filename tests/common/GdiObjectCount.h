#pragma once
// How many GDI objects (bitmaps, DCs, pens, brushes, fonts, regions...) this
// process holds, for leak checks: compare a count taken before some work with
// one taken after it.
//
// Windows answers through GetGuiResources. Wine always answers 0 there, so
// under Wine the count comes from probing its GDI handle table instead: an
// index of the table with a high word of zero is accepted by GetObjectType
// whatever the entry's generation, and a free entry answers 0. Stock objects
// are in the table too; they cancel out of a before/after comparison.
#include <windows.h>

inline int LiveGdiObjects()
{
    const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (reported != 0)
        return static_cast<int>(reported);
    // Wine's table has 0x10000 entries, the first 0x20 of which are never used.
    int count = 0;
    for (ULONG_PTR index = 0x20; index <= 0xFFFF; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0)
            ++count;
    return count;
}
