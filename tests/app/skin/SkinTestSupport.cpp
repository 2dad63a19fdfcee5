/*
 * Captures bitmaps, bitmap resources and window client areas as Picture values, and compares such
 * pictures pixel by pixel. Every capture goes through FromDC, which blits the source into a
 * DibCanvas and reads it back row by row. SkinTestDialog gives its client a fixed size and puts
 * the buttons and the hint panel at fixed pixel places in OnInitDialog. It then posts WM_APP to
 * itself, so OnRun runs inside DoModal's loop after the dialog is up. OnRun repaints everything,
 * runs the test's script and ends the dialog with IDOK, which RunSkinDialog expects.
 */
#include "SkinTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "AppTestSupport.h"
#include "SkinTestResource.h"

namespace {
// The canvas starts black. Reading it row by row stores pixel (x, y) at index y * width + x, the
// order Picture::At expects.
Picture FromDC(HDC source, int x, int y, int width, int height)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    DibCanvas canvas(width, height, RGB(0, 0, 0));
    BitBlt(canvas.dc(), 0, 0, width, height, source, x, y, SRCCOPY);
    picture.pixels.reserve(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            picture.pixels.push_back(canvas.At(column, row));
    return picture;
}

bool Inside(const RECT& r, int x, int y)
{
    // Half-open like every RECT: for {8, 11, 220, 188}, x = 8 is inside and x = 220 is not.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
}  // namespace

Picture Picture::OfBitmap(HBITMAP bitmap)
{
    BITMAP info = {};
    // A null handle or a failed GetObjectA gives an empty 0 x 0 picture. Any comparison against it
    // then reports every pixel as outside a picture.
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info))
        return Picture();
    HDC memory = CreateCompatibleDC(nullptr);
    // The bitmap must be selected into a memory DC to be a BitBlt source. The previous object is
    // put back before DeleteDC so the bitmap is no longer selected when the caller deletes it.
    HGDIOBJ previous = SelectObject(memory, bitmap);
    Picture picture = FromDC(memory, 0, 0, info.bmWidth, info.bmHeight);
    SelectObject(memory, previous);
    DeleteDC(memory);
    return picture;
}

Picture Picture::OfResource(UINT id)
{
    // Loads from the executable's own module. A missing id, such as IDB_SKIN_MISSING, gives a null
    // handle and so an empty picture.
    HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    Picture picture = OfBitmap(bitmap);
    if (bitmap)
        DeleteObject(bitmap);
    return picture;
}

Picture Picture::OfWindow(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    // A client rectangle's origin is (0, 0), so right and bottom are the width and height.
    Picture picture = FromDC(dc, 0, 0, client.right, client.bottom);
    ReleaseDC(window, dc);
    return picture;
}

std::string CompareArea(const Picture& actual, int ax, int ay, const Picture& expected, int ex, int ey, int width,
                        int height, const std::vector<RECT>& skip)
{
    int differing = 0;
    std::string first;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int px = ax + x, py = ay + y;
            bool skipped = false;
            for (const RECT& r : skip)
                skipped = skipped || Inside(r, px, py);
            if (skipped)
                continue;
            // Out-of-range pixels are counted as differing rather than read, so At never indexes
            // past either vector's end. Only the first difference found is described.
            if (px >= actual.width || py >= actual.height || ex + x >= expected.width || ey + y >= expected.height) {
                if (first.empty())
                    first = "pixel (" + std::to_string(px) + "," + std::to_string(py) + ") outside a picture";
                ++differing;
                continue;
            }
            const COLORREF a = actual.At(px, py), e = expected.At(ex + x, ey + y);
            if (a != e) {
                if (first.empty())
                    first = "pixel (" + std::to_string(px) + "," + std::to_string(py) + "): expected " + ColorText(e) +
                            " (from (" + std::to_string(ex + x) + "," + std::to_string(ey + y) + ")), actual " +
                            ColorText(a);
                ++differing;
            }
        }
    }
    if (!differing)
        return std::string();
    // For example: "pixel (3,4): expected ... actual ...; 12 pixels differ".
    return first + "; " + std::to_string(differing) + " pixels differ";
}

int CountDifferences(const Picture& a, const Picture& b, const RECT& area)
{
    // The area must lie inside both pictures, because At is called with no bounds check.
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (a.At(x, y) != b.At(x, y))
                ++count;
    return count;
}

std::string RectText(const RECT& r)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%ld, %ld, %ld, %ld)", static_cast<long>(r.left), static_cast<long>(r.top),
                  static_cast<long>(r.right), static_cast<long>(r.bottom));
    return text;
}

// Routes the WM_APP that OnInitDialog posts to OnRun.
BEGIN_MESSAGE_MAP(SkinTestDialog, CSkinDialog)
    ON_MESSAGE(WM_APP, &SkinTestDialog::OnRun)
END_MESSAGE_MAP()

SkinTestDialog::SkinTestDialog(WORD skinId) : CSkinDialog(IDD_SKIN_TEST, skinId, nullptr) {}

BOOL SkinTestDialog::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    // From here on, the TolviDisplay member handles the messages of static 1009.
    display.SubclassDlgItem(IDC_SKIN_PANEL, this);
    // Dialog units are wider under Wine than on Windows: give the client the
    // skin's size, as the main window has on Windows at 96 pixels per inch.
    SetClientSize(ClientWidth, ClientHeight);
    showHintButton.MoveWindow(16, 237, 90, 28);
    playHintButton.MoveWindow(16, 271, 90, 28);
    autoPlayButton.MoveWindow(120, 237, 90, 28);
    collapseButton.MoveWindow(120, 271, 90, 28);
    // 212 x 177 at (8, 11), the kPanelWidth x kPanelHeight the panel tests compare against.
    display.MoveWindow(&PanelRect);
    // Posted rather than handled now, so that the script runs only once DoModal has shown the
    // dialog and is dispatching messages.
    PostMessage(WM_APP);
    return TRUE;
}

void SkinTestDialog::SetClientSize(int width, int height)
{
    RECT frame = {0, 0, width, height};
    // Grows the wanted client rectangle by the frame and caption of the current styles (no menu).
    // Its outer width and height are then right - left and bottom - top.
    AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(HWND(nullptr), 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SkinTestDialog::Repaint()
{
    // RDW_UPDATENOW paints synchronously, so the dialog, the buttons and the panel are all painted
    // when this returns.
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void SkinTestDialog::PaintPanel()
{
    // No erase, and UpdateWindow paints at once: each call is exactly one panel WM_PAINT, which
    // the blink tests count.
    display.Invalidate(FALSE);
    display.UpdateWindow();
}

std::vector<RECT> SkinTestDialog::ButtonRects() const
{
    std::vector<RECT> rects;
    for (const CBitmapBtn* button : {&autoPlayButton, &playHintButton, &showHintButton, &collapseButton}) {
        RECT r;
        button->GetWindowRect(&r);
        // GetWindowRect gives screen coordinates. These are converted into this dialog's client
        // coordinates, the ones CompareArea's skip list uses.
        ScreenToClient(&r);
        rects.push_back(r);
    }
    return rects;
}

LRESULT SkinTestDialog::OnRun(WPARAM, LPARAM)
{
    SetForegroundWindow();
    PumpMessages(50);
    Repaint();
    // Whether or not there is a script, the dialog ends with IDOK. A failed ASSERT inside the
    // script leaves only the lambda.
    if (script)
        script(*this);
    EndDialog(IDOK);
    return 0;
}

void RunSkinDialog(const std::function<void(SkinTestDialog&)>& script, WORD skinId)
{
    SkinTestDialog dialog(skinId);
    dialog.script = script;
    // DoModal returns only after OnRun's EndDialog.
    EXPECT_EQ(IDOK, dialog.DoModal());
}
