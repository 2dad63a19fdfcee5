#pragma once
// CAboutDlg: the modal about box (dialog 100). It draws the maker's two links
// in blue over the hidden statics 1062 (website) and 1063 (contact), shows a
// hand cursor over them and opens the matching page on a click, and sets the
// legal warning and the trademark notice into statics 1000 and 999 in a small font.
#include "framework/Framework.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;

    // The texts drawn as links, and the pages their clicks open.
    static const char* const WebsiteLinkText;
    static const char* const ContactLinkText;
    static const char* const WebsitePage;
    static const char* const ContactPage;
    // The two notices set into statics 1000 and 999.
    static const char* LegalWarning();
    static const char* TrademarkNotice();

protected:
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);

    // Whether the cursor's screen position lies in the window rectangle of the control.
    bool CursorIn(int controlId, POINT cursor) const;

    DECLARE_MESSAGE_MAP()

private:
    CFont noticeFont_;  // made at the first paint, freed with the about box
};
