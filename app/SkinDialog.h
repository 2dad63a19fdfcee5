#pragma once
// CSkinDialog: the base of the main dialog. It paints the whole client area
// from one skin bitmap, hosts the four bitmap buttons (AutoPlay/Stop, Play
// Hint, Show Hint, Collapse/Expand) with their faces for every state, and
// draws five single-line text slots over the skin. Collapsed, it shows the
// skin from collapsedSkinOffset down. It holds no game logic: the derived
// dialog writes the slots, switches the auto-playing look and collapses.
// User-interface thread only.
#include <memory>

#include "app/BitmapBtn.h"
#include "framework/CBitmap.h"
#include "framework/CDialog.h"
#include "framework/CFont.h"
#include "framework/CString.h"

class CSkinDialog : public CDialog {
public:
    static constexpr UINT TextSlotCount = 5;
    // What the main dialog writes into each text slot.
    enum TextSlot : UINT {
        SlotStatus = 0,   // the status line, bottom left
        SlotElapsed = 1,  // the elapsed playing time, bottom right
        SlotGames = 2,    // "Games: %d"
        SlotHiScore = 3,  // "HiScore: %d"
        SlotTokens = 4,   // "Tokens: %d"
    };

    // The skin is loaded here from the program's resources; a skin that does
    // not load leaves skinBitmap empty (the paint then shows the dialog colour).
    CSkinDialog(UINT dialogId, WORD skinBitmapId, CWnd* parent);
    ~CSkinDialog() override;

    // Attaches the dialog's push buttons IDC_AUTOPLAY, IDC_PLAYHINT,
    // IDC_SHOWHINT and IDC_COLLAPSE (res/MainResourceIds.h) to the bitmap
    // buttons, which makes them owner-drawn.
    void DoDataExchange(CDataExchange* exchange) override;
    // Expanded, the client rectangle read, the faces of the resting state.
    BOOL OnInitDialog() override;

    // Stop faces and Show Hint and Play Hint disabled while playing; AutoPlay
    // faces, Play Hint enabled and Show Hint enabled only while expanded
    // otherwise. Repaints the whole window.
    virtual void SetAutoPlaying(bool playing);
    // Collapse or Expand faces. The caller writes `expanded` (and, before
    // collapsing, collapsedSkinOffset) first. Repaints the whole window.
    virtual void SetExpanded(bool nowExpanded);

    // Slot 0 to 4 gets text (NULL: empty); with redraw, only the slot's
    // rectangle is invalidated. FALSE, and nothing changed, for a slot above 4.
    BOOL SetText(UINT slot, const char* text, BOOL redraw);
    // Replaces the slots' font. The size is counted at 96 pixels per inch
    // whatever the display's resolution, so 10 points are 13 pixels high.
    void SetTextFont(CString face, int points, BOOL bold, BYTE italic);

    CBitmapBtn autoPlayButton;        // AutoPlay, or Stop while auto-playing
    CBitmapBtn playHintButton;        // Play Hint
    CBitmapBtn showHintButton;        // Show Hint
    CBitmapBtn collapseButton;        // Collapse, or Expand while collapsed
    std::unique_ptr<CFont> textFont;  // made by the first paint
    CString texts[TextSlotCount];
    RECT textRects[TextSlotCount] = {};  // client coordinates, set by OnSize
    CBitmap skinBitmap;
    RECT clientRect = {0, 0, 0, 0};
    // OnInitDialog sets expanded; the owner sets collapsedSkinOffset before it
    // clears expanded. Both start defined so that no paint reads garbage.
    BOOL expanded = TRUE;
    int collapsedSkinOffset = 0;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};
