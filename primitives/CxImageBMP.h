#pragma once
// CxImageBMP: the BMP encoder. It is only ever a ghost of the image written.
#include "primitives/CxImage.h"

class CxFile;

class CxImageBMP : public CxImage {
public:
    CxImageBMP() = default;
    // Writes the 14-byte file header and then the DIB block as it is held.
    bool Encode(CxFile* file);
};
