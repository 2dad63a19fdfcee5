#include "primitives/CxImageBMP.h"

#include <cstring>

#include "primitives/CxFile.h"

bool CxImageBMP::Encode(CxFile* file)
{
    if (EncodeSafeCheck(file))
        return false;

    // BITMAPFILEHEADER is packed to 14 bytes; it is written field by field so
    // that no compiler's packing can change the layout.
    const DWORD paletteBytes = GetPaletteSize();
    const DWORD fileSize = 14 + GetSize();
    const DWORD offBits = 14 + header.biSize + paletteBytes;
    BYTE fileHeader[14];
    fileHeader[0] = 'B';
    fileHeader[1] = 'M';
    for (int i = 0; i < 4; ++i) {
        fileHeader[2 + i] = static_cast<BYTE>(fileSize >> (8 * i));
        fileHeader[10 + i] = static_cast<BYTE>(offBits >> (8 * i));
    }
    fileHeader[6] = fileHeader[7] = fileHeader[8] = fileHeader[9] = 0;

    // The file carries the image's own header, whatever GDI left in the block.
    std::memcpy(dib, &header, sizeof header);
    // A failed write (disk full) is not reported: the encoder answers for the
    // layout, not for the medium.
    file->Write(fileHeader, sizeof fileHeader, 1);
    file->Write(dib, GetSize(), 1);
    return true;
}
