#pragma once
// TolviDisplay: the hint panel in the upper part of the main window (static
// control 1009). Over the skin's display area it shows the picture of one of
// the game's buttons that are on the screen or, on a piece screen, the
// shrunken piece preview, and marks the hinted choice with a blinking red
// pointer. It receives the screen state after every reading (SetState) and
// the engine's moves when a hint is wanted (ShowHint), and draws only in its
// paint handler, through a buffered DC. User-interface thread only.
#include <windows.h>

#include "framework/CBitmap.h"
#include "framework/CStatic.h"
#include "framework/CString.h"
#include "primitives/TransBmp.h"
#include "state/ScreenState.h"

constexpr int MarkerSlotCount = 5;

// The blink state of the marker, process-wide like the pictures the panel
// shows (state/HintSprites.h), so that it outlives a panel.
extern bool markerBlinkPhase;               // toggled by every paint with a state; while true the markers hide
extern int markerBlinkCount;                // paints with a state since the last ShowHint
extern POINT lastMarkers[MarkerSlotCount];  // the marker slots as the last ShowHint left them

class TolviDisplay : public CStatic {
public:
    // The preview is never larger than this on the panel.
    static constexpr int PreviewMaxWidth = 210;
    static constexpr int PreviewMaxHeight = 160;
    // Where the panel sits on the dialog, and so where its background is
    // taken from the skin.
    static constexpr POINT SkinOrigin = {8, 11};

    // Loads the skin (156) and the marker (158); releases the last preview.
    TolviDisplay();
    ~TolviDisplay() override;

    void InitPositionTable();
    static void ClearMarkers(POINT slots[MarkerSlotCount]);

    // state is empty or a whole 44-character screen state. Repaints.
    void SetState(CString newState);
    // Marks the first move of the list (the rest are ignored); an empty list
    // only clears the marker. Repaints.
    void ShowHint(const MoveList& moves);

    CString state;
    CBitmap background;
    // Panel coordinates; a slot with a negative coordinate is empty. Only the
    // first slot is ever filled.
    POINT markers[MarkerSlotCount];
    CTransBmp markerBitmap;
    // The panel position of each element's sprite, and of its marker.
    POINT positions[ScreenStateLength];

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);

    DECLARE_MESSAGE_MAP()

private:
    // The state shows element i ('X'); false for a state too short to say.
    bool Shown(int element) const;
};
