#pragma once
// CString: the program's byte string, a value type over std::string.
// Index access is bounds-tested and throws InvalidArgumentException, the one
// exception the string class raises besides the standard library's own.
#include <cstdarg>
#include <stdexcept>
#include <string>

class InvalidArgumentException : public std::invalid_argument {
public:
    explicit InvalidArgumentException(const char* what) : std::invalid_argument(what) {}
};

class CString {
public:
    CString() = default;
    CString(const char* text) : text_(text ? text : "") {}  // NULL gives an empty string
    CString(const char* text, int length);
    CString(char ch, int repeat = 1);
    CString(const std::string& text) : text_(text) {}

    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }

    char GetAt(int index) const;
    void SetAt(int index, char ch);
    char operator[](int index) const { return GetAt(index); }

    CString& operator=(const char* text);
    CString& operator+=(const CString& text)
    {
        text_ += text.text_;
        return *this;
    }
    CString& operator+=(const char* text);
    CString& operator+=(char ch)
    {
        text_ += ch;
        return *this;
    }

    operator const char*() const { return text_.c_str(); }
    const char* GetString() const { return text_.c_str(); }
    const std::string& str() const { return text_; }

    // Byte-wise comparison: <0, 0 or >0 like strcmp.
    int Compare(const char* text) const;

    void Format(const char* format, ...);
    void FormatV(const char* format, va_list args);

    int Replace(char oldChar, char newChar);
    int Replace(const char* oldText, const char* newText);

    int Find(char ch, int start = 0) const;
    int Find(const char* text, int start = 0) const;
    int ReverseFind(char ch) const;

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // Direct access for C APIs that fill a buffer. GetBuffer makes room for at
    // least minLength characters plus a terminator; ReleaseBuffer(-1) takes the
    // length up to the first terminator, otherwise the given length.
    char* GetBuffer(int minLength = 0);
    void ReleaseBuffer(int newLength = -1);

private:
    std::string text_;
};

inline CString operator+(CString left, const CString& right)
{
    left += right;
    return left;
}
inline CString operator+(CString left, const char* right)
{
    left += right;
    return left;
}
inline CString operator+(CString left, char right)
{
    left += right;
    return left;
}
inline CString operator+(const char* left, const CString& right)
{
    return CString(left) + right;
}

inline bool operator==(const CString& a, const CString& b)
{
    return a.str() == b.str();
}
inline bool operator==(const CString& a, const char* b)
{
    return a.Compare(b) == 0;
}
inline bool operator==(const char* a, const CString& b)
{
    return b.Compare(a) == 0;
}
inline bool operator!=(const CString& a, const CString& b)
{
    return !(a == b);
}
inline bool operator!=(const CString& a, const char* b)
{
    return !(a == b);
}
inline bool operator!=(const char* a, const CString& b)
{
    return !(b == a);
}
inline bool operator<(const CString& a, const CString& b)
{
    return a.str() < b.str();
}
