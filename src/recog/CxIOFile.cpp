#include "recog/CxIOFile.h"

namespace vexmora {

CxIOFile::~CxIOFile() {
    Close();
}

bool CxIOFile::Close() {
    if (!m_stream)
        return true;
    bool ok = true;
    if (m_ownsStream)
        ok = std::fclose(m_stream) == 0;
    m_stream = nullptr;
    return ok;
}

std::size_t CxIOFile::Read(void* buffer, std::size_t size, std::size_t count) {
    return m_stream ? std::fread(buffer, size, count, m_stream) : 0;
}

std::size_t CxIOFile::Write(const void* buffer, std::size_t size, std::size_t count) {
    return m_stream ? std::fwrite(buffer, size, count, m_stream) : 0;
}

bool CxIOFile::Seek(long offset, int origin) {
    return m_stream && std::fseek(m_stream, offset, origin) == 0;
}

long CxIOFile::Tell() {
    return m_stream ? std::ftell(m_stream) : -1;
}

long CxIOFile::Size() {
    if (!m_stream)
        return -1;
    const long position = std::ftell(m_stream);
    if (position < 0 || std::fseek(m_stream, 0, SEEK_END) != 0)
        return -1;
    const long size = std::ftell(m_stream);
    std::fseek(m_stream, position, SEEK_SET);
    return size;
}

bool CxIOFile::Flush() {
    return m_stream && std::fflush(m_stream) == 0;
}

bool CxIOFile::Eof() {
    return !m_stream || std::feof(m_stream) != 0;
}

long CxIOFile::Error() {
    return m_stream ? std::ferror(m_stream) : -1;
}

bool CxIOFile::PutC(std::uint8_t byte) {
    return m_stream && std::fputc(byte, m_stream) == byte;
}

long CxIOFile::GetC() {
    return m_stream ? std::fgetc(m_stream) : -1;
}

}  // namespace vexmora
