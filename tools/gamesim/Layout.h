#pragma once
// The simulator's screens as the look generator wrote them (look/screens.txt):
// drawing operations in game-frame coordinates, the clickable areas, and the
// screen states a correct reader returns.
#include <windows.h>
#include <map>
#include <string>
#include <vector>

namespace gamesim {

// The game-area origin in game-frame coordinates and the frame's size.
struct FrameGeometry {
    int width = 848;
    int height = 600;
    int originX = 300;
    int originY = 380;
};

struct DrawOp {
    enum Kind { Fill, Sprite } kind = Fill;
    RECT box{};  // Fill: the rectangle (right and bottom excluded)
    COLORREF colour = 0;
    std::string sprite;    // Sprite: the art's resource name
    POINT at{};            // Sprite: its top-left corner
    bool clipped = false;  // Sprite: drawn only inside clip
    RECT clip{};
};

// A clickable area; both edges inside. element 43 is a piece marker.
struct HitArea {
    int element = 0;
    RECT box{};
};

// Where the score or the tokens won are written (both edges inside).
struct NumberArea {
    std::string kind;  // "score" or "tokens"
    RECT box{};
};

struct Surface {
    std::vector<DrawOp> ops;
    std::vector<HitArea> hits;
};

struct Screen {
    std::string name;
    int anchor = 0;  // template id of the anchor that finds it
    Surface page;
    std::vector<NumberArea> numbers;
    std::vector<POINT> pieces;  // marker centres, game-frame coordinates
    std::string promptKind;     // "", "playagain", "joining" or "waiting"
    int promptWidth = 0, promptHeight = 0;
    Surface prompt;
    std::map<int, int> shows;                   // element -> template id that finds it
    std::map<std::string, std::string> states;  // "default", "collectrents=0"... -> 44 chars
};

struct Layout {
    FrameGeometry frame;
    std::vector<Screen> screens;
    const Screen* Find(const std::string& name) const;
};

// Parses the layout text; false (with a message) on a malformed line.
bool ParseLayout(const std::string& text, Layout& out, std::string& error);

// Reads an RCDATA resource of a module as text; empty when absent.
std::string LoadTextResource(HMODULE module, const char* name);

// The title of each prompt window.
const char* PromptTitle(const std::string& kind);

}  // namespace gamesim
