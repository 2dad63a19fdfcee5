// The window's painters free every GDI object they make for a paint: a
// thousand paints of each leave as many live GDI objects as there were
// before. (A leaked mask or memory DC is too small for a memory check to
// see.)
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "AppTestSupport.h"
#include "SkinTestSupport.h"
#include "app/BufferDC.h"
#include "engine/Engine.h"
#include "settings/OptionValues.h"
#include "state/GameAreaFlags.h"
#include "state/HintSprites.h"
#include "tests/common/GdiObjectCount.h"

namespace {

constexpr int Paints = 1000;

const COLORREF kWhite = RGB(255, 255, 255);

// A sprite with white (transparent) pixels, so that every draw needs its mask.
HBITMAP SpriteBitmap(int width, int height, COLORREF color)
{
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back((x + y) % 3 ? color : kWhite);
    return MakeScreenBitmap(width, height, pixels);
}

// The process-wide pictures and flags the hint panel reads, put back after the test.
class PaintLeak : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        elementSprites[ElemPlayAgain].DeleteObject();
        previewBitmap.DeleteObject();
        previewSourceRect = RECT{0, 0, 0, 0};
        pieceScreen = false;
        AlwaysHint = OptionDefaults::AlwaysHint;
        markerBlinkPhase = false;
        markerBlinkCount = 0;
    }
};

TEST_F(PaintLeak, AThousandPaintsOfEachPainterLeaveNoGdiObjectBehind)
{
    RunSkinDialog([](SkinTestDialog& d) {
        CTransBmp sprite;
        ASSERT_TRUE(sprite.Attach(SpriteBitmap(12, 9, RGB(20, 160, 40))));
        ASSERT_TRUE(elementSprites[ElemPlayAgain].Attach(SpriteBitmap(30, 20, RGB(30, 60, 200))));
        ASSERT_TRUE(previewBitmap.Attach(SpriteBitmap(300, 200, RGB(200, 120, 10))));
        previewSourceRect = RECT{0, 0, 299, 199};
        // Without AlwaysHint the marker shows at every paint after a hint.
        AlwaysHint = false;

        PaintWindow buffered;
        buffered.onPaint = [](PaintWindow& w) {
            CBufferDC dc(&w);
            CRect client;
            w.GetClientRect(&client);
            dc.FillSolidRect(&client, RGB(90, 90, 200));
        };
        ASSERT_TRUE(buffered.Create(600, 100, 220, 180));

        const ScreenState nothingShown(ElementAbsent, ScreenStateLength);
        ScreenState playAgainShown = nothingShown;
        playAgainShown.SetAt(ElemPlayAgain, ElementShown);
        auto repaint = [](CWnd& window) {
            window.Invalidate(FALSE);
            window.UpdateWindow();
        };
        struct Painter {
            const char* name;
            std::function<void()> paint;
        };
        const Painter painters[] = {
            {"transparent draw",
             [&] {
                 HDC dc = GetDC(d.m_hWnd);
                 sprite.DrawTransparent(dc, 30, 40);
                 ReleaseDC(d.m_hWnd, dc);
             }},
            {"stretched transparent draw",
             [&] {
                 HDC dc = GetDC(d.m_hWnd);
                 sprite.DrawTransparentStretched(dc, 30, 40, 40, 25);
                 ReleaseDC(d.m_hWnd, dc);
             }},
            {"buffered paint", [&] { repaint(buffered); }},
            {"skin and text slots",
             [&] {
                 d.SetText(CSkinDialog::SlotStatus, "Monitoring game...", TRUE);
                 // The dialog alone: its children have rows of their own.
                 RedrawWindow(d.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
             }},
            {"hint panel with a sprite and the marker",
             [&] {
                 pieceScreen = false;
                 d.display.SetState(playAgainShown);
                 d.display.ShowHint({ElemPlayAgain});
                 d.display.UpdateWindow();
             }},
            {"hint panel with the piece preview",
             [&] {
                 pieceScreen = true;
                 d.display.SetState(nothingShown);
                 d.display.ShowHint({ElemPiece});
                 d.display.UpdateWindow();
             }},
            {"bitmap button", [&] { repaint(d.autoPlayButton); }},
            {"lit bitmap button",
             [&] {
                 d.showHintButton.hovering = TRUE;
                 repaint(d.showHintButton);
                 d.showHintButton.hovering = FALSE;
             }},
        };
        for (const Painter& painter : painters) {
            // What the system makes for good on a first paint does not count.
            for (int i = 0; i < 20; ++i)
                painter.paint();
            const int before = LiveGdiObjects();
            for (int i = 0; i < Paints; ++i)
                painter.paint();
            EXPECT_EQ(before, LiveGdiObjects())
                << painter.name << ": GDI objects before and after " << Paints << " paints";
        }
        buffered.DestroyWindow();
    });
}

}  // namespace
