#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

// Reads integers from an 8-bit text file the way the platform's checked text-file input does:
//  - blanks: every byte with a code from 0 to 32 separates numbers, line breaks included;
//  - a byte with code 26 counts as the end of the file;
//  - a number is the next run of bytes with codes above 32, at most 32 of them (a longer run is
//    cut and its rest read as the next number), converted like parseInteger;
//  - readInteger at the end of the file gives 0 and no error;
//  - readLine skips the rest of the line up to and including the next line feed.
// Failures raise EInOutError with the platform's messages; a folder, a named pipe or a device is
// refused as access denied, so only a regular file is read. The file is opened read-only, read
// through one fixed buffer (memory does not grow with the file) and closed by close() or, on
// any other way out, by the destructor.
namespace platform {

class TextFileReader {
public:
    explicit TextFileReader(const QString &path);
    ~TextFileReader();
    TextFileReader(const TextFileReader &) = delete;
    TextFileReader &operator=(const TextFileReader &) = delete;

    // Skips blanks; true when nothing but blanks is left before the end of the file.
    bool seekEof() { return !skipBlanks(); }
    std::int32_t readInteger();
    void readLine();
    void close();

    static constexpr std::size_t bufferSize = 64 * 1024;
    static constexpr std::size_t maxTokenLength = 32;

private:
    static constexpr unsigned char endOfFileMark = 26;

    // The common cases are handled here, inline, in one pass over the buffer; whatever needs more
    // data, a longer or unusual token, or an error goes to the out-of-line parts.
    enum class Stop { found, endOfFile, bufferEnd };
    // Within the buffer, scanBlanks moves p_ over blanks and gives found on a token's first byte;
    // scanLine moves p_ past the next line feed and then gives found. Both stop on the end-of-file
    // mark (endOfFile) and give bufferEnd when the buffer runs out first.
    Stop scanBlanks();
    Stop scanLine();
    bool skipBlanks();
    bool skipBlanksSlow();
    std::int32_t readIntegerSlow();
    void readLineSlow();
    bool refill();

    int fd_ = -1;
    std::unique_ptr<char[]> buffer_;
    const char *p_ = nullptr;
    const char *end_ = nullptr;
    bool endOfData_ = false;
};

inline TextFileReader::Stop TextFileReader::scanBlanks()
{
    while (p_ != end_) {
        const auto c = static_cast<unsigned char>(*p_);
        if (c > ' ')
            return Stop::found;
        if (c == endOfFileMark)
            return Stop::endOfFile;
        ++p_;
    }
    return Stop::bufferEnd;
}

inline TextFileReader::Stop TextFileReader::scanLine()
{
    while (p_ != end_) {
        const auto c = static_cast<unsigned char>(*p_);
        if (c == endOfFileMark)
            return Stop::endOfFile;
        ++p_;
        if (c == '\n')
            return Stop::found;
    }
    return Stop::bufferEnd;
}

inline bool TextFileReader::skipBlanks()
{
    const Stop stop = scanBlanks();
    return stop == Stop::bufferEnd ? skipBlanksSlow() : stop == Stop::found;
}

inline std::int32_t TextFileReader::readInteger()
{
    if (!skipBlanks())
        return 0;
    // A short decimal number with its terminating blank inside the buffer: at most ten digits
    // after an optional sign, followed by a byte of code 32 or less, within the 32-byte limit.
    if (std::size_t(end_ - p_) > maxTokenLength) {
        const char *q = p_;
        const bool negative = *q == '-';
        q += negative || *q == '+';
        const char *const digits = q;
        std::uint64_t magnitude = 0;
        while (q != digits + 10 && static_cast<unsigned char>(*q - '0') < 10) {
            magnitude = magnitude * 10 + std::uint64_t(*q - '0');
            ++q;
        }
        if (q != digits && static_cast<unsigned char>(*q) <= ' '
            && magnitude <= (std::uint64_t{1} << 31) - !negative) {
            p_ = q;
            return negative ? std::int32_t(-std::int64_t(magnitude)) : std::int32_t(magnitude);
        }
    }
    return readIntegerSlow();
}

inline void TextFileReader::readLine()
{
    if (scanLine() == Stop::bufferEnd)
        readLineSlow();
}

} // namespace platform
