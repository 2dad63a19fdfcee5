// GDI wrappers: ownership, Attach only when empty, moves, scoped selections.
#include <gtest/gtest.h>

#include "framework/Framework.h"

namespace {

TEST(Gdi, DestroyedWrappersHaveFreedTheirHandles)
{
    struct Case {
        const char* name;
        HGDIOBJ (*make)(CGdiObject*& holder);
    };
    // Handles are saved inside the scope and checked after the wrappers are destroyed;
    // GetObjectType returns 0 for a deleted handle.
    HGDIOBJ handles[3] = {};
    {
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 32, nullptr));
        CPen pen(PS_SOLID, 1, RGB(0, 255, 0));
        CFont font;
        ASSERT_TRUE(font.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial"));
        handles[0] = bitmap.m_hObject;
        handles[1] = pen.m_hObject;
        handles[2] = font.m_hObject;
        const DWORD types[3] = {OBJ_BITMAP, OBJ_PEN, OBJ_FONT};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(types[i], GetObjectType(handles[i])) << i;
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0u, GetObjectType(handles[i])) << "handle " << i << " still alive";
}

TEST(Gdi, AttachOnlyWhenEmptyAndGetObjectFailsWhileEmpty)
{
    CBitmap bitmap;
    BITMAP info;
    // While empty, GetObject reads nothing, DeleteObject reports failure and a null handle cannot
    // be attached.
    EXPECT_EQ(0, bitmap.GetObject(sizeof info, &info));
    EXPECT_FALSE(bitmap.DeleteObject());
    EXPECT_FALSE(bitmap.Attach(nullptr));
    HBITMAP first = CreateBitmap(2, 3, 1, 32, nullptr);
    HBITMAP second = CreateBitmap(5, 6, 1, 32, nullptr);
    EXPECT_TRUE(bitmap.Attach(first));
    EXPECT_FALSE(bitmap.Attach(second)) << "a held handle is never overwritten";
    // Creating into a wrapper that already holds a handle fails as Attach does, leaving first in
    // place.
    EXPECT_FALSE(bitmap.CreateBitmap(1, 1, 1, 1, nullptr));
    EXPECT_EQ(first, bitmap.m_hObject);
    EXPECT_EQ(OBJ_BITMAP, GetObjectType(second)) << "the refused handle stays the caller's";
    // Width 2 comes from first, the 2x3 bitmap.
    ASSERT_EQ(static_cast<int>(sizeof info), bitmap.GetBitmap(&info));
    EXPECT_EQ(2, info.bmWidth);
    EXPECT_EQ(first, bitmap.Detach());
    EXPECT_EQ(nullptr, bitmap.m_hObject);
    EXPECT_EQ(OBJ_BITMAP, GetObjectType(first)) << "Detach hands the handle over";
    // Both handles now belong to the test, which deletes them itself.
    DeleteObject(first);
    DeleteObject(second);
}

TEST(Gdi, MovesHandOverAndMoveAssignmentFreesTheOldHandle)
{
    CPen a(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ ha = a.m_hObject;
    // Move construction leaves a null, so only b will delete ha.
    CPen b(std::move(a));
    EXPECT_EQ(nullptr, a.m_hObject);
    EXPECT_EQ(ha, b.m_hObject);
    CPen c(PS_SOLID, 1, RGB(0, 0, 255));
    HGDIOBJ hc = c.m_hObject;
    // Move assignment deletes c's own pen first, so hc is no longer a GDI object.
    c = std::move(b);
    EXPECT_EQ(0u, GetObjectType(hc));
    EXPECT_EQ(ha, c.m_hObject);

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HDC hdc = dc.m_hDC;
    // CreateCompatibleDC sets the attribute DC to the same handle as the output DC.
    EXPECT_EQ(hdc, dc.m_hAttribDC);
    CDC moved(std::move(dc));
    EXPECT_EQ(nullptr, dc.m_hDC);
    EXPECT_EQ(hdc, moved.m_hDC);
    // The moved-to object deletes the DC; its old handle is then no longer a GDI object.
    EXPECT_TRUE(moved.DeleteDC());
    EXPECT_EQ(0u, GetObjectType(hdc));
}

TEST(Gdi, ScopedSelectionPutsThePreviousObjectBack)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HGDIOBJ original = GetCurrentObject(dc, OBJ_BITMAP);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(3, 3, 1, 1, nullptr));
    {
        // Selects the bitmap in the constructor; the destructor selects the saved object back, as
        // the check after the block shows.
        ScopedSelection selection(dc, bitmap.m_hObject);
        EXPECT_TRUE(selection.Selected());
        EXPECT_EQ(bitmap.m_hObject, GetCurrentObject(dc, OBJ_BITMAP));
    }
    EXPECT_EQ(original, GetCurrentObject(dc, OBJ_BITMAP));
    // A null object selects nothing, so Selected() is false and nothing is put back later.
    ScopedSelection none(dc, nullptr);
    EXPECT_FALSE(none.Selected());
}

TEST(Gdi, ClientDCReleasesToItsWindowAndRunTimeClasses)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr));
    {
        CClientDC dc(&window);
        EXPECT_NE(nullptr, dc.m_hDC);
        // WindowFromDC maps the client DC back to the window it was taken for.
        EXPECT_EQ(window.m_hWnd, WindowFromDC(dc));
        EXPECT_STREQ("CClientDC", dc.GetRuntimeClass()->m_lpszClassName);
        EXPECT_TRUE(dc.IsKindOf(RUNTIME_CLASS(CDC)));
        // CClientDC derives from CDC but not from CPaintDC.
        EXPECT_FALSE(dc.IsKindOf(RUNTIME_CLASS(CPaintDC)));
    }
    CBitmap bitmap;
    EXPECT_TRUE(bitmap.IsKindOf(RUNTIME_CLASS(CGdiObject)));
}

TEST(Geometry, RectPointAndSize)
{
    CRect r(10, 20, 40, 60);
    EXPECT_EQ(30, r.Width());
    EXPECT_EQ(40, r.Height());
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    // Right and bottom edges are exclusive: x 40 lies one past the last column.
    EXPECT_FALSE(r.PtInRect(CPoint(40, 20))) << "right edge outside";
    r.OffsetRect(-10, -20);
    EXPECT_EQ(CRect(0, 0, 30, 40), r);
    EXPECT_EQ(CSize(30, 40), r.Size());
    // MAKELPARAM stores -5 as the low word 0xFFFB; the CPoint constructor must sign-extend it back
    // to -5.
    CPoint packed(static_cast<LPARAM>(MAKELPARAM(-5, 7)));
    EXPECT_EQ(CPoint(-5, 7), packed) << "mouse coordinates are signed";
}

}  // namespace
