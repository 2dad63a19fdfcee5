/*
 * Exercises CString through its public calls: construction from null, appending bytes and C
 * strings, byte-wise comparison, bounds-checked indexing, Format, Replace, Find with substrings,
 * and the GetBuffer/ReleaseBuffer pair that lets a C API write into the string. Each test builds
 * its own strings, so no state passes between tests. The cases pin edge behaviour: null and empty
 * input, the byte 0xFF kept as an ordinary character, and positions or lengths past the end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "framework/CString.h"

TEST(CString, NullConstructsEmpty)
{
    const CString s(static_cast<const char*>(nullptr));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(0, s.GetLength());
    EXPECT_STREQ("", static_cast<const char*>(s));
}

TEST(CString, AppendAndEmpty)
{
    CString s("ab");
    s += 'c';
    s += static_cast<char>(0xFF);
    s += "de";
    // A null C string appends nothing, so the length counts only a, b, c, 0xFF, d and e: six.
    s += static_cast<const char*>(nullptr);
    ASSERT_EQ(6, s.GetLength());
    EXPECT_EQ(static_cast<char>(0xFF), s[3]);
    EXPECT_EQ(std::string("abc\xFF"
                          "de"),
              s.str());
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, ComparisonIsBytewise)
{
    EXPECT_TRUE(CString("abc") == "abc");
    EXPECT_TRUE(CString("abc") != "abd");
    EXPECT_TRUE(CString("abc") != "ABC");
    // 0xFF sorts after every ASCII byte.
    EXPECT_GT(CString("\xFF").Compare("z"), 0);
    EXPECT_LT(CString("a").Compare("b"), 0);
    EXPECT_TRUE(CString("") == CString(static_cast<const char*>(nullptr)));
}

TEST(CString, IndexOutsideTheStringThrows)
{
    CString s("abc");
    struct Case {
        int index;
        bool valid;
    };
    // The length is 3, so only 0 and 2 are inside; 3, the terminator's position, and INT_MAX are
    // rejected as -1 is.
    for (const Case c : {Case{-1, false}, Case{0, true}, Case{2, true}, Case{3, false}, Case{INT_MAX, false}}) {
        SCOPED_TRACE(c.index);
        if (c.valid) {
            EXPECT_NO_THROW(s.GetAt(c.index));
            EXPECT_NO_THROW(s.SetAt(c.index, 'x'));
            EXPECT_NO_THROW(s[c.index]);
        } else {
            EXPECT_THROW(s.GetAt(c.index), InvalidArgumentException);
            EXPECT_THROW(s.SetAt(c.index, 'x'), std::invalid_argument);
            EXPECT_THROW(s[c.index], InvalidArgumentException);
        }
    }
    EXPECT_THROW(CString().GetAt(0), InvalidArgumentException);
}

TEST(CString, FormatOfAnyLength)
{
    CString s;
    s.Format("Games: %d", 12);
    EXPECT_EQ(CString("Games: 12"), s);
    const std::string longText(100000, 'q');
    // 100000 characters plus two brackets give 100002, so Format has no fixed-size limit; index
    // 100000 is the last 'q' and 100001 the bracket.
    s.Format("[%s]", longText.c_str());
    ASSERT_EQ(100002, s.GetLength());
    EXPECT_EQ('q', s[100000]);
    EXPECT_EQ(']', s[100001]);
}

TEST(CString, ReplaceReturnsTheCount)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        int count;
        const char* result;
    };
    // Matches are taken left to right without overlap: four backslashes hold two pairs, so two
    // replacements leave two backslashes, and "aaa" gives one match, leaving "ba". An empty search
    // string replaces nothing and returns 0; an empty replacement deletes each match.
    const Case cases[] = {
        {"C:/a//b/", "/", "\\", 4, "C:\\a\\\\b\\"},
        {"\\\\\\\\", "\\\\", "\\", 2, "\\\\"},
        {"aaa", "aa", "b", 1, "ba"},
        {"abc", "", "x", 0, "abc"},
        {"abc", "b", "", 1, "ac"},
        {"abc", "z", "y", 0, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CString s(c.text);
        EXPECT_EQ(c.count, s.Replace(c.from, c.to));
        EXPECT_STREQ(c.result, s);
    }
    CString s("a.b.c");
    EXPECT_EQ(2, s.Replace('.', 'X'));
    EXPECT_STREQ("aXbXc", s);
}

TEST(CString, FindAndSubstrings)
{
    // The backslashes sit at 2 and 8 and "program" starts at 9, so a search from 10 misses it;
    // Left(8) is "C:\Tools" and Mid(9) the file name.
    const CString s("C:\\Tools\\program.exe");
    EXPECT_EQ(2, s.Find('\\'));
    EXPECT_EQ(8, s.Find('\\', 3));
    EXPECT_EQ(-1, s.Find('z'));
    EXPECT_EQ(-1, s.Find('C', 100));
    EXPECT_EQ(9, s.Find("program"));
    EXPECT_EQ(-1, s.Find("program", 10));
    EXPECT_EQ(8, s.ReverseFind('\\'));
    EXPECT_EQ(-1, s.ReverseFind('/'));
    EXPECT_STREQ("C:\\Tools", s.Left(8));
    EXPECT_STREQ("program.exe", s.Mid(9));
    EXPECT_STREQ("prog", s.Mid(9, 4));
    EXPECT_STREQ("exe", s.Right(3));
    // A negative count gives an empty string; starts or counts past the end are clamped, so
    // Mid(100) is empty and Left or Right of 1000 give the whole string.
    EXPECT_STREQ("", s.Left(-1));
    EXPECT_STREQ("", s.Mid(100));
    EXPECT_STREQ(s, s.Right(1000));
    EXPECT_STREQ(s, s.Left(1000));
}

TEST(CString, BufferRoundTrip)
{
    CString s;
    char* buffer = s.GetBuffer(32);
    std::snprintf(buffer, 33, "%s", "filled by a C API");
    // With no length, ReleaseBuffer takes it from the terminator: 17 characters.
    s.ReleaseBuffer();
    EXPECT_STREQ("filled by a C API", s);
    EXPECT_EQ(17, s.GetLength());
    s.GetBuffer(0)[0] = 'F';
    // An explicit length of 6 cuts the edited text to "Filled".
    s.ReleaseBuffer(6);
    EXPECT_STREQ("Filled", s);
}
