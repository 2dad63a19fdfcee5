#pragma once
// CxIOFile: a CxFile over a stdio stream. Made over a caller's stream it never
// closes it; it owns (and closes) only a stream that it did not receive.
#include <cstdio>

#include "primitives/CxFile.h"

class CxIOFile : public CxFile {
public:
    explicit CxIOFile(FILE* stream = nullptr);
    ~CxIOFile() override;
    CxIOFile(const CxIOFile&) = delete;
    CxIOFile& operator=(const CxIOFile&) = delete;

    bool Close() override;
    size_t Read(void* buffer, size_t size, size_t count) override;
    size_t Write(const void* buffer, size_t size, size_t count) override;
    bool Seek(long offset, int origin) override;
    long Tell() override;
    long Size() override;
    bool Flush() override;
    bool Eof() override;
    long Error() override;
    bool PutC(unsigned char c) override;
    long GetC() override;

private:
    FILE* stream;
    bool ownsStream;
};
