// The record the program hands the support library as it starts: which text
// goes to which field. A stand-in library (StandInOstrel.cpp) beside a copy
// of the program writes down each field that is set, by its offset in the
// shipped 32-bit program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramRun.h"
#include "tests/common/FileLines.h"

namespace {

TEST(SupportRecord, EachTextGoesToItsFieldOnce)
{
    ProgramRun run(std::string(), STAND_IN_OSTREL_DLL);
    const bool started = run.MainWindow() != nullptr;  // the record is handed over before
    const std::string record = run.Folder() + "\\ostrel-record.txt";
    const std::vector<std::string> lines = FileLines(record);
    DeleteFileA(record.c_str());
    ASSERT_TRUE(started) << "no main window";
    const std::vector<std::string> expected = {
        "OstrelInit",
        "offset 36: Dremsa Marun Tolvi Vesh 2.7",           // the product's title
        "offset 64: https://quorvin.example",               // the home page
        "offset 68: https://quorvin.example/instructions",  // the instructions page
        "offset 72: https://quorvin.example",               // the home page again, for the Website command
        "offset 88: reports.quorvin.invalid",               // the bug-report host
        "offset 92: bugs@quorvin.invalid",                  // the bug-report e-mail address
        "offset 96: ",                                      // the upload password: none is shipped
    };
    EXPECT_EQ(expected, lines) << "every other field stays NULL, and the library is initialised once";
}

}  // namespace
