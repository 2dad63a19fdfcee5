#include "tests/tools/LookFixture.h"

#include <memory>

#include "primitives/Capture.h"
#include "primitives/ColorSearch.h"
#include "primitives/TemplateSearch.h"

namespace looktest {

const gamesim::Layout& TestLayout()
{
    static gamesim::Layout layout = [] {
        gamesim::Layout l;
        std::string error;
        gamesim::ParseLayout(gamesim::LoadTextResource(GetModuleHandleA(nullptr), "LAYOUT"), l, error);
        return l;
    }();
    return layout;
}

gamesim::ArtCache& TestArt()
{
    static gamesim::ArtCache art(GetModuleHandleA(nullptr));
    return art;
}

HWND StandInWindow()
{
    static HWND window = CreateWindowExA(0, "STATIC", "stand-in", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                         GetModuleHandleA(nullptr), nullptr);
    return window;
}

SnapshotScope::SnapshotScope(HBITMAP bitmap) : previous_(windowSnapshot)
{
    windowSnapshot = bitmap;
}

SnapshotScope::~SnapshotScope()
{
    if (windowSnapshot)
        DeleteObject(windowSnapshot);
    windowSnapshot = previous_;
}

namespace {

RECT R(int l, int t, int r, int b)
{
    return RECT{l, t, r, b};
}

}  // namespace

// Written from the element table: initial rectangles, the wide prompt and
// Play Again rectangles, the higher All rectangle and the button-edge rectangle.
std::vector<Search> ElementSearches(int element)
{
    const RECT widePrompt = R(-164, -345, 301, -28), widePlayAgain = R(-169, -355, 307, -32);
    switch (element) {
    case 13: return {{{995}, R(90, 117, 310, 209), 25}};
    case 14: return {{{236, 237}, R(-50, -70, 69, -49), 25}};
    case 15: return {{{176, 184, 181, 183, 222, 223}, R(-10, -180, 114, -29), 25}};
    case 16: return {{{220, 221}, R(6, -174, 43, -154), 25}};
    case 17: return {{{217}, R(178, 87, 228, 120), 25}, {{228, 232}, widePrompt, 25}};
    case 18: return {{{216}, R(9, 69, 88, 104), 25}, {{225, 229}, widePlayAgain, 25}};
    case 19: return {{{215}, R(137, 87, 185, 119), 25}, {{227, 231}, widePrompt, 25}};
    case 20: return {{{214}, R(98, 132, 198, 170), 25}, {{226, 230}, widePrompt, 25}};
    case 21: return {{{212, 213}, R(203, -71, 305, -49), 25}};
    case 23: return {{{202, 203}, R(76, -72, 140, -52), 25}, {{202, 203}, R(76, -82, 140, -62), 25}};
    case 24: return {{{200, 201}, R(119, -168, 208, -145), 25}};
    case 25: return {{{187, 188}, R(-107, -168, -7, -146), 25}};
    case 26: return {{{185, 186, 235}, R(-67, -144, 36, -116), 25}};
    case 27: return {{{178, 182}, R(2, -65, 97, -47), 25}};
    case 28: return {{{168, 172}, R(14, -203, 93, -179), 25}};
    case 29: return {{{167, 170}, R(-43, -74, 68, -54), 25}};
    case 30: return {{{166, 171, 169, 177}, R(13, -203, 93, -179), 25}};
    case 31: return {{{174, 175}, R(171, -24, 315, 3), 25}, {{998, 997, 996}, R(-82, -66, 216, 86), 35}};
    case 32: return {{{196, 197}, R(276, -26, 331, 0), 25}};
    case 33: return {{{189, 193}, R(74, -24, 202, 0), 25}};
    case 34: return {{{207, 208}, R(475, -159, 523, -141), 25}};
    case 35: return {{{206, 209, 238}, R(473, -187, 523, -170), 25}};
    case 36: return {{{210, 234, 211}, R(-143, -54, -52, -31), 25}};
    case 37: return {{{179, 233, 180}, R(-6, -52, 122, -31), 25}};
    case 38: return {{{218, 219}, R(165, -54, 244, -29), 25}};
    case 41: return {{{205}, R(62, -329, 93, -303), 25}};
    case 42: return {{{204}, R(271, -203, 341, -158), 25}};
    }
    return {};
}

const std::vector<int>& TemplateElements()
{
    static const std::vector<int> elements = {13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26, 27,
                                              28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 41, 42};
    return elements;
}

const std::vector<Anchor>& Anchors()
{
    static const std::vector<Anchor> anchors = {
        {157, 5, {6, -3}},   {994, 10, {0, 0}},     {224, 10, {0, 0}}, {173, 10, {31, 28}},
        {190, 10, {3, 365}}, {192, 10, {102, 366}}, {195, 20, {0, 0}}, {191, 10, {99, 367}},
    };
    return anchors;
}

bool Find(int id, RECT area, int tolerance, POINT* hit)
{
    colorTolerance = tolerance;
    bool found = FindResourceBitmapInWindow(StandInWindow(), static_cast<WORD>(id), hit, area, false, false);
    colorTolerance = 25;
    return found;
}

bool ButtonEdgeTestsPass(POINT p)
{
    HWND w = StandInWindow();
    RECT caption{p.x + 35, p.y - 8, p.x + 140, p.y + 10};
    if (CountColorInWindow(w, RGB(33, 33, 33), caption, 5) < 50 && CountColorInWindow(w, RGB(0, 0, 0), caption, 5) < 50)
        return false;
    return CountColorInWindow(w, RGB(255, 150, 0), RECT{p.x + 20, p.y + 12, p.x + 30, p.y + 28}, 35) >= 10 ||
           CountColorInWindow(w, RGB(255, 150, 0), RECT{p.x + 20, p.y - 23, p.x + 30, p.y - 7}, 35) >= 10;
}

int FirstFound(const std::vector<Search>& searches, int originX, int originY, POINT* hit)
{
    for (const Search& s : searches) {
        RECT area{originX + s.rect.left, originY + s.rect.top, originX + s.rect.right, originY + s.rect.bottom};
        for (int id : s.templates) {
            POINT p{};
            if (!Find(id, area, s.tolerance, &p))
                continue;
            bool edge = id == 998 || id == 997 || id == 996;
            if (edge && !ButtonEdgeTestsPass(p))
                return 0;  // only the first edge found is tested
            *hit = p;
            return id;
        }
    }
    return 0;
}

}  // namespace looktest
