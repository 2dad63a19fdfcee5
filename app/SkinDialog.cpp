/*
 * Paints the main dialog from the skin bitmap and draws the text slots over it. OnSize places the
 * five slot rectangles, SetText stores a slot's text and invalidates its rectangle, and OnPaint
 * copies the skin through a memory DC holding the bitmap, then draws every slot in the slots'
 * font. Collapsed, the copy starts collapsedSkinOffset rows down the skin. SetAutoPlaying and
 * SetExpanded swap button faces and repaint the whole window; the font comes from SetTextFont or,
 * failing that, from the first paint.
 */
#include "app/SkinDialog.h"

#include "app/SkinCopy.h"
#include "framework/CPaintDC.h"
#include "framework/DataExchange.h"
#include "framework/ScopedSelection.h"
#include "res/AppResourceIds.h"
#include "res/MainResourceIds.h"

BEGIN_MESSAGE_MAP(CSkinDialog, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CSkinDialog::CSkinDialog(UINT dialogId, WORD skinBitmapId, CWnd* parent) : CDialog(dialogId, parent)
{
    skinBitmap.LoadBitmap(skinBitmapId);
}

CSkinDialog::~CSkinDialog()
{
    // The font goes first; the members follow in reverse order of declaration.
    textFont.reset();
}

void CSkinDialog::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, IDC_AUTOPLAY, autoPlayButton);
    DDX_Control(exchange, IDC_PLAYHINT, playHintButton);
    DDX_Control(exchange, IDC_SHOWHINT, showHintButton);
    DDX_Control(exchange, IDC_COLLAPSE, collapseButton);
}

BOOL CSkinDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    expanded = TRUE;
    GetClientRect(&clientRect);
    autoPlayButton.LoadBitmaps(IDB_AUTOPLAY_NORMAL, IDB_AUTOPLAY_HOVER, IDB_AUTOPLAY_PRESSED, IDB_AUTOPLAY_DISABLED);
    playHintButton.LoadBitmaps(IDB_PLAYHINT_NORMAL, IDB_PLAYHINT_HOVER, IDB_PLAYHINT_PRESSED, IDB_PLAYHINT_DISABLED);
    showHintButton.LoadBitmaps(IDB_SHOWHINT_NORMAL, IDB_SHOWHINT_HOVER, IDB_SHOWHINT_PRESSED, IDB_SHOWHINT_DISABLED);
    collapseButton.LoadBitmaps(IDB_COLLAPSE_NORMAL, IDB_COLLAPSE_HOVER, IDB_COLLAPSE_PRESSED, IDB_COLLAPSE_DISABLED);
    return TRUE;
}

void CSkinDialog::SetAutoPlaying(bool playing)
{
    if (playing) {
        autoPlayButton.LoadBitmaps(IDB_STOP_NORMAL, IDB_STOP_HOVER, IDB_STOP_PRESSED, IDB_STOP_DISABLED);
        showHintButton.EnableWindow(FALSE);
        playHintButton.EnableWindow(FALSE);
    } else {
        autoPlayButton.LoadBitmaps(IDB_AUTOPLAY_NORMAL, IDB_AUTOPLAY_HOVER, IDB_AUTOPLAY_PRESSED,
                                   IDB_AUTOPLAY_DISABLED);
        // Collapsed, the panel that Show Hint would mark is not shown.
        showHintButton.EnableWindow(expanded ? TRUE : FALSE);
        playHintButton.EnableWindow(TRUE);
    }
    // InvalidateRect with no window would repaint every window of the desktop.
    if (m_hWnd) {
        // Any paint already pending is done first; the whole client area is then invalidated so
        // that the next paint shows the new faces.
        UpdateWindow();
        InvalidateRect(nullptr, TRUE);
    }
}

void CSkinDialog::SetExpanded(bool nowExpanded)
{
    if (nowExpanded)
        collapseButton.LoadBitmaps(IDB_COLLAPSE_NORMAL, IDB_COLLAPSE_HOVER, IDB_COLLAPSE_PRESSED,
                                   IDB_COLLAPSE_DISABLED);
    else
        collapseButton.LoadBitmaps(IDB_EXPAND_NORMAL, IDB_EXPAND_HOVER, IDB_EXPAND_PRESSED, IDB_EXPAND_DISABLED);
    if (m_hWnd) {
        UpdateWindow();
        InvalidateRect(nullptr, TRUE);
    }
}

BOOL CSkinDialog::SetText(UINT slot, const char* text, BOOL redraw)
{
    // Slots run from 0 to 4; a higher slot would index past both arrays.
    if (slot >= TextSlotCount)
        return FALSE;
    texts[slot] = text;  // NULL stores an empty string
    if (redraw && m_hWnd)
        InvalidateRect(&textRects[slot], TRUE);
    return TRUE;
}

void CSkinDialog::SetTextFont(CString face, int points, BOOL bold, BYTE italic)
{
    // 96 pixels per inch, not the display's LOGPIXELSY: the slots are laid out
    // in skin pixels, which do not grow with the resolution.
    const int height = -::MulDiv(points, 96, 72);
    const int weight = bold ? FW_BOLD : FW_NORMAL;
    // The old font is released before the new one is made, so a throw while making it leaves
    // textFont empty and the next paint makes Arial 10.
    textFont.reset();
    auto font = std::make_unique<CFont>();
    font->CreateFont(height, 0, 0, 0, weight, italic, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
    textFont = std::move(font);
}

void CSkinDialog::OnPaint()
{
    CPaintDC dc(this);
    // With no paint DC nothing can be drawn.
    if (!dc.m_hDC)
        return;
    GetClientRect(&clientRect);
    const int w = clientRect.right - clientRect.left;
    const int h = clientRect.bottom - clientRect.top;
    {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        ScopedSelection skin(memory, skinBitmap.m_hObject);
        // When the skin cannot be selected, the empty size makes CopySkinArea fill the area with
        // the dialog colour.
        const SIZE skinSize = skin.Selected() ? BitmapSize(skinBitmap) : SIZE{0, 0};
        // With a 400-row skin, an offset of 150 and a 300-row client area, rows 0 to 249 come from
        // skin rows 150 to 399, and the last 50 repeat row 399.
        CopySkinArea(dc, w, h, memory, skinSize, 0, expanded ? 0 : collapsedSkinOffset);
    }
    // textFont may still be empty here, and the selection below dereferences it.
    if (!textFont)
        SetTextFont("Arial", 10, FALSE, FALSE);
    ScopedSelection font(dc, textFont->m_hObject);
    // Transparent, so that the skin shows between the letters.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    for (UINT slot = 0; slot < TextSlotCount; ++slot) {
        RECT rect = textRects[slot];
        // Left-aligned at the top, clipped to the rectangle, never wrapped.
        dc.DrawText(texts[slot], &rect, DT_SINGLELINE);
    }
}

BOOL CSkinDialog::OnEraseBkgnd(CDC*)
{
    return FALSE;  // the paint covers every pixel
}

void CSkinDialog::OnSize(UINT, int, int cy)
{
    // The dialog's default handling runs before the slots are placed.
    Default();
    if (cy < 1)
        return;  // minimised: the slots keep their places
    GetClientRect(&clientRect);
    const int w = clientRect.right - clientRect.left;
    const int h = clientRect.bottom - clientRect.top;
    // Every rectangle is measured from the bottom and right edges, so the slots keep their places
    // relative to that corner as the window grows; at 300 x 200 the status slot is
    // (9,181)-(225,198) and the Games slot (82,62)-(184,75).
    textRects[0] = RECT{9, h - 19, w - 75, h - 2};
    textRects[1] = RECT{w - 59, h - 19, w, h - 4};
    textRects[2] = RECT{w - 218, h - 138, w - 116, h - 125};
    textRects[3] = RECT{w - 115, h - 138, w - 5, h - 125};
    textRects[4] = RECT{w - 218, h - 125, w - 5, h - 110};
}
