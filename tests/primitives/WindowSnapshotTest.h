#pragma once
// A fixture base for tests that read a test window through windowSnapshot:
// the window is shown and snapshotted before each test and the snapshot is
// freed after it. The derived fixture owns the window and names it here.
#include <gtest/gtest.h>

#include "primitives/Capture.h"
#include "tests/primitives/TestWindow.h"

class WindowSnapshotTest : public testing::Test {
protected:
    // Only the reference is kept: the window, a member of the derived
    // fixture, is made after this base.
    explicit WindowSnapshotTest(testwin::TestWindow& window) : window_(window) {}
    void SetUp() override
    {
        ASSERT_TRUE(window_.Show()) << "the test window never reached the screen";
        SnapshotWindow(window_.hwnd(), &windowSnapshot);
        ASSERT_NE(nullptr, windowSnapshot);
    }
    void TearDown() override
    {
        if (windowSnapshot)
            DeleteObject(windowSnapshot);
        windowSnapshot = nullptr;
    }

private:
    testwin::TestWindow& window_;
};
