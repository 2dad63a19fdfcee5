// One reading of the screen: the game area, the prompt windows, every element
// detector in its order with its option gates, the pieces, and the pictures
// the hint panel shows.
#include "reader/ReadScreen.h"

#include "primitives/Capture.h"
#include "primitives/MouseInput.h"
#include "primitives/SearchCache.h"
#include "reader/GameScreen.h"
#include "reader/ReadingCounts.h"
#include "reader/WindowFinder.h"
#include "settings/OptionValues.h"
#include "state/GameAreaFlags.h"
#include "state/HintSprites.h"
#include "state/RunFlags.h"

ScreenState lastScreenState;
bool lastScreenStateExists = false;
bool popupInUse = false;

namespace {

HWND FindPrompt(const char* title)
{
    return FindTopWindow(title, false, true, false);
}

}  // namespace

// The prompt becomes the game window, with the origin at its (1, 1), for the
// rest of this reading and until the next game-area search takes the browser
// window back: every later detector, the piece scan, the element pictures and
// the clicks of the moves decided from this reading use the prompt's pixels.
void GameScreen::TakePromptWindow(HWND prompt)
{
    popupInUse = true;
    window = prompt;
    originX = 1;
    originY = 1;
    InitRects();
    SnapshotWindow(window, &windowSnapshot);
}

ScreenState GameScreen::ReadScreen()
{
    const SearchCacheScope searchCache;  // one conversion of each snapshot for all the searches
    const bool gameArea = FindGameArea();
    readingCounts.Count(gameArea, windowSnapshot != nullptr);
    if (!gameArea)
        return stateTemplate;
    if (!lastScreenStateExists) {
        lastScreenState = stateTemplate;
        lastScreenStateExists = true;
    }
    if (IsMouseButtonDown(false))
        return lastScreenState;

    ScreenState& s = lastScreenState;
    popupInUse = false;
    s.SetAt(ElemJoinYes, ElementAbsent);
    s.SetAt(ElemJoinNo, ElementAbsent);
    s.SetAt(ElemPlayAgainDialog, ElementAbsent);
    s.SetAt(ElemStartGame, ElementAbsent);

    // Only the first prompt window that applies is taken; from then on every
    // detector of this reading, those of the page's buttons too, reads the
    // prompt's pixels.
    if (HWND prompt = FindPrompt("Play Again?")) {
        if (!popupInUse) {
            TakePromptWindow(prompt);
            s.SetAt(ElemPlayAgainDialog, DetectElement18());
        }
    }
    if (HWND prompt = FindPrompt("Joining Player")) {
        if (!popupInUse) {
            TakePromptWindow(prompt);
            if (JoiningPlayer)
                s.SetAt(ElemJoinYes, DetectElement19());
            else
                s.SetAt(ElemJoinNo, DetectElement17());
        }
    }
    if (HWND prompt = FindPrompt("Waiting for Player")) {
        if (!popupInUse && MissingPlayer) {
            TakePromptWindow(prompt);
            s.SetAt(ElemStartGame, DetectElement20());
        }
    }

    s.SetAt(ElemBuyFor, collectrents ? DetectElement14() : ElementAbsent);

    struct Step {
        int element;
        char (GameScreen::*detect)();
    };
    static const Step order[] = {
        {16, &GameScreen::DetectElement16}, {38, &GameScreen::DetectElement38}, {21, &GameScreen::DetectElement21},
        {36, &GameScreen::DetectElement36}, {34, &GameScreen::DetectElement34}, {35, &GameScreen::DetectElement35},
        {41, &GameScreen::DetectElement41}, {42, &GameScreen::DetectElement42}, {23, &GameScreen::DetectElement23},
        {24, &GameScreen::DetectElement24}, {32, &GameScreen::DetectElement32}, {39, &GameScreen::DetectElement39},
        {33, &GameScreen::DetectElement33}, {25, &GameScreen::DetectElement25}, {26, &GameScreen::DetectElement26},
        {37, &GameScreen::DetectElement37}, {27, &GameScreen::DetectElement27}, {15, &GameScreen::DetectElement15},
        {28, &GameScreen::DetectElement28}, {29, &GameScreen::DetectElement29}, {30, &GameScreen::DetectElement30},
        {31, &GameScreen::DetectElement31},
    };
    for (const Step& step : order)
        s.SetAt(step.element, (this->*step.detect)());

    // The join, start and play-again buttons are looked for a second time. The
    // game's page shows them too (the lobby's start button, the join and
    // play-again pages), and without a prompt window this is the look that
    // finds them there. With a prompt taken it looks again in the prompt,
    // from the rectangles the first look left (moved onto the button it found,
    // widened where it found none), and its answer stands; a play-again
    // button already found is kept.
    if (JoiningPlayer)
        s.SetAt(ElemJoinYes, DetectElement19());
    else
        s.SetAt(ElemJoinNo, DetectElement17());
    s.SetAt(ElemStartGame, DetectElement20());
    if (s[ElemPlayAgainDialog] == ElementAbsent)
        s.SetAt(ElemPlayAgainDialog, DetectElement18());

    if (pieceScreen) {
        CapturePreview(originX - 110, originY - 298, originX + 293, originY - 97);
        ScanPieces();
    }
    s.SetAt(ElemYellowPanel, panelAnchor ? DetectElement13() : ElementAbsent);

    SnapshotElements(s);
    return s;
}

void GameScreen::CapturePreview(int left, int top, int right, int bottom)
{
    previewSourceRect = RECT{left, top, right, bottom};
    HBITMAP preview = nullptr;
    CaptureRegion(window, previewSourceRect, &preview, false);
    previewBitmap.DeleteObject();
    previewBitmap.Attach(preview);
}

void GameScreen::SnapshotElements(ScreenState state)
{
    for (int i = 0; i < ScreenStateLength; ++i) {
        if (state[i] != ElementShown)
            continue;
        BITMAP info;
        if (elementSprites[i].GetObject(sizeof info, &info) != 0)
            continue;  // taken once, kept for the run
        HBITMAP sprite = nullptr;
        CaptureRegion(window, rects[i], &sprite, false);
        elementSprites[i].Attach(sprite);
    }
}
