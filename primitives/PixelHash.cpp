#include "primitives/PixelHash.h"

#include <array>

#include "primitives/CxImage.h"

namespace {

std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

const std::array<uint32_t, 256>& CrcTable()
{
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    return table;
}

}  // namespace

void Crc32Step(unsigned char byte, uint32_t* reg)
{
    *reg = ~(CrcTable()[(*reg ^ byte) & 0xFFu] ^ (*reg >> 8));
}

bool BitmapPixelHash(HBITMAP bitmap, uint32_t* hash)
{
    *hash = 0xFFFFFFFFu;
    CxImage image;
    if (!image.CreateFromHBITMAP(bitmap))
        return false;
    if (image.IsIndexed())
        return true;
    const BYTE* bits = image.GetBits();
    if (bits == nullptr)
        return false;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const DWORD stride = image.GetEffWidth();
    const size_t rowBytes = 3 * static_cast<size_t>(width);
    // The buffer is bottom-up: the picture's top row is its last row.
    for (int row = height - 1; row >= 0; --row) {
        const BYTE* p = bits + static_cast<size_t>(row) * stride;
        for (size_t i = 0; i < rowBytes; ++i)
            Crc32Step(p[i], hash);
    }
    return true;
}
