#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <string>

#include "DigitCanvas.h"
#include "DigitTestBitmaps.h"
#include "TestWindow.h"
#include "primitives/Capture.h"
#include "primitives/ColorSearch.h"
#include "primitives/TextRecog.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

std::string Printable(const CString& text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out += text[i] == static_cast<char>(0xFF) ? std::string("<FF>") : std::string(1, text[i]);
    return out;
}

// A display bitmap of a glyph, as a capture of the screen would give it.
HBITMAP GlyphBitmap(const digitcanvas::Glyph& glyph)
{
    return testwin::MakeDisplayBitmap(int(glyph[0].size()), int(glyph.size()),
                                      [&](int x, int y) { return glyph[y][x] ? kBlack : kWhite; });
}

}  // namespace

TEST(TextRecog, EveryCommittedGlyphReadsAsItsDigit)
{
    for (int d = 0; d < 10; ++d) {
        const digitcanvas::Glyph glyph = digitcanvas::DigitGlyph(d);
        ASSERT_EQ(size_t(digitcanvas::kGlyphHeight), glyph.size()) << "digit " << d;
        ASSERT_EQ(size_t(digitcanvas::kGlyphWidth), glyph[0].size()) << "digit " << d;
        const HBITMAP bitmap = GlyphBitmap(glyph);
        EXPECT_EQ('0' + d, TextRecog::RecogniseDigit(bitmap, kBlack, kWhite, 65)) << "digit " << d;
        DeleteObject(bitmap);
    }
    const HBITMAP block = GlyphBitmap(digitcanvas::BlockGlyph());
    EXPECT_EQ('.', TextRecog::RecogniseDigit(block, kBlack, kWhite, 65));
    DeleteObject(block);
    const HBITMAP empty = testbmp::MakeDib24(10, 12, kWhite);
    EXPECT_EQ(static_cast<char>(-1), TextRecog::RecogniseDigit(empty, kBlack, kWhite, 65));
    DeleteObject(empty);
}

TEST(TextRecog, ColumnScans)
{
    // Columns with ink: ##..#.##..  (region of 10 x 3, ink in the middle row)
    const char* columns = "##..#.##..";
    const HBITMAP isolated = testbmp::MakeDib24(10, 3, kWhite);
    for (int x = 0; x < 10; ++x)
        if (columns[x] == '#')
            testbmp::SetPixel24(isolated, x, 1, kBlack);
    const RECT region = {100, 50, 109, 52};
    struct Case {
        int startX;
        int glyphStart;
        int blank;
    };
    const Case cases[] = {
        {0, 3, 2},  {1, 3, 2},  {2, 3, 2},  {3, 3, 3},  {4, 5, 5},    {5, 5, 5},
        {6, -1, 8}, {7, -1, 8}, {8, -1, 8}, {9, -1, 9}, {10, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.glyphStart, TextRecog::NextGlyphStart(isolated, region, c.startX, kBlack))
            << "glyph start from " << c.startX;
        EXPECT_EQ(c.blank, TextRecog::NextBlankColumn(isolated, region, c.startX, kBlack))
            << "blank column from " << c.startX;
    }
    // Only exact ink counts.
    EXPECT_EQ(-1, TextRecog::NextBlankColumn(isolated, RECT{0, 0, 1, 2}, 0, kBlack));
    EXPECT_EQ(0, TextRecog::NextBlankColumn(isolated, RECT{0, 0, 1, 2}, 0, RGB(1, 0, 0)));
    DeleteObject(isolated);
}

TEST(TextRecog, ToIntSkipsOtherCharactersAndSaturates)
{
    struct Case {
        std::string text;
        int value;
    };
    const Case cases[] = {
        {"0", 0},
        {"13", 13},
        {"1.3", 13},
        {"", 0},
        {"...", 0},
        {"\xFF"
         "7\xFF",
         7},
        {"0002048", 2048},
        {"123456789", 123456789},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999", INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, TextRecog::ToInt(CString(c.text))) << "text \"" << c.text << "\"";
}

TEST(TextRecog, ReadNumberFromACapturedWindow)
{
    using digitcanvas::kGlyphHeight;
    using digitcanvas::kGlyphWidth;
    const int rowStep = 20;
    // Each case draws on its own row of one window.
    digitcanvas::Canvas canvas(400, 260);
    struct Layout {
        const char* what;
        RECT region;
        CString expected;
        bool tight;
    };
    std::vector<Layout> layouts;
    int row = 0;
    auto top = [&] { return 4 + row * rowStep; };
    // Numbers in the font, with blank margin around them and a blank row below.
    for (const char* number : {"0", "7", "13", "2048", "123456789"}) {
        const int end = canvas.PutNumber(number, 10, top());
        layouts.push_back({number, {5, top() - 2, end + 3, top() + kGlyphHeight}, number, true});
        ++row;
    }
    {  // Ink touching the region's left edge: the 1 is passed over.
        canvas.PutNumber("13", 10, top());
        layouts.push_back({"ink at the left edge", {11, top() - 1, 40, top() + kGlyphHeight}, "3", true});
        ++row;
    }
    {  // Ink touching the right edge: the 3 has no blank column after it.
        canvas.PutNumber("13", 10, top());
        layouts.push_back(
            {"ink at the right edge", {5, top() - 1, 10 + kGlyphWidth + 8, top() + kGlyphHeight}, "1", true});
        ++row;
    }
    {  // No blank column between two digits: one glyph, unknown.
        canvas.Put(digitcanvas::DigitGlyph(1), 10, top());
        canvas.Put(digitcanvas::DigitGlyph(3), 10 + kGlyphWidth - 2, top());
        layouts.push_back({"two digits joined", {5, top() - 1, 40, top() + kGlyphHeight}, ".", true});
        ++row;
    }
    {  // An unknown glyph between two digits.
        canvas.Put(digitcanvas::DigitGlyph(1), 10, top());
        canvas.Put(digitcanvas::BlockGlyph(), 10 + kGlyphWidth, top());
        canvas.Put(digitcanvas::DigitGlyph(3), 10 + 2 * kGlyphWidth, top());
        layouts.push_back({"1?3", {5, top() - 1, 50, top() + kGlyphHeight}, "1.3", true});
        ++row;
    }
    {  // Ink only in the region's last row: with tight bounds the glyph becomes
        // the blank row just above the region.
        for (int x = 14; x < 20; ++x)
            canvas.Set(x, top() + 5);
        layouts.push_back({"ink in the last row", {5, top(), 30, top() + 5}, CString(static_cast<char>(0xFF)), true});
        ++row;
    }
    {  // A region exactly as tall as the glyphs: without tight bounds it is the
        // glyph image; with tight bounds its bottom row is lost.
        canvas.PutNumber("58", 10, top());
        layouts.push_back({"exact height, not tight", {5, top(), 40, top() + kGlyphHeight - 1}, "58", false});
        layouts.push_back({"exact height, tight", {5, top(), 40, top() + kGlyphHeight - 1}, "..", true});
        ++row;
    }
    {  // Digits further apart than one glyph image.
        canvas.PutNumber("6", 10, top());
        canvas.PutNumber("9", 40, top());
        layouts.push_back({"spaced digits", {5, top() - 3, 60, top() + kGlyphHeight + 2}, "69", true});
        ++row;
    }

    testwin::TestWindow window(200, 150, 400, 260, canvas.Pixels());
    ASSERT_TRUE(window.Show());
    SnapshotWindow(window.hwnd(), &windowSnapshot);
    ASSERT_NE(nullptr, windowSnapshot);

    TextRecog reader;
    reader.SetSource(window.hwnd(), 0, 0);
    for (const Layout& l : layouts) {
        const CString text = reader.ReadNumber(l.region, kBlack, kWhite, false, 65, 1, l.tight);
        EXPECT_EQ(Printable(l.expected), Printable(text)) << l.what;
    }
    const int values[] = {0, 7, 13, 2048, 123456789};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(values[i], TextRecog::ToInt(reader.ReadNumber(layouts[i].region, kBlack, kWhite, false, 25, 1, true)))
            << layouts[i].what;
    EXPECT_EQ(13, TextRecog::ToInt(reader.ReadNumber(layouts[8].region, kBlack, kWhite, false, 65, 1, true)))
        << layouts[8].what;

    DeleteObject(windowSnapshot);
    windowSnapshot = nullptr;
}

TEST(TextRecog, ReadNumberOfAnEmptyRegionOrWithoutSnapshot)
{
    testwin::TestWindow window(200, 150, 60, 30, [](int, int) { return RGB(255, 255, 255); });
    ASSERT_TRUE(window.Show());
    SnapshotWindow(window.hwnd(), &windowSnapshot);
    TextRecog reader;
    reader.SetSource(window.hwnd(), 0, 0);
    EXPECT_EQ("", Printable(reader.ReadNumber(RECT{0, 0, 59, 29}, kBlack, kWhite, false, 65, 1, true)));
    DeleteObject(windowSnapshot);
    windowSnapshot = nullptr;
    // Nothing to cut from: no glyph, no crash.
    EXPECT_EQ(0, TextRecog::ToInt(reader.ReadNumber(RECT{0, 0, 59, 29}, kBlack, kWhite, false, 65, 1, true)));
}

TEST(TextRecog, ANegativeAdvanceStillEnds)
{
    digitcanvas::Canvas canvas(80, 20);
    canvas.PutNumber("42", 10, 4);
    testwin::TestWindow window(200, 150, 80, 20, canvas.Pixels());
    ASSERT_TRUE(window.Show());
    SnapshotWindow(window.hwnd(), &windowSnapshot);
    TextRecog reader;
    reader.SetSource(window.hwnd(), 0, 0);
    const RECT region = {2, 2, 60, 17};
    EXPECT_EQ("42", Printable(reader.ReadNumber(region, kBlack, kWhite, false, 65, 1, true)));
    EXPECT_EQ("42", Printable(reader.ReadNumber(region, kBlack, kWhite, false, 65, 0, true)));
    // Going back over the glyph just read would repeat it for ever; the scan stops instead.
    const CString back = reader.ReadNumber(region, kBlack, kWhite, false, 65, -20, true);
    EXPECT_LE(back.GetLength(), 2) << Printable(back);
    DeleteObject(windowSnapshot);
    windowSnapshot = nullptr;
}
