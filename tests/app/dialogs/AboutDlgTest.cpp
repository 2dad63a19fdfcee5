// The about box, driven with real mouse input under Wine; no browser starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "app/AboutDlg.h"
#include "app/TestSeams.h"
#include "res/DialogIds.h"

namespace {

// Addresses handed to the page opener. RecordPage fills this list, so no browser starts.
std::vector<std::string> openedPages;
void RecordPage(const char* address)
{
    openedPages.push_back(address);
}

// The screen rectangle of a control of the dialog.
RECT ControlRect(HWND dialog, int id)
{
    RECT rect = {};
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    return rect;
}

POINT Centre(const RECT& r)
{
    // Integer division, so odd sizes round the centre down.
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A point of the dialog's client area outside both link areas and every visible control.
POINT EmptyPoint(HWND dialog)
{
    RECT client;
    GetClientRect(dialog, &client);
    POINT p = {client.right / 2, 4};  // above the title text, left of OK
    ClientToScreen(dialog, &p);
    return p;
}

class AboutDlgTest : public ::testing::Test {
protected:
    // Clears the record and installs RecordPage, keeping the previous opener so TearDown can
    // restore it for other tests.
    void SetUp() override
    {
        openedPages.clear();
        previous_ = SetPageOpener(&RecordPage);
    }
    void TearDown() override { SetPageOpener(previous_); }
    PageOpener previous_ = nullptr;
};

TEST_F(AboutDlgTest, LinkTextsAreDrawnInBlueInsideTheirAreasOnly)
{
    CAboutDlg dialog;
    RunDialog(dialog, [](HWND window) {
        UpdateWindow(window);
        // The condition is never true, so this only pumps messages for 300 ms while painting
        // finishes.
        PumpUntil([] { return false; }, 300);
        EXPECT_EQ("About Dremsa Marun Tolvi", WindowText(window));
        RECT client;
        GetClientRect(window, &client);
        // Converts the client rectangle to screen coordinates, so CaptureScreen reads exactly the
        // client area.
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
        const std::vector<COLORREF> pixels = CaptureScreen(client);
        const RECT website = ControlRect(window, IDC_ABOUT_WEBSITE_AREA);
        const RECT contact = ControlRect(window, IDC_ABOUT_CONTACT_AREA);
        int inWebsite = 0, inContact = 0, elsewhere = 0;
        const int width = client.right - client.left;
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (pixels[i] != RGB(0, 0, 255))
                continue;
            // The pixels are row-major over the client width, so index i is (i % width, i / width)
            // from the client's top-left corner.
            const POINT p = {client.left + static_cast<int>(i) % width, client.top + static_cast<int>(i) / width};
            if (PtInRect(&website, p))
                ++inWebsite;
            else if (PtInRect(&contact, p))
                ++inContact;
            else
                ++elsewhere;
        }
        EXPECT_GT(inWebsite, 20) << "blue pixels of the website link";
        EXPECT_GT(inContact, 20) << "blue pixels of the contact link";
        EXPECT_EQ(0, elsewhere) << "blue pixels outside the link areas";
        // The link areas are hidden controls that only mark rectangles.
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_ABOUT_WEBSITE_AREA)));
        RECT overlap;
        EXPECT_FALSE(IntersectRect(&overlap, &website, &contact)) << "the link areas overlap";
    });
}

TEST_F(AboutDlgTest, NoticesAreSetInTheSmallFontWhichGoesWithTheBox)
{
    // Declared outside the scope, so the font can be checked after the dialog object is destroyed.
    HGDIOBJ font = nullptr;
    {
        CAboutDlg dialog;
        RunDialog(dialog, [&](HWND window) {
            UpdateWindow(window);
            const int ids[] = {IDC_ABOUT_LEGAL, IDC_ABOUT_TRADEMARK};
            const char* texts[] = {CAboutDlg::LegalWarning(), CAboutDlg::TrademarkNotice()};
            for (int i = 0; i < 2; ++i) {
                HWND control = GetDlgItem(window, ids[i]);
                EXPECT_EQ(texts[i], WindowText(control));
                font = reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0));
                LOGFONTA log = {};
                ASSERT_EQ(static_cast<int>(sizeof log), GetObjectA(font, sizeof log, &log));
                // The expected LOGFONT values: height 11, width 5, weight 200.
                EXPECT_EQ(11, log.lfHeight);
                EXPECT_EQ(5, log.lfWidth);
                EXPECT_EQ(200, log.lfWeight);
            }
        });
        // DoModal has returned and the window is gone, but the CAboutDlg object still owns the
        // font.
        EXPECT_NE(0u, GetObjectType(font)) << "the notice font lives as long as the about box object";
    }
    EXPECT_EQ(0u, GetObjectType(font)) << "the notice font outlived the about box";
}

TEST_F(AboutDlgTest, HandCursorOverTheLinksOnly)
{
    CAboutDlg dialog;
    RunDialog(dialog, [](HWND window) {
        // Shared system cursors, compared by handle with what GetCursor returns.
        HCURSOR hand = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND));
        HCURSOR arrow = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        const struct {
            const char* where;
            POINT point;
            HCURSOR expected;
        } cases[] = {{"website link", Centre(ControlRect(window, IDC_ABOUT_WEBSITE_AREA)), hand},
                     {"empty place", EmptyPoint(window), arrow},
                     {"contact link", Centre(ControlRect(window, IDC_ABOUT_CONTACT_AREA)), hand},
                     {"empty place again", EmptyPoint(window), arrow}};
        // Real mouse moves. Alternating a link with an empty place shows that the cursor goes back
        // to the arrow each time.
        for (const auto& c : cases) {
            MoveMouseTo(c.point.x, c.point.y);
            EXPECT_EQ(c.expected, GetCursor()) << c.where;
        }
    });
}

TEST_F(AboutDlgTest, AClickOpensExactlyTheOnePageUnderIt)
{
    const struct {
        const char* where;
        int area;  // 0: no link
        std::vector<std::string> expected;
    } cases[] = {{"website link", IDC_ABOUT_WEBSITE_AREA, {CAboutDlg::WebsitePage}},
                 {"contact link", IDC_ABOUT_CONTACT_AREA, {CAboutDlg::ContactPage}},
                 {"empty place", 0, {}}};
    // A new dialog for each case, so each case records only its own click.
    for (const auto& c : cases) {
        openedPages.clear();
        CAboutDlg dialog;
        const INT_PTR result = RunDialog(dialog, [&](HWND window) {
            const POINT p = c.area ? Centre(ControlRect(window, c.area)) : EmptyPoint(window);
            ClickAt(p.x, p.y);
            // OK closes the dialog, so RunDialog returns IDOK rather than the IDCANCEL it posts
            // after the script.
            SendMessageA(GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
        });
        EXPECT_EQ(IDOK, result) << c.where;
        // A click on the empty place must open nothing.
        EXPECT_EQ(c.expected, openedPages) << c.where;
    }
}

TEST_F(AboutDlgTest, PagesAndLinkTextsAreFictitious)
{
    const char* addresses[] = {CAboutDlg::WebsitePage, CAboutDlg::ContactPage, CAboutDlg::WebsiteLinkText,
                               CAboutDlg::ContactLinkText};
    // Each address and link text must contain ".example", a name reserved for examples.
    for (const char* address : addresses)
        EXPECT_NE(std::string::npos, std::string(address).find(".example")) << address;
}

}  // namespace
