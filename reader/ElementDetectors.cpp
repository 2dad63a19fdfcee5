// The element detectors: each tells from the window snapshot whether its
// element shows, searching its templates in the element's rectangle, and some
// move the rectangle onto what they found.
#include <initializer_list>

#include "primitives/ColorSearch.h"
#include "primitives/TemplateSearch.h"
#include "reader/ButtonEdge.h"
#include "reader/ElementRects.h"
#include "reader/GameScreen.h"

namespace {

// A template and the box its hit gives the element.
struct BoxedTemplate {
    WORD id;
    Box box;
};

bool FindIn(HWND window, WORD id, const RECT& area, POINT* hit)
{
    return FindResourceBitmapInWindow(window, id, hit, area, false, false);
}

// The prompt detectors: the first template in the element's own rectangle,
// then the second and third in the wide rectangle, which stays on a miss.
char DetectPrompt(HWND window, RECT& rect, const Box& wide, int originX, int originY, const BoxedTemplate (&order)[3])
{
    POINT hit;
    if (FindIn(window, order[0].id, rect, &hit)) {
        rect = order[0].box.Around(hit);
        return ElementShown;
    }
    rect = wide.Around(originX, originY);
    for (int i = 1; i < 3; ++i) {
        if (FindIn(window, order[i].id, rect, &hit)) {
            rect = order[i].box.Around(hit);
            return ElementShown;
        }
    }
    return ElementAbsent;
}

// colorTolerance is DefaultColorTolerance again whenever a detector that changed it returns.
class ToleranceRestorer {
public:
    ToleranceRestorer() = default;
    ~ToleranceRestorer() { colorTolerance = DefaultColorTolerance; }
    ToleranceRestorer(const ToleranceRestorer&) = delete;
    ToleranceRestorer& operator=(const ToleranceRestorer&) = delete;
};

constexpr Box PromptBox = {-15, -12, 15, 12};
constexpr Box PromptBoxRight = {-20, -12, 25, 12};
constexpr Box PromptBoxWide = {-35, -12, 35, 12};
constexpr Box PromptBoxFarRight = {-20, -12, 50, 12};

}  // namespace

char GameScreen::DetectPlain(int element, std::initializer_list<WORD> templates)
{
    POINT hit;
    for (WORD id : templates) {
        if (FindIn(window, id, rects[element], &hit))
            return ElementShown;
    }
    return ElementAbsent;
}

char GameScreen::DetectElement13()
{
    POINT hit;
    if (!FindIn(window, 995, rects[ElemYellowPanel], &hit))
        return ElementAbsent;
    rects[ElemYellowPanel] = Box{-20, -13, 101, 12}.Around(hit);
    return ElementShown;
}

char GameScreen::DetectElement15()
{
    static const BoxedTemplate order[] = {
        {176, {-25, -13, 25, 10}}, {184, {-25, -13, 25, 10}}, {181, {-25, -13, 30, 12}},
        {183, {-25, -13, 30, 12}}, {222, {-25, -13, 30, 12}}, {223, {-25, -13, 30, 12}},
    };
    POINT hit;
    for (const BoxedTemplate& t : order) {
        if (FindIn(window, t.id, rects[ElemOkay], &hit)) {
            rects[ElemOkay] = t.box.Around(hit);
            return ElementShown;
        }
    }
    return ElementAbsent;
}

char GameScreen::DetectElement17()
{
    static const BoxedTemplate order[3] = {{217, PromptBox}, {228, PromptBoxRight}, {232, PromptBox}};
    return DetectPrompt(window, rects[ElemJoinNo], WidePromptBox, originX, originY, order);
}

char GameScreen::DetectElement18()
{
    static const BoxedTemplate order[3] = {
        {216, PromptBoxWide}, {225, PromptBoxFarRight}, {229, {-45, -12, 25, 12}}};
    return DetectPrompt(window, rects[ElemPlayAgainDialog], WidePlayAgainBox, originX, originY, order);
}

char GameScreen::DetectElement19()
{
    static const BoxedTemplate order[3] = {{215, PromptBox}, {227, PromptBoxRight}, {231, {-20, -12, 20, 12}}};
    return DetectPrompt(window, rects[ElemJoinYes], WidePromptBox, originX, originY, order);
}

char GameScreen::DetectElement20()
{
    static const BoxedTemplate order[3] = {{214, PromptBoxWide}, {226, PromptBoxFarRight}, {230, PromptBoxWide}};
    return DetectPrompt(window, rects[ElemStartGame], WidePromptBox, originX, originY, order);
}

char GameScreen::DetectElement23()
{
    if (DetectPlain(ElemAll, {202, 203}) == ElementShown)
        return ElementShown;
    const RECT higher = HigherAllBox.Around(originX, originY);
    POINT hit;
    for (WORD id : {202, 203}) {
        if (FindIn(window, id, higher, &hit)) {
            rects[ElemAll] = higher;
            return ElementShown;
        }
    }
    return ElementAbsent;
}

char GameScreen::DetectElement31()
{
    if (DetectPlain(ElemPlayAgain, {174, 175}) == ElementShown)
        return ElementShown;
    const ToleranceRestorer restore;
    colorTolerance = ButtonEdgeTolerance;
    rects[ElemPlayAgain] = ButtonEdgeBox.Around(originX, originY);
    POINT edge;
    if (!FindButtonEdge(window, rects[ElemPlayAgain], &edge) || !IsButtonEdgeConfirmed(window, edge))
        return ElementAbsent;
    rects[ElemPlayAgain] = Box{30, -12, 152, 15}.Around(edge);
    return ElementShown;
}

char GameScreen::DetectElement39()
{
    return CountColorInWindow(window, RGB(255, 0, 0), rects[ElemRedMark], 0) > 0 ? ElementShown : ElementAbsent;
}

char GameScreen::DetectElement14() { return DetectPlain(ElemBuyFor, {236, 237}); }
char GameScreen::DetectElement16() { return DetectPlain(ElemYes, {220, 221}); }
char GameScreen::DetectElement21() { return DetectPlain(ElemEnter, {212, 213}); }
char GameScreen::DetectElement24() { return DetectPlain(ElemCaptionOB, {200, 201}); }
char GameScreen::DetectElement25() { return DetectPlain(ElemMortgage, {187, 188}); }
char GameScreen::DetectElement26() { return DetectPlain(ElemCaptionEwG, {185, 186, 235}); }
char GameScreen::DetectElement27() { return DetectPlain(ElemCaptionOToA, {178, 182}); }
char GameScreen::DetectElement28() { return DetectPlain(ElemGreenTwoLines, {168, 172}); }
char GameScreen::DetectElement29() { return DetectPlain(ElemBuy, {167, 170}); }
char GameScreen::DetectElement30() { return DetectPlain(ElemGreenBO, {166, 171, 169, 177}); }
char GameScreen::DetectElement32() { return DetectPlain(ElemCaptionOl, {196, 197}); }
char GameScreen::DetectElement33() { return DetectPlain(ElemAutoMo, {189, 193}); }
char GameScreen::DetectElement34() { return DetectPlain(ElemReject, {207, 208}); }
char GameScreen::DetectElement35() { return DetectPlain(ElemAccept, {206, 209, 238}); }
char GameScreen::DetectElement36() { return DetectPlain(ElemPay, {210, 234, 211}); }
char GameScreen::DetectElement37() { return DetectPlain(ElemJailMiddle, {179, 233, 180}); }
char GameScreen::DetectElement38() { return DetectPlain(ElemUseCard, {218, 219}); }
char GameScreen::DetectElement41() { return DetectPlain(ElemGreyPatch, {205}); }
char GameScreen::DetectElement42() { return DetectPlain(ElemTradeOffer, {204}); }
