#include "primitives/SaveBitmapFile.h"

#include "primitives/CxImage.h"

bool SaveBitmapFile(HBITMAP bitmap, const char* path)
{
    CxImage image;
    // A bitmap that cannot be read leaves the image empty; the save then
    // reports it (an empty file and false).
    image.CreateFromHBITMAP(bitmap);
    return image.Save(path, CXIMAGE_FORMAT_BMP);
}
