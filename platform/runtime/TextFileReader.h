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
    bool seekEof();
    std::int32_t readInteger();
    void readLine();
    void close();

    static constexpr std::size_t bufferSize = 64 * 1024;
    static constexpr std::size_t maxTokenLength = 32;

private:
    bool skipBlanks();
    bool refill();

    int fd_ = -1;
    std::unique_ptr<char[]> buffer_;
    const char *p_ = nullptr;
    const char *end_ = nullptr;
    bool endOfData_ = false;
};

// The message EInOutError carries for an error number, as the platform words it.
QString inOutErrorMessage(int code);

} // namespace platform
