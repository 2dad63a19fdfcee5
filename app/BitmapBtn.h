#pragma once
// CBitmapBtn: an owner-drawn push button that paints one of four face
// bitmaps (normal, hover, pressed, disabled), lights up while the mouse is
// over it by holding the mouse capture, and shows the help viewer's hand
// cursor when the system has one. Clicks reach the parent as BN_CLICKED.
#include "framework/CBitmap.h"
#include "framework/CButton.h"

class CBitmapBtn : public CButton {
public:
    CBitmapBtn() = default;
    ~CBitmapBtn() override;

    // Replaces the four faces with bitmap resources of the program; a face
    // that does not load stays without a bitmap. Turns the hover look off and
    // releases the capture if the button holds it; repainting is the caller's
    // business.
    void LoadBitmaps(UINT normal, UINT hover, UINT pressed, UINT disabled);
    // Loads handCursor once: a copy of cursor 106 of the Windows help viewer.
    void LoadHandCursor();
    // A copy (the caller destroys it) of a cursor resource of a module opened
    // as a data file; NULL when the module or the cursor is missing.
    static HCURSOR CopyCursorFromModule(const char* modulePath, UINT cursorId);

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    BOOL hovering = FALSE;
    CBitmap normalFace;
    CBitmap hoverFace;
    CBitmap pressedFace;
    CBitmap disabledFace;
    HCURSOR handCursor = nullptr;

protected:
    void OnKillFocus(CWnd* newFocus);
    void OnMouseMove(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* window);
    BOOL OnEraseBkgnd(CDC* dc);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);

    DECLARE_MESSAGE_MAP()

private:
    // Releases the mouse capture only while this button holds it: otherwise
    // it belongs to another window (a menu, a window being dragged).
    void ReleaseOwnCapture();
};
