/*
 * Checks MakeFullPath against fixed folders and file names, and GetAppDirectory against the
 * running executable's own path. The expected results show the joining rules: separators in the
 * folder collapse to single backslashes with one at the end, a file name with a drive comes back
 * unchanged, and a part over the runtime's limits empties its side of the result.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "settings/PathHelpers.h"

namespace {

TEST(MakeFullPath, JoinsFolderAndFileName)
{
    struct Case {
        std::string base;
        std::string file;
        std::string expected;
    };
    // 256 characters, one more than the runtime allows a folder or a file name.
    const std::string longPart(256, 'n');
    // A rooted name without a drive is still appended, so it follows the folder's own backslash
    // and doubles it; a leading double backslash in the folder collapses to one like any other
    // run.
    const Case cases[] = {
        {"C:\\Tools", "Quorvin.wav", "C:\\Tools\\Quorvin.wav"},
        {"C:/Tools/", "sub\\a.wav", "C:\\Tools\\sub\\a.wav"},
        {"C:\\Tools\\\\", "sub\\a.wav", "C:\\Tools\\sub\\a.wav"},
        {"\\\\C:\\\\Tools//\\", "a.wav", "\\C:\\Tools\\a.wav"},
        {"C:\\Tools", "D:\\Music\\a.wav", "D:\\Music\\a.wav"},
        {"C:\\Tools", "D:a.wav", "D:a.wav"},
        {"C:\\Tools", "D:/Music//a.wav", "D:/Music//a.wav"},
        {"C:\\Tools", "\\Music\\a.wav", "C:\\Tools\\\\Music\\a.wav"},
        {"C:\\Tools", "sub/a.wav", "C:\\Tools\\sub/a.wav"},
        {"C:\\Tools", "", "C:\\Tools\\"},
        {"C:", "Quorvin.wav", "C:\\Quorvin.wav"},
        {"", "Quorvin.wav", "\\Quorvin.wav"},
        {"C:\\Tools", "noext", "C:\\Tools\\noext"},
        {"C:\\Tools", "a.b.wav", "C:\\Tools\\a.b.wav"},
        {"C:\\Tools", "dir.x\\file", "C:\\Tools\\dir.x\\file"},
        // A part too long for the runtime's limits: all parts of that path are empty.
        {"C:\\Tools", (longPart + ".wav").c_str(), "C:\\Tools\\"},
        {"C:\\" + longPart, "sub\\a.wav", "sub\\a.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("base \"" + c.base + "\" file \"" + c.file + "\"");
        EXPECT_EQ(c.expected, MakeFullPath(c.base, c.file.c_str()));
    }
}

TEST(MakeFullPath, LeavesTheCallersFolderAlone)
{
    const std::string base = "C:/Tools//";
    MakeFullPath(base, "a.wav");
    EXPECT_EQ("C:/Tools//", base);
    // A null file name joins like an empty one: the folder with its trailing backslash.
    EXPECT_EQ("C:\\Tools\\", MakeFullPath("C:\\Tools", nullptr));
}

TEST(MakeFullPath, PathsLongerThanMaxPathAreJoinedWhole)
{
    // Each part within the runtime's limits, the joined path well past MAX_PATH.
    const std::string base = "C:\\" + std::string(120, 'a') + "\\" + std::string(120, 'b');
    const std::string file = std::string(100, 'x') + "\\" + std::string(100, 'y') + ".wav";
    // 244 + 1 + 205 = 450 characters, joined whole with no cut at MAX_PATH.
    EXPECT_EQ(base + "\\" + file, MakeFullPath(base, file.c_str()));
}

TEST(GetAppDirectory, IsTheExecutablesFolder)
{
    char module[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, module, MAX_PATH), 0u);
    std::string expected(module);
    // The expected folder drops the last backslash and the file name after it.
    expected.resize(expected.rfind('\\'));
    EXPECT_EQ(expected, GetAppDirectory());
    EXPECT_EQ(expected + "\\Quorvin.wav", MakeFullPath(GetAppDirectory(), "Quorvin.wav"));
}

}  // namespace
