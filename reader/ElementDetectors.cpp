// The element detectors: each tells from the window snapshot whether its
// element shows, searching its templates in the element's rectangle, and some
// move the rectangle onto what they found.
#include <initializer_list>

#include "primitives/ColorSearch.h"
#include "primitives/TemplateSearch.h"
#include "reader/ButtonEdge.h"
#include "reader/ElementRects.h"
#include "reader/GameScreen.h"
#include "res/GameResourceIds.h"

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
    if (!FindIn(window, IDB_YELLOW_PANEL_995, rects[ElemYellowPanel], &hit))
        return ElementAbsent;
    rects[ElemYellowPanel] = Box{-20, -13, 101, 12}.Around(hit);
    return ElementShown;
}

char GameScreen::DetectElement15()
{
    static const BoxedTemplate order[] = {
        {IDB_OKAY_176, {-25, -13, 25, 10}}, {IDB_OKAY_184, {-25, -13, 25, 10}}, {IDB_OKAY_181, {-25, -13, 30, 12}},
        {IDB_OKAY_183, {-25, -13, 30, 12}}, {IDB_OKAY_222, {-25, -13, 30, 12}}, {IDB_OKAY_223, {-25, -13, 30, 12}},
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
    static const BoxedTemplate order[3] = {
        {IDB_JOIN_NO_217, PromptBox}, {IDB_JOIN_NO_228, PromptBoxRight}, {IDB_JOIN_NO_232, PromptBox}};
    return DetectPrompt(window, rects[ElemJoinNo], WidePromptBox, originX, originY, order);
}

char GameScreen::DetectElement18()
{
    static const BoxedTemplate order[3] = {{IDB_PLAY_AGAIN_DIALOG_216, PromptBoxWide},
                                           {IDB_PLAY_AGAIN_DIALOG_225, PromptBoxFarRight},
                                           {IDB_PLAY_AGAIN_DIALOG_229, {-45, -12, 25, 12}}};
    return DetectPrompt(window, rects[ElemPlayAgainDialog], WidePlayAgainBox, originX, originY, order);
}

char GameScreen::DetectElement19()
{
    static const BoxedTemplate order[3] = {
        {IDB_JOIN_YES_215, PromptBox}, {IDB_JOIN_YES_227, PromptBoxRight}, {IDB_JOIN_YES_231, {-20, -12, 20, 12}}};
    return DetectPrompt(window, rects[ElemJoinYes], WidePromptBox, originX, originY, order);
}

char GameScreen::DetectElement20()
{
    static const BoxedTemplate order[3] = {{IDB_START_GAME_214, PromptBoxWide},
                                           {IDB_START_GAME_226, PromptBoxFarRight},
                                           {IDB_START_GAME_230, PromptBoxWide}};
    return DetectPrompt(window, rects[ElemStartGame], WidePromptBox, originX, originY, order);
}

char GameScreen::DetectElement23()
{
    if (DetectPlain(ElemAll, {IDB_ALL_202, IDB_ALL_203}) == ElementShown)
        return ElementShown;
    const RECT higher = HigherAllBox.Around(originX, originY);
    POINT hit;
    for (WORD id : {IDB_ALL_202, IDB_ALL_203}) {
        if (FindIn(window, id, higher, &hit)) {
            rects[ElemAll] = higher;
            return ElementShown;
        }
    }
    return ElementAbsent;
}

char GameScreen::DetectElement31()
{
    if (DetectPlain(ElemPlayAgain, {IDB_PLAY_AGAIN_174, IDB_PLAY_AGAIN_175}) == ElementShown)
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

char GameScreen::DetectElement14()
{
    return DetectPlain(ElemBuyFor, {IDB_BUY_FOR_236, IDB_BUY_FOR_237});
}
char GameScreen::DetectElement16()
{
    return DetectPlain(ElemYes, {IDB_YES_220, IDB_YES_221});
}
char GameScreen::DetectElement21()
{
    return DetectPlain(ElemEnter, {IDB_ENTER_212, IDB_ENTER_213});
}
char GameScreen::DetectElement24()
{
    return DetectPlain(ElemCaptionOB, {IDB_CAPTION_OB_200, IDB_CAPTION_OB_201});
}
char GameScreen::DetectElement25()
{
    return DetectPlain(ElemMortgage, {IDB_MORTGAGE_187, IDB_MORTGAGE_188});
}
char GameScreen::DetectElement26()
{
    return DetectPlain(ElemCaptionEwG, {IDB_CAPTION_EWG_185, IDB_CAPTION_EWG_186, IDB_CAPTION_EWG_235});
}
char GameScreen::DetectElement27()
{
    return DetectPlain(ElemCaptionOToA, {IDB_CAPTION_OTOA_178, IDB_CAPTION_OTOA_182});
}
char GameScreen::DetectElement28()
{
    return DetectPlain(ElemGreenTwoLines, {IDB_GREEN_TWO_LINES_168, IDB_GREEN_TWO_LINES_172});
}
char GameScreen::DetectElement29()
{
    return DetectPlain(ElemBuy, {IDB_BUY_167, IDB_BUY_170});
}
char GameScreen::DetectElement30()
{
    return DetectPlain(ElemGreenBO, {IDB_GREEN_BO_166, IDB_GREEN_BO_171, IDB_GREEN_BO_169, IDB_GREEN_BO_177});
}
char GameScreen::DetectElement32()
{
    return DetectPlain(ElemCaptionOl, {IDB_CAPTION_OL_196, IDB_CAPTION_OL_197});
}
char GameScreen::DetectElement33()
{
    return DetectPlain(ElemAutoMo, {IDB_AUTO_MO_189, IDB_AUTO_MO_193});
}
char GameScreen::DetectElement34()
{
    return DetectPlain(ElemReject, {IDB_REJECT_207, IDB_REJECT_208});
}
char GameScreen::DetectElement35()
{
    return DetectPlain(ElemAccept, {IDB_ACCEPT_206, IDB_ACCEPT_209, IDB_ACCEPT_238});
}
char GameScreen::DetectElement36()
{
    return DetectPlain(ElemPay, {IDB_PAY_210, IDB_PAY_234, IDB_PAY_211});
}
char GameScreen::DetectElement37()
{
    return DetectPlain(ElemJailMiddle, {IDB_JAIL_MIDDLE_179, IDB_JAIL_MIDDLE_233, IDB_JAIL_MIDDLE_180});
}
char GameScreen::DetectElement38()
{
    return DetectPlain(ElemUseCard, {IDB_USE_CARD_218, IDB_USE_CARD_219});
}
char GameScreen::DetectElement41()
{
    return DetectPlain(ElemGreyPatch, {IDB_GREY_PATCH_205});
}
char GameScreen::DetectElement42()
{
    return DetectPlain(ElemTradeOffer, {IDB_TRADE_OFFER_204});
}
