// CBufferDC: drawing goes to a buffer of the client area and reaches the
// screen in one copy at the end of the paint; the screen is read back.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
// After windows.h, which it needs.
#include <psapi.h>
#include "app/BufferDC.h"
#include "primitives/TransBmp.h"

namespace {

// Colour of the backdrop window behind the test window. Yellow next to the test window's client
// area shows that the buffer's copy was clipped.
const COLORREF kYellow = RGB(255, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kMagenta = RGB(255, 0, 255);

TEST(BufferDC, PaintReachesTheScreenInOneCopyClippedToTheClientArea)
{
    // A second window placed under the test window, so pixels just outside the test window's
    // client area read yellow.
    PaintWindow backdrop;
    backdrop.onPaint = [](PaintWindow& w) {
        CPaintDC dc(&w);
        CRect r;
        w.GetClientRect(&r);
        dc.FillSolidRect(&r, kYellow);
    };
    ASSERT_TRUE(backdrop.Create(100, 100, 300, 200));
    PaintWindow window;
    bool redSquare = false;
    COLORREF midPaint = 0;
    HDC bufferHandle = nullptr, attribHandle = nullptr;
    DWORD bufferType = 0;
    CTransBmp sprite;  // 6 x 6 magenta with a white 2 x 2 centre
    std::vector<COLORREF> spritePixels(36, kMagenta);
    // In a row-major image 6 pixels wide, indices 14, 15, 20 and 21 are (2,2), (3,2), (2,3) and
    // (3,3), the 2 x 2 centre.
    for (int i : {14, 15, 20, 21})
        spritePixels[i] = RGB(255, 255, 255);
    ASSERT_TRUE(sprite.Attach(MakeScreenBitmap(6, 6, spritePixels)));
    window.onPaint = [&](PaintWindow& w) {
        CBufferDC dc(&w);
        // The handles are kept to check, after the paint, that the memory DC was deleted.
        bufferHandle = dc.m_hDC;
        attribHandle = dc.m_hAttribDC;
        bufferType = GetObjectType(dc.m_hDC);
        CRect client;
        w.GetClientRect(&client);
        dc.FillSolidRect(&client, kBlue);
        if (redSquare) {
            CRect square(10, 10, 30, 30);
            dc.FillSolidRect(&square, kRed);
            CRect beyond(110, 60, 140, 100);  // partly outside the 120 x 80 client area
            dc.FillSolidRect(&beyond, kGreen);
            sprite.Draw(&dc, 50, 10);
            // Read from the window while the paint is still going. If drawing went straight to the
            // screen, this would already be red.
            midPaint = WindowPixel(w.m_hWnd, 15, 15);  // what the window shows so far
        }
    };
    ASSERT_TRUE(window.Create(150, 150, 120, 80));
    PumpMessages(100);
    EXPECT_EQ(ColorText(kBlue), ColorText(AwaitScreenPixel(150 + 15, 150 + 15, kBlue))) << "first paint";
    EXPECT_EQ(DWORD(OBJ_MEMDC), bufferType) << "the object's handle is the memory DC";
    EXPECT_EQ(bufferHandle, attribHandle);
    // GetObjectType returns 0 once the DC handle has been deleted.
    EXPECT_EQ(0u, GetObjectType(bufferHandle)) << "the memory DC is deleted after the paint";

    redSquare = true;
    // FALSE leaves the background unerased, so only the buffer's copy changes the pixels.
    window.Invalidate(FALSE);
    window.UpdateWindow();
    EXPECT_EQ(ColorText(kBlue), ColorText(midPaint)) << "nothing reaches the screen before the copy";
    struct Probe {
        const char* name;
        int x, y;  // client coordinates of the test window
        COLORREF expected;
    };
    // (119, 79) lies inside the green rectangle. (120, 70) and (115, 80) lie inside its range but
    // outside the 120 x 80 client area, so yellow there proves clipping. The sprite's white centre
    // is transparent, so (52, 12) shows blue, and (55, 15) is its last pixel at 50 + 5, 10 + 5.
    const Probe probes[] = {
        {"red square", 15, 15, kRed},
        {"background", 5, 5, kBlue},
        {"last client pixel", 119, 79, kGreen},
        {"right of the client area", 120, 70, kYellow},
        {"below the client area", 115, 80, kYellow},
        {"sprite", 50, 10, kMagenta},
        {"sprite's white centre", 52, 12, kBlue},
        {"sprite's corner", 55, 15, kMagenta},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(ColorText(p.expected), ColorText(AwaitScreenPixel(150 + p.x, 150 + p.y, p.expected))) << p.name;
}

TEST(BufferDC, WithoutWindowNothingIsBufferedAndRunTimeClass)
{
    {
        // With no window there is no buffer and m_hDC stays null. Flush and the destructor must
        // still run without a DC.
        CBufferDC dc(nullptr);
        EXPECT_EQ(nullptr, dc.m_hDC);
        dc.Flush();
    }
    const CRuntimeClass* cls = RUNTIME_CLASS(CBufferDC);
    EXPECT_STREQ("CBufferDC", cls->m_lpszClassName);
    EXPECT_EQ(RUNTIME_CLASS(CPaintDC), cls->m_pfnGetBaseClass());
    // A null m_pfnCreateObject means the class is declared dynamic but not dynamically creatable.
    EXPECT_EQ(nullptr, cls->m_pfnCreateObject) << "not creatable by the framework";
    EXPECT_TRUE(cls->IsDerivedFrom(RUNTIME_CLASS(CDC)));
}

// PagefileUsage is the process's private committed memory, used here to measure leaks.
SIZE_T PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

TEST(BufferDC, AThousandPaintsLeaveMemoryFlat)
{
    CTransBmp sprite, preview;
    // Each paint uses both Draw and DrawStretched, so a leak on either path is counted.
    ASSERT_TRUE(sprite.Attach(MakeScreenBitmap(2, 2, {kRed, RGB(255, 255, 255), kGreen, kBlue})));
    ASSERT_TRUE(preview.Attach(MakeScreenBitmap(4, 4, std::vector<COLORREF>(16, kGreen))));
    PaintWindow window;
    int paints = 0;
    window.onPaint = [&](PaintWindow& w) {
        CBufferDC dc(&w);
        CRect client;
        w.GetClientRect(&client);
        dc.FillSolidRect(&client, kBlue);
        sprite.Draw(&dc, 10, 10);
        preview.DrawStretched(&dc, 20, 20, 40, 30);
        ++paints;
    };
    ASSERT_TRUE(window.Create(150, 150, 220, 180));
    auto paint = [&](int times) {
        for (int i = 0; i < times; ++i) {
            window.Invalidate(FALSE);
            window.UpdateWindow();
        }
    };
    // The first 100 paints stay out of the measurement.
    paint(100);  // warm up caches of the system
    const SIZE_T before = PrivateBytes();
    paint(1000);
    const SIZE_T after = PrivateBytes();
    const long long growth = static_cast<long long>(after) - static_cast<long long>(before);
    std::printf("private bytes before %zu after %zu growth %lld over 1000 paints\n", static_cast<size_t>(before),
                static_cast<size_t>(after), growth);
    // 1100 is the 100 warm-up paints plus the 1000 measured ones, one paint for each Invalidate
    // and UpdateWindow.
    EXPECT_GE(paints, 1100);
    // At 32 bits a 220 x 180 buffer takes 158,400 bytes, so leaking one per paint would pass the
    // 512 KiB limit within four paints.
    EXPECT_LT(growth, 512 * 1024) << "a leak of one 220 x 180 buffer per paint would be 150 MB";
}

}  // namespace
