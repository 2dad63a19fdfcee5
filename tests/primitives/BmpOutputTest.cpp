/*
 * Checks the BMP writer byte by byte. A 24-bit image and indexed images at 8, 4 and 1 bits per
 * pixel are saved to temp files and compared with headers, palettes and rows built here. Failures
 * are checked for their error texts and for leaving the target file empty. SaveBitmapFile and
 * Encode to a caller's FILE* are checked too, and CxIOFile is exercised both over a caller's
 * stream and without one. Every test removes its temp file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "primitives/CxIOFile.h"
#include "primitives/CxImage.h"
#include "primitives/SaveBitmapFile.h"
#include "tests/primitives/TestWindow.h"

namespace {

std::string TempPath(const char* name)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // Every name gets one shared prefix in the user's temp folder; each test reuses a fixed name
    // and removes the file at the end.
    return std::string(folder) + "quorvin-prim-" + name;
}

std::vector<BYTE> ReadFileBytes(const std::string& path)
{
    std::vector<BYTE> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        bytes.push_back(BYTE(c));
    std::fclose(f);
    return bytes;
}

DWORD Le32(const std::vector<BYTE>& b, size_t at)
{
    // Reads a little-endian 32-bit field, the byte order of all BMP header fields.
    return DWORD(b[at]) | DWORD(b[at + 1]) << 8 | DWORD(b[at + 2]) << 16 | DWORD(b[at + 3]) << 24;
}

WORD Le16(const std::vector<BYTE>& b, size_t at)
{
    return WORD(b[at] | b[at + 1] << 8);
}

void ExpectBytes(const std::vector<BYTE>& expected, const std::vector<BYTE>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(int(expected[i]), int(actual[i])) << "byte " << i;
}

void Put32(std::vector<BYTE>& b, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(BYTE(v >> (8 * i)));
}

}  // namespace

TEST(BmpOutput, ThreeByTwo24BitFileByteByByte)
{
    CxImage image;
    ASSERT_NE(nullptr, image.Create(3, 2, 24));
    // Filling the buffer with 0xEE first gives the row padding a known value; the writer copies
    // rows as the image holds them, so the padding shows up as 0xEE in the file.
    std::memset(image.GetBits(0), 0xEE, image.GetHeader().biSizeImage);  // padding as the image holds it
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.SetPixelColor(x, y, RGB(10 * x + 1, 20 * y + 2, 30 + x + y));
    const std::string path = TempPath("3x2.bmp");
    ASSERT_TRUE(image.Save(path.c_str(), CXIMAGE_FORMAT_BMP));

    std::vector<BYTE> expected = {'B', 'M'};
    // A 14-byte file header plus a 40-byte info header make 54 bytes. Each row of 3 pixels is 9
    // bytes padded to 12, so two rows take 24 bytes and the file 78.
    Put32(expected, 78);  // bfSize
    Put32(expected, 0);   // both reserved words
    Put32(expected, 54);  // bfOffBits
    Put32(expected, 40);
    Put32(expected, 3);
    Put32(expected, 2);
    expected.push_back(1);
    expected.push_back(0);  // planes
    expected.push_back(24);
    expected.push_back(0);  // bits per pixel
    Put32(expected, 0);     // BI_RGB
    Put32(expected, 24);    // biSizeImage
    // The two 3780 values fill the horizontal and vertical resolution fields; the zeros after them
    // are the used and important colour counts of a 24-bit file.
    Put32(expected, 3780);
    Put32(expected, 3780);
    Put32(expected, 0);
    Put32(expected, 0);
    for (int y = 0; y < 2; ++y) {  // bottom row first
        for (int x = 0; x < 3; ++x) {
            // Pixels are stored blue, green, red, so the third argument of RGB comes first.
            expected.push_back(BYTE(30 + x + y));
            expected.push_back(BYTE(20 * y + 2));
            expected.push_back(BYTE(10 * x + 1));
        }
        for (int pad = 0; pad < 3; ++pad)
            expected.push_back(0xEE);
    }
    ExpectBytes(expected, ReadFileBytes(path));
    std::remove(path.c_str());
}

TEST(BmpOutput, IndexedLayouts)
{
    struct Case {
        DWORD bpp;
        DWORD width;
        DWORD colors;
        DWORD offBits;
        DWORD stride;
    };
    // The stride is the row size rounded up to four bytes: 5 pixels at 8 bits is 5 bytes, so 8; at
    // 4 bits it is 3 bytes, so 4; 9 pixels at 1 bit are 2 bytes, so 4. offBits is 54 plus four
    // bytes per palette entry: 1078, 118 and 62.
    for (const Case c : {Case{8, 5, 256, 1078, 8}, Case{4, 5, 16, 118, 4}, Case{1, 9, 2, 62, 4}}) {
        SCOPED_TRACE(c.bpp);
        CxImage image;
        ASSERT_NE(nullptr, image.Create(c.width, 2, c.bpp));
        std::memset(image.GetBits(0), 0, image.GetHeader().biSizeImage);
        RGBQUAD* palette = image.GetPalette();
        for (DWORD i = 0; i < c.colors; ++i)
            palette[i] = RGBQUAD{BYTE(i), BYTE(i + 1), BYTE(i + 2), 0};
        // One pixel set to index 1 keeps the compared rows from being all zero.
        image.SetPixelIndex(1, 0, 1);
        const std::string path = TempPath("indexed.bmp");
        ASSERT_TRUE(image.Save(path.c_str(), CXIMAGE_FORMAT_BMP));
        const std::vector<BYTE> bytes = ReadFileBytes(path);
        std::remove(path.c_str());
        ASSERT_EQ(size_t(c.offBits + 2 * c.stride), bytes.size());
        EXPECT_EQ(c.offBits + 2 * c.stride, Le32(bytes, 2));
        EXPECT_EQ(c.offBits, Le32(bytes, 10));
        EXPECT_EQ(c.bpp, Le16(bytes, 28));
        // Offset 46 is the used-colour count, which must hold the full palette size.
        EXPECT_EQ(c.colors, Le32(bytes, 46));
        for (DWORD i = 0; i < c.colors; ++i) {
            // An RGBQUAD is stored blue, green, red, reserved, so byte 0 holds i, byte 2 holds i +
            // 2 and byte 3 holds zero.
            ASSERT_EQ(BYTE(i), bytes[54 + 4 * i]) << "palette entry " << i;
            ASSERT_EQ(BYTE(i + 2), bytes[54 + 4 * i + 2]) << "palette entry " << i;
            ASSERT_EQ(0, bytes[54 + 4 * i + 3]) << "palette entry " << i;
        }
        // The rows in the file must equal the image's own buffer byte for byte, padding included.
        EXPECT_EQ(0, std::memcmp(image.GetBits(0), &bytes[c.offBits], 2 * c.stride)) << "pixel rows";
    }
}

TEST(BmpOutput, FailuresAndTheirTexts)
{
    struct Case {
        const char* what;
        bool filled;
        DWORD format;
        const char* text;
    };
    // An empty image with an unknown format gets the unknown-format text, not the null-image text,
    // so the format is checked before the pixels.
    const Case cases[] = {
        {"unknown format", true, 2, "Encode: Unknown format"},
        {"unknown format on an empty image", false, 0, "Encode: Unknown format"},
        {"empty image", false, CXIMAGE_FORMAT_BMP, "null image!!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CxImage image;
        if (c.filled) {
            ASSERT_NE(nullptr, image.Create(2, 2, 24));
        }
        const std::string path = TempPath("failure.bmp");
        FILE* old = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, old);
        std::fputs("old content", old);
        std::fclose(old);
        EXPECT_FALSE(image.Save(path.c_str(), c.format));
        EXPECT_STREQ(c.text, image.GetLastError());
        // The file was opened, hence emptied, before anything was looked at.
        EXPECT_EQ(0u, ReadFileBytes(path).size());
        std::remove(path.c_str());
    }

    CxImage image;
    ASSERT_NE(nullptr, image.Create(2, 2, 24));
    // A null CxFile is rejected with its own text.
    EXPECT_FALSE(image.Encode(static_cast<CxFile*>(nullptr), CXIMAGE_FORMAT_BMP));
    EXPECT_STREQ("null file handler", image.GetLastError());

    CxImage unopened;
    ASSERT_NE(nullptr, unopened.Create(2, 2, 24));
    EXPECT_FALSE(unopened.Save("Z:\\no\\such\\folder\\x.bmp", CXIMAGE_FORMAT_BMP));
    EXPECT_STREQ("", unopened.GetLastError()) << "a file that cannot be opened sets no text";
    // A null path fails as well.
    EXPECT_FALSE(unopened.Save(nullptr, CXIMAGE_FORMAT_BMP));
}

TEST(BmpOutput, SaveBitmapFileWritesTheBitmap)
{
    // A 4 x 3 bitmap saved as 24 bits has rows of 12 bytes with no padding, so the file is 54 + 36
    // bytes.
    HBITMAP bitmap = testwin::MakeDib32(4, 3, [](int x, int y) { return RGB(x * 60, y * 70, 5); });
    const std::string path = TempPath("saved.bmp");
    ASSERT_TRUE(SaveBitmapFile(bitmap, path.c_str()));
    const std::vector<BYTE> bytes = ReadFileBytes(path);
    ASSERT_EQ(size_t(54 + 12 * 3), bytes.size());
    EXPECT_EQ(24, Le16(bytes, 28));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // Row y of the bitmap is row 2 - y of the file, because BMP stores the bottom row
            // first.
            const size_t at = 54 + size_t(2 - y) * 12 + size_t(x) * 3;  // bottom row first
            EXPECT_EQ(5, bytes[at]) << x << "," << y;
            EXPECT_EQ(y * 70, bytes[at + 1]) << x << "," << y;
            EXPECT_EQ(x * 60, bytes[at + 2]) << x << "," << y;
        }
    EXPECT_EQ(OBJ_BITMAP, DWORD(GetObjectType(bitmap))) << "the bitmap stays the caller's";
    DeleteObject(bitmap);

    EXPECT_FALSE(SaveBitmapFile(nullptr, path.c_str()));
    EXPECT_EQ(0u, ReadFileBytes(path).size()) << "an unreadable bitmap leaves an empty file";
    std::remove(path.c_str());
}

TEST(BmpOutput, IOFileOverACallersStreamNeverClosesIt)
{
    const std::string path = TempPath("stream.bin");
    FILE* stream = std::fopen(path.c_str(), "w+b");
    ASSERT_NE(nullptr, stream);
    {
        CxIOFile file(stream);
        EXPECT_EQ(3u, file.Write("abc", 1, 3));
        EXPECT_TRUE(file.PutC('d'));
        CxFile& base = file;
        // The qualified call bypasses the override and runs the base class PutC.
        EXPECT_TRUE(base.CxFile::PutC('e')) << "the base PutC writes one byte";
        EXPECT_TRUE(file.Flush());
        EXPECT_EQ(5, file.Tell());
        EXPECT_EQ(5, file.Size());
        EXPECT_EQ(5, file.Tell()) << "Size puts the position back";
        EXPECT_TRUE(file.Seek(1, SEEK_SET));
        EXPECT_EQ('b', file.GetC());
        char two[2] = {};
        EXPECT_EQ(2u, file.Read(two, 1, 2));
        EXPECT_EQ('c', two[0]);
        EXPECT_EQ(0, file.Error());
        EXPECT_TRUE(file.Close()) << "not owned: nothing to close";
    }
    // Still open after Close and after the destructor.
    EXPECT_EQ(0, std::fseek(stream, 0, SEEK_END));
    EXPECT_NE(EOF, std::fputc('z', stream));
    EXPECT_EQ(0, std::fclose(stream));
    // Five bytes written through the wrapper plus the 'z' appended afterwards make six.
    EXPECT_EQ(6u, ReadFileBytes(path).size());
    std::remove(path.c_str());
}

TEST(BmpOutput, IOFileWithoutAStream)
{
    // With no stream each call fails softly: zero counts, -1 from Size, Error and GetC, false from
    // Seek, Flush and PutC, Eof true, and Close still succeeds.
    CxIOFile file;
    char buffer[4];
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(0u, file.Read(buffer, 1, 4));
    EXPECT_EQ(0u, file.Write(buffer, 1, 4));
    EXPECT_FALSE(file.Seek(0, SEEK_SET));
    EXPECT_EQ(0, file.Tell());
    EXPECT_EQ(-1, file.Size());
    EXPECT_FALSE(file.Flush());
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(-1, file.Error());
    EXPECT_FALSE(file.PutC('x'));
    EXPECT_EQ(-1, file.GetC());
}

TEST(BmpOutput, EncodeToAStreamLeavesItOpen)
{
    CxImage image;
    ASSERT_NE(nullptr, image.Create(1, 1, 24));
    const std::string path = TempPath("encode.bmp");
    FILE* stream = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, stream);
    EXPECT_TRUE(image.Encode(stream, CXIMAGE_FORMAT_BMP));
    EXPECT_NE(EOF, std::fputc('!', stream)) << "the stream stays open";
    EXPECT_EQ(0, std::fclose(stream));
    // One 24-bit pixel is a 3-byte row padded to 4, so Encode writes 54 + 4 = 58 bytes, and the
    // '!' written afterwards adds one.
    EXPECT_EQ(size_t(58 + 1), ReadFileBytes(path).size());
    std::remove(path.c_str());
}
