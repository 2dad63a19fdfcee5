/*
 * Implements a text class over std::string. Null pointers count as empty text and counts at or
 * below zero give empty results. Out-of-range indexes throw from GetAt and SetAt, while the
 * searches return -1. Formatting measures the output with vsnprintf first, then writes into a
 * buffer of exactly that size.
 */
#include "framework/CString.h"

#include <cstdio>
#include <cstring>
#include <vector>

// Takes exactly length bytes, embedded NULs included; the caller must supply that many.
CString::CString(const char* text, int length)
{
    if (text && length > 0)
        text_.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat)
{
    if (repeat > 0)
        text_.assign(static_cast<size_t>(repeat), ch);
}

char CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        throw InvalidArgumentException("CString index out of range");
    return text_[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch)
{
    if (index < 0 || index >= GetLength())
        throw InvalidArgumentException("CString index out of range");
    text_[static_cast<size_t>(index)] = ch;
}

CString& CString::operator=(const char* text)
{
    text_ = text ? text : "";
    return *this;
}

CString& CString::operator+=(const char* text)
{
    if (text)
        text_ += text;
    return *this;
}

int CString::Compare(const char* text) const
{
    // strcmp compares as unsigned char, so 0xFF sorts after 'z'.
    return std::strcmp(text_.c_str(), text ? text : "");
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args)
{
    if (!format) {
        text_.clear();
        return;
    }
    va_list measure;
    // The list is copied because the measuring vsnprintf consumes it, and the second call needs it
    // untouched.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // A negative length means an encoding error, and the text is cleared.
    if (length < 0) {
        text_.clear();
        return;
    }
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    text_.assign(buffer.data(), static_cast<size_t>(length));
}

int CString::Replace(char oldChar, char newChar)
{
    int count = 0;
    for (char& ch : text_) {
        if (ch == oldChar) {
            ch = newChar;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const char* oldText, const char* newText)
{
    if (!oldText || !*oldText)
        return 0;
    const std::string from(oldText);
    const std::string to(newText ? newText : "");
    std::string result;
    int count = 0;
    size_t pos = 0;
    // The search resumes after each match, so matches never overlap: replacing "aa" with "b" in
    // "aaa" gives "ba" and a count of 1.
    for (size_t hit; (hit = text_.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        result.append(text_, pos, hit - pos);
        result += to;
        ++count;
    }
    // Without a match the string is left as it was.
    if (count) {
        result.append(text_, pos, std::string::npos);
        text_.swap(result);
    }
    return count;
}

int CString::Find(char ch, int start) const
{
    // Unlike the text Find, a start equal to the length returns -1 here; the text search allows
    // it, so an empty pattern is found at the end.
    if (start < 0 || start >= GetLength())
        return -1;
    const size_t hit = text_.find(ch, static_cast<size_t>(start));
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::Find(const char* text, int start) const
{
    if (!text || start < 0 || start > GetLength())
        return -1;
    const size_t hit = text_.find(text, static_cast<size_t>(start));
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::ReverseFind(char ch) const
{
    const size_t hit = text_.rfind(ch);
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

CString CString::Left(int count) const
{
    if (count <= 0)
        return CString();
    return CString(text_.substr(0, static_cast<size_t>(count)));
}

CString CString::Mid(int first) const
{
    // A count of GetLength reaches the end for any start.
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    if (count <= 0 || first >= GetLength())
        return CString();
    // substr clips the count at the end: Mid(3, 10) of "abcde" gives "de".
    return CString(text_.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Right(int count) const
{
    if (count <= 0)
        return CString();
    if (count >= GetLength())
        return *this;
    return CString(text_.substr(text_.size() - static_cast<size_t>(count)));
}

// Growing pads the text with NULs. The pointer stays valid only until the string is next changed.
char* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        text_.resize(static_cast<size_t>(minLength));
    return &text_[0];  // std::string keeps a terminator one past the end
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length means "up to the first NUL", which trims the padding that GetBuffer added.
    if (newLength < 0)
        newLength = static_cast<int>(std::strlen(text_.c_str()));
    // This only shrinks the text; a length beyond the current text leaves it unchanged.
    if (newLength < GetLength())
        text_.resize(static_cast<size_t>(newLength));
    text_.shrink_to_fit();
}
