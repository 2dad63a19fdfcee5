/*
 * An abstract byte stream with stdio-style calls. Derived classes supply every operation except
 * PutC, which by default writes one byte through Write and is true when it was written. Only
 * derived classes can construct or copy one.
 */
#pragma once
// CxFile: the byte stream that the image encoder writes to.
#include <cstddef>

class CxFile {
public:
    virtual ~CxFile() {}
    virtual bool Close() = 0;
    virtual size_t Read(void* buffer, size_t size, size_t count) = 0;
    virtual size_t Write(const void* buffer, size_t size, size_t count) = 0;
    virtual bool Seek(long offset, int origin) = 0;
    virtual long Tell() = 0;
    virtual long Size() = 0;
    virtual bool Flush() = 0;
    virtual bool Eof() = 0;
    virtual long Error() = 0;
    virtual bool PutC(unsigned char c) { return Write(&c, 1, 1) == 1; }
    virtual long GetC() = 0;

protected:
    CxFile() = default;
    CxFile(const CxFile&) = default;
    CxFile& operator=(const CxFile&) = default;
};
