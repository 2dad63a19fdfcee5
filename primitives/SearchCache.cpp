#include "primitives/SearchCache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "primitives/Capture.h"
#include "primitives/CxImage.h"
#include "primitives/GdiScope.h"
#include "primitives/ResourceBitmap.h"

namespace {

constexpr size_t CutBytesKept = 8u << 20;
// Larger snapshots and areas are left to the crops (no window is that large).
constexpr uint64_t MaxPixels = uint64_t(1) << 24;

struct SearchCache {
    int depth = 0;  // scopes open on this thread
    // The snapshot's pixels as a 24-bit bottom-up DIB. The buffer is kept from
    // one reading to the next: a fresh block of this size costs more in page
    // faults than the conversion itself.
    bool snapshotValid = false;
    HBITMAP snapshotSource = nullptr;
    LONG width = 0;
    LONG height = 0;
    size_t stride = 0;
    std::vector<BYTE> pixels;
    // The cuts, one image per size, each overwritten by the next cut of its
    // size: a reading cuts a few dozen sizes, and a fresh block for a large
    // cut costs as much as the search. Dropped when they grow past a limit.
    std::map<std::pair<LONG, LONG>, std::unique_ptr<CxImage>> cuts;
    size_t cutBytes = 0;
    // Needles by resource id (NULL: the resource cannot be loaded), made at
    // this display depth.
    int displayBits = 0;
    std::map<WORD, std::unique_ptr<CxImage>> needles;
};

// Only the user-interface thread searches; a cache per thread keeps any other
// thread from sharing it all the same.
SearchCache& Cache()
{
    thread_local SearchCache cache;
    return cache;
}

int DisplayBits()
{
    ScopedWindowDC screen(nullptr);
    return screen.get() ? GetDeviceCaps(screen.get(), BITSPIXEL) * GetDeviceCaps(screen.get(), PLANES) : 0;
}

// Converts windowSnapshot as CxImage::CreateFromHBITMAP converts any bitmap of
// more than 8 bits per pixel: GetDIBits to 24 bits, bottom-up, with the
// screen's DC. False for an indexed (or missing) snapshot.
bool ConvertSnapshot(SearchCache& cache)
{
    BITMAP bm = {};
    if (!windowSnapshot || GetObjectType(windowSnapshot) != OBJ_BITMAP || !GetObjectA(windowSnapshot, sizeof bm, &bm) ||
        bm.bmBitsPixel <= 8 || bm.bmWidth <= 0 || bm.bmHeight <= 0 || uint64_t(bm.bmWidth) * bm.bmHeight > MaxPixels)
        return false;
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = bm.bmWidth;
    header.biHeight = bm.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    cache.stride = ((size_t(bm.bmWidth) * 24 + 31) >> 5) * 4;
    cache.pixels.resize(cache.stride * size_t(bm.bmHeight));
    ScopedWindowDC screen(nullptr);
    if (!screen.get() || GetDIBits(screen.get(), windowSnapshot, 0, UINT(bm.bmHeight), cache.pixels.data(),
                                   reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS) == 0)
        return false;
    cache.width = bm.bmWidth;
    cache.height = bm.bmHeight;
    cache.snapshotSource = windowSnapshot;
    cache.snapshotValid = true;
    return true;
}

}  // namespace

SearchCacheScope::SearchCacheScope()
{
    SearchCache& cache = Cache();
    if (cache.depth++ > 0)
        return;
    // LoadBitmap makes a bitmap of the display's format: needles made at
    // another depth could differ.
    const int bits = DisplayBits();
    if (bits != cache.displayBits) {
        cache.needles.clear();
        cache.displayBits = bits;
    }
}

SearchCacheScope::~SearchCacheScope()
{
    SearchCache& cache = Cache();
    if (--cache.depth > 0)
        return;
    cache.snapshotValid = false;  // outside a reading the snapshot may be replaced by anyone
    if (cache.cutBytes > CutBytesKept) {
        cache.cuts.clear();
        cache.cutBytes = 0;
    }
}

void ForgetSnapshotPixels()
{
    Cache().snapshotValid = false;
}

const CxImage* CutSnapshotPixels(RECT area, bool* served)
{
    SearchCache& cache = Cache();
    *served = false;
    if (cache.depth == 0)
        return nullptr;
    if (!cache.snapshotValid || cache.snapshotSource != windowSnapshot) {
        cache.snapshotValid = false;
        if (!ConvertSnapshot(cache))
            return nullptr;
    }
    const long long wide = static_cast<long long>(area.right) - area.left + 1;
    const long long high = static_cast<long long>(area.bottom) - area.top + 1;
    if (wide > 0 && high > 0 && uint64_t(wide) * uint64_t(high) > MaxPixels)
        return nullptr;
    *served = true;
    if (wide <= 0 || high <= 0)  // no pixel: the crop fails
        return nullptr;
    const LONG width = LONG(wide);
    const LONG height = LONG(high);
    std::unique_ptr<CxImage>& out = cache.cuts[std::make_pair(width, height)];
    if (!out) {
        auto image = std::make_unique<CxImage>();
        if (!image->Create(DWORD(width), DWORD(height), 24)) {
            cache.cuts.erase(std::make_pair(width, height));
            return nullptr;
        }
        cache.cutBytes += image->GetHeader().biSizeImage;
        out = std::move(image);
    }
    // Black beyond the snapshot, as the crop has it; an area inside the
    // snapshot is overwritten whole below.
    if (area.left < 0 || area.top < 0 || area.right >= cache.width || area.bottom >= cache.height)
        std::memset(out->GetBits(0), 0, out->GetHeader().biSizeImage);
    const LONG left = std::max<LONG>(area.left, 0);
    const LONG right = std::min<LONG>(area.right, cache.width - 1);
    const LONG top = std::max<LONG>(area.top, 0);
    const LONG bottom = std::min<LONG>(area.bottom, cache.height - 1);
    if (right >= left) {
        // Picture row y is buffer row height - 1 - y in both images.
        for (LONG y = top; y <= bottom; ++y) {
            const BYTE* from = cache.pixels.data() + size_t(cache.height - 1 - y) * cache.stride + 3 * size_t(left);
            BYTE* to = out->GetBits(DWORD(height - 1 - (y - area.top))) + 3 * size_t(left - area.left);
            std::memcpy(to, from, 3 * size_t(right - left + 1));
        }
    }
    return out.get();
}

const CxImage* CachedResourceNeedle(WORD id, bool* known)
{
    SearchCache& cache = Cache();
    *known = cache.depth > 0;
    if (!*known)
        return nullptr;
    auto found = cache.needles.find(id);
    if (found == cache.needles.end()) {
        ScopedGdiObject bitmap(LoadResourceBitmap(id));
        auto needle = std::make_unique<CxImage>();
        if (!needle->CreateFromHBITMAP(bitmap.bitmap()))
            needle.reset();
        found = cache.needles.emplace(id, std::move(needle)).first;
    }
    return found->second.get();
}
