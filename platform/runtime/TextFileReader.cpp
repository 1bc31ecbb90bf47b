#include "platform/runtime/TextFileReader.h"

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/IntegerConversion.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

// The platform's own file errors, each with its message.
enum class FileError {
    fileNotFound = 2,
    invalidFilename = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidNumericInput = 106
};

QString messageOf(FileError error)
{
    switch (error) {
    case FileError::fileNotFound:
        return u"File not found"_s;
    case FileError::invalidFilename:
        return u"Invalid filename"_s;
    case FileError::tooManyOpenFiles:
        return u"Too many open files"_s;
    case FileError::accessDenied:
        return u"File access denied"_s;
    case FileError::invalidNumericInput:
        return u"Invalid numeric input"_s;
    }
    return {}; // every error is named above
}

[[noreturn]] void raise(FileError error) { throw EInOutError(messageOf(error)); }

// A failure with no message of its own: "I/O error <the system's error number>", also where
// that number happens to equal one of the platform's own codes (EIO is 5, say).
[[noreturn]] void raiseSystemError(int error) { throw EInOutError(u"I/O error %1"_s.arg(error)); }

bool currentDirectoryIsGone()
{
    char path[PATH_MAX];
    return ::getcwd(path, sizeof path) == nullptr && errno == ENOENT;
}

bool folderOfPathIsMissing(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return currentDirectoryIsGone();
    const QByteArray folder = slash == 0 ? QByteArray("/") : path.left(slash);
    struct stat info {};
    return ::stat(folder.constData(), &info) != 0;
}

// Raises the error for a failed open(), in the platform's words where it has some.
[[noreturn]] void raiseOpenError(int error, const QByteArray &path)
{
    switch (error) {
    case ENOENT:
        raise(folderOfPathIsMissing(path) ? FileError::invalidFilename : FileError::fileNotFound);
    case ENOTDIR:
    case ENAMETOOLONG:
        raise(FileError::invalidFilename);
    case EMFILE:
    case ENFILE:
        raise(FileError::tooManyOpenFiles);
    case EACCES:
    case EPERM:
        raise(FileError::accessDenied);
    default:
        raiseSystemError(error);
    }
}

} // namespace

TextFileReader::TextFileReader(const QString &path)
    // The buffer comes first: once the file is open, nothing may fail before the constructor ends
    // without closing it.
    : buffer_(std::make_unique_for_overwrite<char[]>(bufferSize))
{
    p_ = end_ = buffer_.get();
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || name.contains('\0'))
        raise(FileError::fileNotFound);
    // Without O_NONBLOCK a named pipe would block here until some other program opens it for
    // writing; a regular file reads the same either way.
    fd_ = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0)
        raiseOpenError(errno, name);
    struct stat info {};
    // A folder, a pipe or a device opens on this system but is no file to read (a device such
    // as /dev/zero would never end): each is refused as access denied.
    const bool statFailed = ::fstat(fd_, &info) != 0;
    if (statFailed || !S_ISREG(info.st_mode)) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        if (statFailed)
            raiseSystemError(error);
        raise(FileError::accessDenied);
    }
}

TextFileReader::~TextFileReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void TextFileReader::close()
{
    if (fd_ < 0)
        return;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        raiseSystemError(errno);
}

// Keeps the unread bytes and reads more behind them. False when nothing more could be read.
bool TextFileReader::refill()
{
    if (endOfData_ || fd_ < 0)
        return false;
    char *const start = buffer_.get();
    const std::size_t kept = std::size_t(end_ - p_);
    std::memmove(start, p_, kept);
    p_ = start;
    end_ = start + kept;
    for (;;) {
        const ssize_t count = ::read(fd_, start + kept, bufferSize - kept);
        if (count > 0) {
            end_ += count;
            return true;
        }
        if (count == 0) {
            endOfData_ = true;
            return false;
        }
        if (errno != EINTR)
            raiseSystemError(errno);
    }
}

bool TextFileReader::skipBlanksSlow()
{
    while (refill()) {
        const Stop stop = scanBlanks();
        if (stop != Stop::bufferEnd)
            return stop == Stop::found;
    }
    return false;
}

// Called with the next token's first byte at p_.
std::int32_t TextFileReader::readIntegerSlow()
{
    while (std::size_t(end_ - p_) <= maxTokenLength && refill()) {
    }
    const char *const start = p_;
    const char *const limit = std::size_t(end_ - p_) > maxTokenLength ? p_ + maxTokenLength : end_;
    const char *q = start;
    while (q != limit && static_cast<unsigned char>(*q) > ' ')
        ++q;
    p_ = q;
    const auto value = parseInteger(std::string_view(start, std::size_t(q - start)));
    if (!value)
        raise(FileError::invalidNumericInput);
    return *value;
}

void TextFileReader::readLineSlow()
{
    while (refill() && scanLine() == Stop::bufferEnd) {
    }
}

} // namespace platform
