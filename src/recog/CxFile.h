#pragma once

#include <cstddef>
#include <cstdint>

namespace vexmora {

// An abstract byte file, as the image writer sees it.
class CxFile {
public:
    virtual ~CxFile() = default;

    // Ends the use of the file; true on success.
    virtual bool Close() = 0;
    // Reads up to count items of size bytes; the number of whole items read.
    virtual std::size_t Read(void* buffer, std::size_t size, std::size_t count) = 0;
    // Writes count items of size bytes; the number of whole items written.
    virtual std::size_t Write(const void* buffer, std::size_t size, std::size_t count) = 0;
    // Moves the position (origin SEEK_SET, SEEK_CUR or SEEK_END); true on success.
    virtual bool Seek(long offset, int origin) = 0;
    // The position in bytes, or -1.
    virtual long Tell() = 0;
    // The length in bytes, or -1.
    virtual long Size() = 0;
    // Pushes buffered bytes out; true on success.
    virtual bool Flush() = 0;
    // True at the end of the file.
    virtual bool Eof() = 0;
    // Non-zero after an error.
    virtual long Error() = 0;
    // Writes one byte; true when it was written.
    virtual bool PutC(std::uint8_t byte) { return Write(&byte, 1, 1) == 1; }
    // The next byte, or -1.
    virtual long GetC() = 0;
};

}  // namespace vexmora
