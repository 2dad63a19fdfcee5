// CxImage's file output: format dispatch over the BMP encoder.
#include <cstring>

#include "primitives/CxImage.h"
#include "primitives/CxImageBMP.h"
#include "primitives/CxIOFile.h"

bool CxImage::Save(const char* path, DWORD format)
{
    // The file is opened (and so emptied) before the image or the format is looked at.
    FILE* stream = path ? std::fopen(path, "wb") : nullptr;
    if (!stream)
        return false;
    const bool written = Encode(stream, format);
    std::fclose(stream);
    return written;
}

bool CxImage::Encode(FILE* stream, DWORD format)
{
    CxIOFile file(stream);  // borrows the stream: it stays open
    return Encode(&file, format);
}

bool CxImage::Encode(CxFile* file, DWORD format)
{
    if (format != CXIMAGE_FORMAT_BMP) {
        SetLastError("Encode: Unknown format");
        return false;
    }
    CxImageBMP encoder;
    encoder.Ghost(this);
    const bool written = encoder.Encode(file);
    if (!written)
        SetLastError(encoder.GetLastError());
    return written;
}

bool CxImage::EncodeSafeCheck(CxFile* file)
{
    if (!file) {
        SetLastError("null file handler");
        return true;
    }
    if (!dib) {
        SetLastError("null image!!!");
        return true;
    }
    return false;
}
