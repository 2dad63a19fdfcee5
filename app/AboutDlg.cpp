/*
 * Shows the about box: it draws two link texts in blue over the screen areas of two dialog
 * controls, turns the pointer into a hand over either area and opens the matching page through
 * OpenPage on a left click. Painting and hit testing both use the window rectangles of the same
 * two controls, so moving a control in the template moves both its text and its clickable area.
 * Each paint also puts the legal warning and the trademark notice into two other controls, in a
 * small font made on the first paint.
 */
#include "app/AboutDlg.h"
#include "app/PageOpener.h"

#include <shellapi.h>

#include <string>

#include "res/DialogIds.h"

// The maker and its pages are placeholders of our own: no such company or
// site exists (".example" hosts never resolve).
// The link texts are drawn in the paint context's own (system) font, so they
// are kept short enough for their areas.
const char* const CAboutDlg::WebsiteLinkText = "www.marun.example";
const char* const CAboutDlg::ContactLinkText = "help@marun.example";
const char* const CAboutDlg::WebsitePage = "https://www.marun.example/";
const char* const CAboutDlg::ContactPage = "https://www.marun.example/support";

// The pointer returned points into a function-local static, so it stays valid after the call and
// for every later caller; callers must not free it.
const char* CAboutDlg::LegalWarning()
{
    // Built once, on first use, and kept for the rest of the run.
    static const std::string text = std::string("Warning: this program is protected by copyright law. ") +
                                    "Copying or passing it on without the maker's permission may lead to "
                                    "claims for damages and to prosecution.";
    return text.c_str();
}

// Same pattern as LegalWarning: one static string per run, returned as a pointer that callers must
// not free.
const char* CAboutDlg::TrademarkNotice()
{
    static const std::string text =
        std::string("Kelmarro and kelmarro.example are trademarks of Kelmarro Play Ltd. ") +
        "Boardhall is a trademark of Boardhall Games Inc., and Dicehaven of Dicehaven Media. "
        "This program is not made or endorsed by them. All names here are fictitious.";
    return text.c_str();
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, nullptr) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::OnPaint()
{
    CPaintDC dc(this);

    // Pairs each link area's control id with the text drawn over it; OnMouseMove and OnLButtonDown
    // test the same two ids.
    const struct {
        int id;
        const char* text;
    } links[] = {{IDC_ABOUT_WEBSITE_AREA, WebsiteLinkText}, {IDC_ABOUT_CONTACT_AREA, ContactLinkText}};
    for (const auto& link : links) {
        // A control missing from the template gets no text, and nothing else fails.
        HWND area = ::GetDlgItem(m_hWnd, link.id);
        if (!area)
            continue;
        CRect rect;
        ::GetWindowRect(area, &rect);
        // GetWindowRect gives screen coordinates, but the paint DC draws in client coordinates, so
        // without this the text would land away from its area.
        ScreenToClient(&rect);
        // The text is drawn with no background box, so the dialog's own background shows around
        // the letters.
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 255));
        dc.DrawText(link.text, -1, &rect, DT_CENTER);
    }

    // The font is made only once, 11 units high, 5 wide and weight 200 (lighter than the normal
    // 400). Later paints reuse it, and the CFont member frees it when the dialog goes.
    if (!noticeFont_.m_hObject)
        noticeFont_.CreateFont(11, 5, 0, 0, 200, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, nullptr);
    const struct {
        int id;
        const char* text;
    } notices[] = {{IDC_ABOUT_LEGAL, LegalWarning()}, {IDC_ABOUT_TRADEMARK, TrademarkNotice()}};
    for (const auto& notice : notices) {
        HWND control = ::GetDlgItem(m_hWnd, notice.id);
        if (!control)
            continue;
        ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(noticeFont_.m_hObject), TRUE);
        ::SetWindowTextA(control, notice.text);
    }
}

// Both the rectangle and the cursor are in screen coordinates. PtInRect counts the left and top
// edges as inside and the right and bottom edges as outside, and a missing control never matches.
bool CAboutDlg::CursorIn(int controlId, POINT cursor) const
{
    HWND control = ::GetDlgItem(m_hWnd, controlId);
    if (!control)
        return false;
    RECT rect;
    ::GetWindowRect(control, &rect);
    return ::PtInRect(&rect, cursor) != FALSE;
}

void CAboutDlg::OnMouseMove(UINT flags, CPoint point)
{
    // The cursor position now, not the message's: both areas are tested in screen coordinates.
    POINT cursor;
    ::GetCursorPos(&cursor);
    // With a null instance the cursor is a shared system one, so it is never destroyed here.
    HCURSOR hand = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND));
    if (CursorIn(IDC_ABOUT_WEBSITE_AREA, cursor))
        ::SetCursor(hand);
    // The two areas are tested separately, so a point inside both still only sets the same hand
    // cursor.
    if (CursorIn(IDC_ABOUT_CONTACT_AREA, cursor))
        ::SetCursor(hand);
    CDialog::OnMouseMove(flags, point);
}

void CAboutDlg::OnLButtonDown(UINT flags, CPoint point)
{
    POINT cursor;
    ::GetCursorPos(&cursor);
    // Each area opens its own page, so a click inside both would open both pages.
    if (CursorIn(IDC_ABOUT_WEBSITE_AREA, cursor))
        OpenPage(WebsitePage);
    if (CursorIn(IDC_ABOUT_CONTACT_AREA, cursor))
        OpenPage(ContactPage);
    CDialog::OnLButtonDown(flags, point);
}
