#include <gtest/gtest.h>

#include <string>

#include "Canvas.h"
#include "tests/reader/GameScreenTestAccess.h"

namespace {

constexpr WORD FirstDigitResource = 600;
constexpr POINT Origin = {300, 400};

// Draws the number in the game's digit font with its first glyph's top-left at (x, y).
void DrawNumber(Canvas& canvas, const std::string& digits, int x, int y)
{
    const SIZE glyph = TemplateSize(FirstDigitResource);
    for (char d : digits) {
        canvas.PutTemplate(static_cast<WORD>(FirstDigitResource + (d - '0')), x + glyph.cx / 2, y + glyph.cy / 2);
        x += glyph.cx;
    }
}

class NumberReaders : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen.window = canvas.hwnd();
        screen.originX = Origin.x;
        screen.originY = Origin.y;
    }
    Canvas canvas{848, 600};
    GameScreenTestAccess screen;
};

TEST_F(NumberReaders, EndOfGameNumbers)
{
    DrawNumber(canvas, "2048", Origin.x - 40, Origin.y - 353);  // score band: y - 355 .. y - 339
    DrawNumber(canvas, "13", Origin.x - 35, Origin.y - 333);    // tokens band: y - 335 .. y - 319
    DrawNumber(canvas, "7", Origin.x + 300, Origin.y - 8);      // token-award band: y - 11 .. y + 27
    canvas.Snapshot();
    EXPECT_EQ(2048, screen.ReadScore());
    EXPECT_EQ(13, screen.ReadTokensWon());
    EXPECT_EQ(7, screen.ReadTokensAt40());
}

TEST_F(NumberReaders, NoInkReadsZero)
{
    canvas.Snapshot();
    EXPECT_EQ(0, screen.ReadScore());
    EXPECT_EQ(0, screen.ReadTokensWon());
    EXPECT_EQ(0, screen.ReadTokensAt40());
}

}  // namespace
