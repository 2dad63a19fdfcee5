// The digit reader's learning mode: unknown glyphs are saved once per run as
// BMP files and their hashes logged in the form of a case of the glyph table.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "primitives/ColorSearch.h"
#include "primitives/DebugLog.h"
#include "primitives/GdiScope.h"
#include "primitives/PixelHash.h"
#include "primitives/SaveBitmapFile.h"
#include "primitives/TextRecog.h"

namespace {

int unknownGlyphCount = 0;

std::vector<uint32_t>& UnknownGlyphHashes()
{
    static std::vector<uint32_t> hashes;
    return hashes;
}

}  // namespace

CString TextRecog::LearningFilePrefix(const CString& modulePath)
{
    // A path without a capital R leaves the images in "unknown\" under the
    // current folder.
    const int cut = modulePath.ReverseFind('R');
    CString folder = cut < 0 ? CString() : modulePath.Left(cut);
    folder += "unknown\\";
    CString prefix;
    prefix.Format("%snew_lett_", folder.GetString());
    return prefix;
}

CString TextRecog::LearningFilePrefix()
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A path cut at the buffer's end may come without its terminator; take
    // only the characters reported, never more than the buffer holds.
    const int used = static_cast<int>(std::min<DWORD>(length, MAX_PATH - 1));
    return LearningFilePrefix(CString(path, used));
}

void TextRecog::DumpUnknownGlyph(HBITMAP glyph, COLORREF ink, COLORREF background, int tolerance, CString prefix)
{
    std::vector<uint32_t>& hashes = UnknownGlyphHashes();
    HBITMAP isolatedBitmap = nullptr;
    const bool anyInk = IsolateColor(glyph, ink, background, &isolatedBitmap, tolerance);
    const ScopedGdiObject isolated(isolatedBitmap);
    if (!anyInk)
        return;
    ++unknownGlyphCount;
    CString name;
    name.Format("%s%d.bmp", prefix.GetString(), unknownGlyphCount);
    uint32_t hash = 0;
    BitmapPixelHash(isolated.bitmap(), &hash);
    if (std::find(hashes.begin(), hashes.end(), hash) != hashes.end()) {
        --unknownGlyphCount;
        return;
    }
    hashes.push_back(hash);
    SaveBitmapFile(isolated.bitmap(), name);
    DebugLog("case 0x%x: return 'new lett %d' ;", static_cast<unsigned>(hash), unknownGlyphCount);
}
