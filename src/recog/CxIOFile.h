#pragma once

#include <cstdio>

#include "recog/CxFile.h"

namespace vexmora {

// A CxFile over a standard I/O stream. The stream is closed by Close and the destructor only
// when this object owns it.
class CxIOFile : public CxFile {
public:
    CxIOFile() = default;
    CxIOFile(std::FILE* stream, bool ownsStream) : m_stream(stream), m_ownsStream(ownsStream) {}
    ~CxIOFile() override;
    CxIOFile(const CxIOFile&) = delete;
    CxIOFile& operator=(const CxIOFile&) = delete;

    bool Close() override;
    std::size_t Read(void* buffer, std::size_t size, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t size, std::size_t count) override;
    bool Seek(long offset, int origin) override;
    long Tell() override;
    long Size() override;
    bool Flush() override;
    bool Eof() override;
    long Error() override;
    bool PutC(std::uint8_t byte) override;
    long GetC() override;

private:
    std::FILE* m_stream = nullptr;
    bool m_ownsStream = false;
};

}  // namespace vexmora
