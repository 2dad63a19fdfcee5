#pragma once
// What the look tests share: the simulator's screens rendered into the screen
// snapshot, and the reader's searches written down from the element and
// anchor tables, independent of the generator that drew the look.
#include <windows.h>
#include <string>
#include <vector>

#include "tools/gamesim/Layout.h"
#include "tools/gamesim/Painter.h"

namespace looktest {

// The browser window after the assistant's resize: its page is 848 x 600.
constexpr int kWindowWidth = 848 + 2 * gamesim::kBorder;
constexpr int kWindowHeight = 600 + gamesim::kChromeTop + gamesim::kBorder;

const gamesim::Layout& TestLayout();
gamesim::ArtCache& TestArt();

// A hidden window standing for the game window: with it, the window
// variants of the searches crop windowSnapshot.
HWND StandInWindow();

// Installs a bitmap as windowSnapshot for the scope, and deletes it after.
class SnapshotScope {
public:
    explicit SnapshotScope(HBITMAP bitmap);
    ~SnapshotScope();
    SnapshotScope(const SnapshotScope&) = delete;
    SnapshotScope& operator=(const SnapshotScope&) = delete;

private:
    HBITMAP previous_;
};

// One template search of a detector: templates in order, a rectangle
// relative to the origin, the colour tolerance.
struct Search {
    std::vector<int> templates;
    RECT rect;
    int tolerance;
};
// The searches of the detector of one element, in the order it makes them.
std::vector<Search> ElementSearches(int element);
// The 27 elements found by templates (39 is found by its colour).
const std::vector<int>& TemplateElements();

struct Anchor {
    int id;
    int tolerance;
    POINT originFromHit;
};
// Rows 2 to 9 of the anchor table (row 1 is the yellow-button edge).
const std::vector<Anchor>& Anchors();

// The first template of the searches found in the snapshot, with its hit
// point; 0 when none. Yellow-button edges must pass their caption and border tests.
int FirstFound(const std::vector<Search>& searches, int originX, int originY, POINT* hit);
bool ButtonEdgeTestsPass(POINT p);

// The hit point of a template searched in a window rectangle at a tolerance.
bool Find(int id, RECT area, int tolerance, POINT* hit);

}  // namespace looktest
