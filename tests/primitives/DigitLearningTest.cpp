/*
 * Tests TextRecog's learning mode and DebugLog. The tests cover how LearningFilePrefix turns a
 * program path into the prefix for saved glyph images, the cap on one log line, and how ReadNumber
 * with learn set saves each unknown glyph once per process as a numbered .bmp and logs a "case"
 * line with its hash. They also check that the first log line of each process empties the log.
 * Helpers read the log at kDebugLogPath, hash a glyph through IsolateColor and BitmapPixelHash,
 * and start copies of this test program with a run number on the command line.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DigitCanvas.h"
#include "TestWindow.h"
#include "primitives/Capture.h"
#include "primitives/ColorSearch.h"
#include "primitives/DebugLog.h"
#include "primitives/PixelHash.h"
#include "primitives/TextRecog.h"
#include "tests/common/FileLines.h"
#include "tests/common/StartProcess.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

std::vector<std::string> LogLines()
{
    return FileLines(kDebugLogPath);
}

// Only lines containing "new lett" are kept, so other output in the shared log does not change the
// counts.
std::vector<std::string> LearningLines()
{
    std::vector<std::string> found;
    for (const std::string& line : LogLines())
        if (line.find("new lett") != std::string::npos)
            found.push_back(line);
    return found;
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The hash the reader gives a glyph: that of its black-on-white isolation.
uint32_t IsolatedHash(const digitcanvas::Glyph& glyph)
{
    const HBITMAP bitmap = testwin::MakeDisplayBitmap(int(glyph[0].size()), int(glyph.size()),
                                                      [&](int x, int y) { return glyph[y][x] ? kBlack : kWhite; });
    HBITMAP isolated = nullptr;
    // The 65 here is the same value the ReadNumber calls below pass, so these hashes can be
    // compared with the logged ones.
    IsolateColor(bitmap, kBlack, kWhite, &isolated, 65);
    uint32_t hash = 0;
    BitmapPixelHash(isolated, &hash);
    DeleteObject(isolated);
    DeleteObject(bitmap);
    return hash;
}

uint32_t FileHash(const std::string& path)
{
    // When the file is missing, LoadImageA returns null, and the bitmap is then not deleted.
    const HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    uint32_t hash = 0;
    BitmapPixelHash(bitmap, &hash);
    if (bitmap)
        DeleteObject(bitmap);
    return hash;
}

std::string CaseLine(uint32_t hash, int number)
{
    char line[100];
    // For example, hash 0x1a2b and number 1 give "case 0x1a2b: return 'new lett 1' ;", with the
    // hex in lower case and unpadded.
    snprintf(line, sizeof line, "case 0x%x: return 'new lett %d' ;", static_cast<unsigned>(hash), number);
    return line;
}

const char* const kDebugLogRunArgument = "--debug-log-run=";

// Runs this program's DISABLED_WritesTwoDebugLogLines as run number `run`; its exit code.
DWORD RunDebugLogWriter(int run)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    // The path is quoted in case it holds spaces. The filter picks the disabled writer alone, and
    // --gtest_also_run_disabled_tests lets it run.
    const StartedProcess process = StartProcess(std::string("\"") + self +
                                                "\" --gtest_filter=DigitLearning.DISABLED_WritesTwoDebugLogLines "
                                                "--gtest_also_run_disabled_tests " +
                                                kDebugLogRunArgument + std::to_string(run));
    // 1000 plus the error code marks a start failure. exitCode keeps 2000 if the exit code cannot
    // be read, so either way the caller's zero check fails.
    if (!process.started)
        return 1000 + process.error;
    DWORD exitCode = 2000;
    WaitForSingleObject(process.info.hProcess, 60000);
    GetExitCodeProcess(process.info.hProcess, &exitCode);
    CloseHandle(process.info.hProcess);
    CloseHandle(process.info.hThread);
    return exitCode;
}

}  // namespace

TEST(DigitLearning, FilePrefixFromTheProgramPath)
{
    const std::string longFolder(300, 'a');
    struct Case {
        std::string path;
        std::string prefix;
    };
    // In the second row the cut falls before "Release", not "Rooms", so the later folder decides.
    // Lower-case "release", an empty path and a bare "R" all give a prefix relative to the current
    // folder. A folder of 300 characters, past MAX_PATH, is kept whole.
    const Case cases[] = {
        {"C:\\Games\\Quorvin\\Release\\Quorvin.exe", "C:\\Games\\Quorvin\\unknown\\new_lett_"},
        {"C:\\Rooms\\Release\\bin\\q.exe", "C:\\Rooms\\unknown\\new_lett_"},
        {"C:\\games\\release\\quorvin.exe", "unknown\\new_lett_"},  // only a capital R counts
        {"", "unknown\\new_lett_"},
        {"R", "unknown\\new_lett_"},
        {"C:\\" + longFolder + "\\Run\\x.exe", "C:\\" + longFolder + "\\unknown\\new_lett_"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.prefix, std::string(TextRecog::LearningFilePrefix(CString(c.path)).GetString()))
            << "path " << c.path;

    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    // With no argument, the prefix comes from this program's own path.
    EXPECT_EQ(std::string(TextRecog::LearningFilePrefix(CString(path)).GetString()),
              std::string(TextRecog::LearningFilePrefix().GetString()));
}

TEST(DigitLearning, DebugLogCutsALongLine)
{
    const std::string longText(100000, 'q');
    DebugLog("%s|%d", longText.c_str(), 5);
    DebugLog("short %d", 42);
    const std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 2u);
    // The 100000 characters plus "|5" are cut to 65535. The next line still arrives intact, so the
    // cut does not swallow the line break.
    EXPECT_EQ(65535u, lines[lines.size() - 2].size());
    EXPECT_EQ("short 42", lines.back());
}

TEST(DigitLearning, UnknownGlyphsAreSavedOncePerRun)
{
    // The learning state lasts the whole process: only its first pass can
    // expect the numbering to start at 1 (--gtest_repeat runs it again).
    static bool ranBefore = false;
    if (ranBefore)
        GTEST_SKIP() << "the learning mode's state lasts one run";
    ranBefore = true;

    // Where the images go: "unknown\" beside the program, or under the current
    // folder when the program's path has no capital R; work in a folder of our own.
    char oldDirectory[MAX_PATH] = {};
    // The prefix may be relative to the current folder, so a folder per process in the temp path
    // keeps the saved files apart from other runs.
    GetCurrentDirectoryA(MAX_PATH, oldDirectory);
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string workDirectory = std::string(temp) + "quorvin-learning-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(workDirectory.c_str(), nullptr);
    ASSERT_TRUE(SetCurrentDirectoryA(workDirectory.c_str()));

    const std::string prefix = TextRecog::LearningFilePrefix().GetString();
    // Removing "new_lett_" leaves the folder part, for example "unknown\", which must exist before
    // a file can be saved.
    const std::string folder = prefix.substr(0, prefix.size() - std::string("new_lett_").size());
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string file1 = prefix + "1.bmp";
    const std::string file2 = prefix + "2.bmp";
    const std::string file3 = prefix + "3.bmp";
    // Leftover files are deleted so the FileExists checks reflect only this run.
    DeleteFileA(file1.c_str());
    DeleteFileA(file2.c_str());
    DeleteFileA(file3.c_str());

    // Row 1: block, 5, block. Row 2: block, frame.
    digitcanvas::Canvas canvas(120, 40);
    // Glyphs are 10 x 12, so row 1 spans y 4 to 15, inside the first read area, and row 2 spans y
    // 22 to 33, inside the second.
    canvas.Put(digitcanvas::BlockGlyph(), 10, 4);
    canvas.PutNumber("5", 30, 4);
    canvas.Put(digitcanvas::BlockGlyph(), 50, 4);
    canvas.Put(digitcanvas::BlockGlyph(), 10, 22);
    canvas.Put(digitcanvas::FrameGlyph(), 30, 22);
    testwin::TestWindow window(200, 150, 120, 40, canvas.Pixels());
    ASSERT_TRUE(window.Show());
    SnapshotWindow(window.hwnd(), &windowSnapshot);
    TextRecog reader;
    reader.SetSource(window.hwnd(), 0, 0);

    const uint32_t blockHash = IsolatedHash(digitcanvas::BlockGlyph());
    const uint32_t frameHash = IsolatedHash(digitcanvas::FrameGlyph());
    // The two glyphs need different hashes, or the frame would count as already known and never be
    // saved.
    ASSERT_NE(blockHash, frameHash);
    // Counts are measured relative to lines already in the log from earlier tests.
    const size_t linesBefore = LearningLines().size();

    // The same unknown glyph twice: one file, one log line.
    EXPECT_EQ(".5.", std::string(reader.ReadNumber(RECT{2, 2, 80, 16}, kBlack, kWhite, true, 65, 1, true).GetString()));
    EXPECT_TRUE(FileExists(file1)) << file1;
    EXPECT_FALSE(FileExists(file2)) << file2;
    std::vector<std::string> lines = LearningLines();
    ASSERT_EQ(linesBefore + 1, lines.size());
    EXPECT_EQ(CaseLine(blockHash, 1), lines.back());
    EXPECT_EQ(blockHash, FileHash(file1)) << "the file holds the isolated glyph";

    // A known one again and a new one: only the new one is saved, as number 2.
    EXPECT_EQ("..", std::string(reader.ReadNumber(RECT{2, 20, 80, 34}, kBlack, kWhite, true, 65, 1, true).GetString()));
    EXPECT_TRUE(FileExists(file2)) << file2;
    EXPECT_FALSE(FileExists(file3)) << file3;
    lines = LearningLines();
    ASSERT_EQ(linesBefore + 2, lines.size());
    EXPECT_EQ(CaseLine(frameHash, 2), lines.back());
    EXPECT_EQ(frameHash, FileHash(file2));

    // Without learn nothing is saved.
    EXPECT_EQ(".5.",
              std::string(reader.ReadNumber(RECT{2, 2, 80, 16}, kBlack, kWhite, false, 65, 1, true).GetString()));
    EXPECT_FALSE(FileExists(file3));
    EXPECT_EQ(linesBefore + 2, LearningLines().size());

    DeleteObject(windowSnapshot);
    windowSnapshot = nullptr;
    DeleteFileA(file1.c_str());
    DeleteFileA(file2.c_str());
    RemoveDirectoryA(folder.c_str());
    // The old folder is restored before the work folder is removed, because Windows will not
    // remove a process's current directory.
    SetCurrentDirectoryA(oldDirectory);
    RemoveDirectoryA(workDirectory.c_str());
}

// The log lasts one run: the first line a run writes deletes what an earlier
// run left there, and the run's later lines are appended. Each run is a copy
// of this test program started for the purpose.
TEST(DigitLearning, TheFirstDebugLogLineOfARunEmptiesTheLog)
{
    {
        std::ofstream earlier(kDebugLogPath, std::ios::trunc);
        earlier << "a line of an earlier run\n";
    }
    ASSERT_EQ(std::vector<std::string>{"a line of an earlier run"}, LogLines());
    // After run 2 only run 2's lines remain, which shows that its first line removed run 1's
    // lines.
    for (int run = 1; run <= 2; ++run) {
        ASSERT_EQ(0u, RunDebugLogWriter(run)) << "run " << run;
        const std::vector<std::string> expected = {"run " + std::to_string(run) + ": first line",
                                                   "run " + std::to_string(run) + ": second line"};
        EXPECT_EQ(expected, LogLines()) << "after run " << run;
    }
    DeleteFileA(kDebugLogPath);
}

// Runs only in the copies started above.
TEST(DigitLearning, DISABLED_WritesTwoDebugLogLines)
{
    const std::string commandLine = GetCommandLineA();
    const size_t at = commandLine.find(kDebugLogRunArgument);
    ASSERT_NE(std::string::npos, at);
    // The run number is parsed from this process's own command line, just after the argument
    // prefix. The assertion above stops the test when the argument is missing.
    const int run = std::atoi(commandLine.c_str() + at + std::strlen(kDebugLogRunArgument));
    DebugLog("run %d: first line", run);
    DebugLog("run %d: second line", run);
}
