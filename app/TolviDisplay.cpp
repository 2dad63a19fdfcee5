#include "app/TolviDisplay.h"

#include <algorithm>

#include "app/BufferDC.h"
#include "app/SkinCopy.h"
#include "engine/Engine.h"
#include "framework/ScopedSelection.h"
#include "primitives/Geometry.h"
#include "res/AppResourceIds.h"
#include "settings/OptionValues.h"
#include "state/GameAreaFlags.h"
#include "state/HintSprites.h"

bool markerBlinkPhase = false;
int markerBlinkCount = 0;
POINT lastMarkers[MarkerSlotCount] = {};

BEGIN_MESSAGE_MAP(TolviDisplay, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
// The marker bitmap's top-left corner lies this far above the marker point;
// its tip then points at (x + 11, y + 2).
const int kMarkerRise = 12;

// Elements 32 to 38 share the panel's middle; each is shown only while it is
// the one hinted, tried in this order.
const int kHintedElements[] = {ElemCaptionOl, ElemAutoMo, ElemAccept, ElemReject, ElemPay, ElemJailMiddle, ElemUseCard};

bool SamePoint(const POINT& a, const POINT& b)
{
    return PointsEqual(a.x, a.y, b.x, b.y);
}

// Inclusive width and height of the preview's source.
int PreviewWidth()
{
    return previewSourceRect.right - previewSourceRect.left + 1;
}
int PreviewHeight()
{
    return previewSourceRect.bottom - previewSourceRect.top + 1;
}
}  // namespace

TolviDisplay::TolviDisplay()
{
    ClearMarkers(markers);
    previewBitmap.DeleteObject();
    background.LoadBitmap(IDB_SKIN);
    markerBitmap.LoadBitmap(IDB_HINT_MARKER);
    InitPositionTable();
}

TolviDisplay::~TolviDisplay() = default;

void TolviDisplay::InitPositionTable()
{
    for (POINT& position : positions)
        position = POINT{60, 80};
    for (int i = 0; i <= ElemSlot11; ++i)
        positions[i] = POINT{16 * (i % 4 + 1), 16 * (i / 4) + 8};
    positions[ElemPanelCopy] = POINT{60, 60};
    positions[ElemPlayAgain] = POINT{60, 60};
    // All different, so that the paint can tell from the marker which of
    // these elements is hinted.
    positions[ElemCaptionOl] = POINT{62, 60};
    positions[ElemAutoMo] = POINT{61, 60};
    positions[ElemReject] = POINT{63, 60};
    positions[ElemAccept] = POINT{64, 60};
    positions[ElemPay] = POINT{66, 60};
    positions[ElemJailMiddle] = POINT{65, 60};
    positions[ElemUseCard] = POINT{67, 60};
}

void TolviDisplay::ClearMarkers(POINT slots[MarkerSlotCount])
{
    for (int i = 0; i < MarkerSlotCount; ++i)
        slots[i] = POINT{-1, -1};
}

void TolviDisplay::SetState(CString newState)
{
    state = newState;
    if (m_hWnd)
        Invalidate(TRUE);
}

void TolviDisplay::ShowHint(const MoveList& moves)
{
    markerBlinkCount = 0;
    ClearMarkers(markers);
    if (!moves.empty()) {
        const int move = moves.front();
        if (move == ElemPiece) {
            // The picked piece inside the shrunken preview. The source is at
            // least 1 x 1 for any proper rectangle; a reversed one marks nothing.
            const int w = PreviewWidth(), h = PreviewHeight();
            if (w >= 1 && h >= 1) {
                const double scaleX = static_cast<double>(std::min(w, PreviewMaxWidth)) / w;
                const double scaleY = static_cast<double>(std::min(h, PreviewMaxHeight)) / h;
                const int pieceX = pickedPiece.x.load(std::memory_order_relaxed);
                const int pieceY = pickedPiece.y.load(std::memory_order_relaxed);
                markers[0].x = static_cast<int>(scaleX * (pieceX - previewSourceRect.left) + previewOrigin.x);
                markers[0].y = static_cast<int>(scaleY * (pieceY - previewSourceRect.top) + previewOrigin.y);
            }
        } else if (move >= 0 && move < ScreenStateLength) {
            markers[0] = positions[move];
        }
    }
    // A marker that moved shows at once; a repeated hint keeps blinking in step.
    for (int i = 0; i < MarkerSlotCount; ++i) {
        if (!SamePoint(markers[i], lastMarkers[i]))
            markerBlinkPhase = false;
        lastMarkers[i] = markers[i];
    }
    if (m_hWnd)
        Invalidate(TRUE);
}

bool TolviDisplay::Shown(int element) const
{
    return element < state.GetLength() && state[element] == ElementShown;
}

void TolviDisplay::OnPaint()
{
    CBufferDC dc(this);
    if (!dc.m_hDC)
        return;
    CRect window;
    GetWindowRect(&window);
    const int w = window.Width(), h = window.Height();
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    ScopedSelection skin(memory, background.m_hObject);
    // The panel continues the skin's display area seamlessly.
    CopySkinArea(dc, w, h, memory, skin.Selected() ? BitmapSize(background) : SIZE{0, 0}, SkinOrigin.x, SkinOrigin.y);
    if (state.IsEmpty())
        return;  // before the first state: the background only, the blink untouched

    bool drawn = false;
    for (int i = ElemPanelCopy; i <= ElemPlayAgain && !drawn; ++i) {
        if (Shown(i)) {
            elementSprites[i].Draw(&dc, positions[i].x, positions[i].y);
            drawn = true;
        }
    }
    for (int i : kHintedElements) {
        if (drawn)
            break;
        if (Shown(i) && SamePoint(positions[i], markers[0])) {
            elementSprites[i].Draw(&dc, positions[i].x, positions[i].y);
            drawn = true;
        }
    }
    if (!drawn && pieceScreen)
        previewBitmap.DrawStretched(&dc, previewOrigin.x, previewOrigin.y, std::min(PreviewWidth(), PreviewMaxWidth),
                                    std::min(PreviewHeight(), PreviewMaxHeight));

    for (POINT& marker : markers) {
        if (marker.x < 0 || marker.y < 0)
            continue;
        if (!markerBlinkPhase || !AlwaysHint)
            markerBitmap.Draw(&dc, marker.x, marker.y - kMarkerRise);
        // Without AlwaysHint a hint shows once, until the next repaint; with
        // it, a hint that is not renewed goes in the seventh paint.
        if (markerBlinkCount > 5 || !AlwaysHint)
            marker = POINT{-1, -1};
    }
    ++markerBlinkCount;
    markerBlinkPhase = !markerBlinkPhase;
}

BOOL TolviDisplay::OnEraseBkgnd(CDC*)
{
    return FALSE;  // the paint covers every pixel
}
