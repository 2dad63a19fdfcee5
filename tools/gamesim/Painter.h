#pragma once
// Draws the simulator's screens: the browser's frame, the game's page and the
// prompt windows, from the layout's operations and the generated art.
#include <windows.h>
#include <map>
#include <string>

#include "tools/gamesim/Layout.h"

namespace gamesim {

// The simulated browser frame around the page: a bar on top, a border elsewhere.
constexpr int kChromeTop = 72;
constexpr int kBorder = 8;
// The home icon, relative to the page's top and right edge.
constexpr int kHomeTop = 69;
constexpr int kHomeFromRight = 36;
constexpr COLORREF kPageColour = RGB(236, 233, 226);

// The art bitmaps of one module's resources, loaded once, deleted with the cache.
class ArtCache {
public:
    explicit ArtCache(HMODULE module) : module_(module) {}
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;
    // NULL when the module has no such bitmap.
    HBITMAP Get(const std::string& name);

private:
    HMODULE module_;
    std::map<std::string, HBITMAP> bitmaps_;
};

// The numbers shown on an end-of-game screen.
struct Numbers {
    int score = 1234;
    int tokens = 56;
};

void PaintChrome(HDC dc, int width, int height);
// The page at the DC's (0, 0): the game frame, the numbers and the home icon.
void PaintPage(HDC dc, const Screen& screen, int pageWidth, int pageHeight, ArtCache& art, const Numbers& numbers);
void PaintPrompt(HDC dc, const Screen& screen, ArtCache& art);

// Bitmaps compatible with the display of what the whole browser window and
// the prompt window show; the caller deletes them.
HBITMAP RenderBrowser(const Screen& screen, int width, int height, ArtCache& art, const Numbers& numbers);
HBITMAP RenderPrompt(const Screen& screen, ArtCache& art);

}  // namespace gamesim
