/*
 * Keeps each detected element's search box as offsets from the game-area origin. InitialElementBox
 * finds an element's box by a linear scan. InitRects first resets every rectangle and then places
 * each listed box around originX and originY, so the origin must be set before it is called.
 */
#include "reader/ElementRects.h"

#include "reader/GameScreen.h"

namespace {

struct ElementBox {
    int element;
    Box box;
};

// Elements 22 and 40 have no entry and keep DefaultElementRect. For example, with the origin at
// (400, 300), element 17 gets (578, 387)-(628, 420).
const ElementBox kInitialBoxes[] = {
    {13, {90, 117, 310, 209}},    {14, {-50, -70, 69, -49}},    {15, {-10, -180, 114, -29}},
    {16, {6, -174, 43, -154}},    {17, {178, 87, 228, 120}},    {18, {9, 69, 88, 104}},
    {19, {137, 87, 185, 119}},    {20, {98, 132, 198, 170}},    {21, {203, -71, 305, -49}},
    {23, {76, -72, 140, -52}},    {24, {119, -168, 208, -145}}, {25, {-107, -168, -7, -146}},
    {26, {-67, -144, 36, -116}},  {27, {2, -65, 97, -47}},      {28, {14, -203, 93, -179}},
    {29, {-43, -74, 68, -54}},    {30, {13, -203, 93, -179}},   {31, {171, -24, 315, 3}},
    {32, {276, -26, 331, 0}},     {33, {74, -24, 202, 0}},      {34, {475, -159, 523, -141}},
    {35, {473, -187, 523, -170}}, {36, {-143, -54, -52, -31}},  {37, {-6, -52, 122, -31}},
    {38, {165, -54, 244, -29}},   {39, {265, -44, 305, -28}},   {41, {62, -329, 93, -303}},
    {42, {271, -203, 341, -158}},
};

}  // namespace

bool InitialElementBox(int element, Box* box)
{
    for (const ElementBox& entry : kInitialBoxes) {
        if (entry.element == element) {
            *box = entry.box;
            return true;
        }
    }
    // For an element with no entry, *box is left unchanged.
    return false;
}

void GameScreen::InitRects()
{
    for (RECT& rect : rects)
        rect = DefaultElementRect;
    for (const ElementBox& entry : kInitialBoxes)
        rects[entry.element] = entry.box.Around(originX, originY);
}
