// Every template bitmap the reader loads: its id, its exact size, 24 bits per pixel.
#include <gtest/gtest.h>
#include <windows.h>

#include "res/GameResourceIds.h"

namespace {

// One expected template: the resource id, then the width and height in pixels that the bitmap's
// own header must carry.
struct TemplateSize {
    int id;
    int width;
    int height;
};

// The single test below walks this table in order. An id listed twice is simply checked twice, and
// a bitmap that is not listed here is never checked.
const TemplateSize kTemplates[] = {
    // element detectors
    {IDB_YELLOW_PANEL_995, 33, 28},
    {IDB_BUY_FOR_236, 29, 6},
    {IDB_BUY_FOR_237, 29, 6},
    {IDB_OKAY_176, 22, 6},
    {IDB_OKAY_184, 22, 6},
    {IDB_OKAY_181, 32, 8},
    {IDB_OKAY_183, 32, 8},
    {IDB_OKAY_222, 24, 8},
    {IDB_OKAY_223, 24, 8},
    {IDB_YES_220, 20, 8},
    {IDB_YES_221, 20, 8},
    {IDB_JOIN_NO_217, 16, 8},
    {IDB_JOIN_NO_228, 16, 8},
    {IDB_JOIN_NO_232, 23, 17},
    {IDB_PLAY_AGAIN_DIALOG_216, 55, 10},
    {IDB_PLAY_AGAIN_DIALOG_225, 20, 8},
    {IDB_PLAY_AGAIN_DIALOG_229, 45, 8},
    {IDB_JOIN_YES_215, 15, 7},
    {IDB_JOIN_YES_227, 18, 10},
    {IDB_JOIN_YES_231, 32, 18},
    {IDB_START_GAME_214, 60, 9},
    {IDB_START_GAME_226, 21, 9},
    {IDB_START_GAME_230, 64, 13},
    {IDB_ENTER_212, 37, 10},
    {IDB_ENTER_213, 42, 11},
    {IDB_ALL_202, 16, 7},
    {IDB_ALL_203, 16, 7},
    {IDB_CAPTION_OB_200, 23, 8},
    {IDB_CAPTION_OB_201, 23, 8},
    {IDB_MORTGAGE_187, 44, 8},
    {IDB_MORTGAGE_188, 36, 8},
    {IDB_CAPTION_EWG_185, 36, 4},
    {IDB_CAPTION_EWG_186, 36, 4},
    {IDB_CAPTION_EWG_235, 30, 7},
    {IDB_CAPTION_OTOA_178, 35, 6},
    {IDB_CAPTION_OTOA_182, 35, 7},
    {IDB_GREEN_TWO_LINES_168, 33, 7},
    {IDB_GREEN_TWO_LINES_172, 33, 7},
    {IDB_BUY_167, 20, 7},
    {IDB_BUY_170, 21, 6},
    {IDB_GREEN_BO_166, 33, 7},
    {IDB_GREEN_BO_171, 33, 7},
    {IDB_GREEN_BO_169, 33, 7},
    {IDB_GREEN_BO_177, 33, 7},
    {IDB_PLAY_AGAIN_174, 40, 7},
    {IDB_PLAY_AGAIN_175, 40, 7},
    {IDB_BUTTON_EDGE_998, 7, 23},
    {IDB_BUTTON_EDGE_997, 6, 25},
    {IDB_BUTTON_EDGE_996, 7, 25},
    {IDB_CAPTION_OL_196, 19, 5},
    {IDB_CAPTION_OL_197, 26, 7},
    {IDB_AUTO_MO_189, 55, 7},
    {IDB_AUTO_MO_193, 34, 9},
    {IDB_REJECT_207, 26, 7},
    {IDB_REJECT_208, 26, 7},
    {IDB_ACCEPT_206, 29, 7},
    {IDB_ACCEPT_209, 29, 7},
    {IDB_ACCEPT_238, 28, 4},
    {IDB_PAY_210, 18, 7},
    {IDB_PAY_234, 14, 8},
    {IDB_PAY_211, 18, 7},
    {IDB_JAIL_MIDDLE_179, 33, 6},
    {IDB_JAIL_MIDDLE_233, 27, 8},
    {IDB_JAIL_MIDDLE_180, 33, 6},
    {IDB_USE_CARD_218, 26, 6},
    {IDB_USE_CARD_219, 26, 6},
    {IDB_GREY_PATCH_205, 10, 12},
    {IDB_TRADE_OFFER_204, 27, 11},
    // anchors, home icon, piece marker
    {IDB_ANCHOR_157, 15, 11},
    {IDB_ANCHOR_994, 23, 23},
    {IDB_ANCHOR_224, 15, 11},
    {IDB_ANCHOR_173, 11, 11},
    {IDB_ANCHOR_190, 26, 12},
    {IDB_ANCHOR_192, 9, 11},
    {IDB_ANCHOR_195, 15, 15},
    {IDB_ANCHOR_191, 13, 17},
    {IDB_HOME_ICON_988, 23, 23},
    {IDB_PIECE_MARKER_198, 5, 5},
};

// The templates are looked up in the test executable's own resources (null module), so every
// listed bitmap must be linked into this test binary for the test to pass.
TEST(TemplateSizes, EveryTemplateHasItsIdSizeAndDepth)
{
    for (const TemplateSize& t : kTemplates) {
        HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(t.id), MAKEINTRESOURCEA(2));  // RT_BITMAP
        // ASSERT stops the whole test at the first missing id, since there is no header to read
        // without it; the EXPECTs below report every wrong field of a template and go on to the
        // next one.
        ASSERT_NE(found, nullptr) << "template " << t.id;
        // A bitmap resource starts directly with its BITMAPINFOHEADER, with no file header in
        // front, so the locked pointer can be read as that header as it stands.
        const auto* info = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(nullptr, found)));
        ASSERT_NE(info, nullptr) << "template " << t.id;
        EXPECT_EQ(info->biWidth, t.width) << "template " << t.id;
        // A top-down bitmap stores its height negated, so for example IDB_PIECE_MARKER_198 stored
        // top-down would read -5 instead of 5 and fail here.
        EXPECT_EQ(info->biHeight, t.height) << "template " << t.id << " (positive: stored bottom-up)";
        // With 24 bits and no compression every pixel takes three bytes and each row is padded to
        // four bytes; a 33-pixel row, for instance, takes 99 bytes padded to 100.
        EXPECT_EQ(info->biBitCount, 24) << "template " << t.id;
        EXPECT_EQ(info->biCompression, static_cast<DWORD>(BI_RGB)) << "template " << t.id;
    }
}

}  // namespace
