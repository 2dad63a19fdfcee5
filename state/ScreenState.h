#pragma once
// The 44-character screen state: 'X' where a screen element shows, '.' where it
// does not, indexed by ScreenElement number.
#include <vector>

#include "framework/CString.h"

using ScreenState = CString;
// Screen elements to click, first to last; ElemPiece clicks the picked piece.
using MoveList = std::vector<int>;

constexpr int ScreenStateLength = 44;
constexpr char ElementShown = 'X';
constexpr char ElementAbsent = '.';

// Among 12 to 31, the elements the decision engine answers first, the numbers
// are also its order of priority: the lowest that shows is clicked.
enum ScreenElement {
    ElemSlot0 = 0,  // 0 to 11 are never set
    ElemSlot11 = 11,
    ElemPanelCopy = 12,  // never set
    ElemYellowPanel = 13,
    ElemBuyFor = 14,
    ElemOkay = 15,
    ElemYes = 16,
    ElemJoinNo = 17,
    ElemPlayAgainDialog = 18,
    ElemJoinYes = 19,
    ElemStartGame = 20,
    ElemEnter = 21,
    ElemSlot22 = 22,  // never set
    ElemAll = 23,
    ElemCaptionOB = 24,
    ElemMortgage = 25,
    ElemCaptionEwG = 26,
    ElemCaptionOToA = 27,
    ElemGreenTwoLines = 28,
    ElemBuy = 29,
    ElemGreenBO = 30,
    ElemPlayAgain = 31,
    ElemCaptionOl = 32,
    ElemAutoMo = 33,
    ElemReject = 34,
    ElemAccept = 35,
    ElemPay = 36,
    ElemJailMiddle = 37,
    ElemUseCard = 38,
    ElemRedMark = 39,
    ElemTokenAward = 40,  // never set
    ElemGreyPatch = 41,
    ElemTradeOffer = 42,
    ElemPiece = 43,  // pseudo-element: a click next to the picked piece
};
