#include "platform/application/TerminalText.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstddef>
#include <iconv.h>
#include <langinfo.h>

namespace platform {
namespace {

// The codeset part of a locale name: "KOI8-R" of "ru_RU.KOI8-R@modifier"; empty without one.
QByteArray codesetOfName(const QByteArray &name)
{
    const qsizetype dot = name.indexOf('.');
    if (dot < 0)
        return {};
    const qsizetype at = name.indexOf('@', dot);
    return name.mid(dot + 1, at < 0 ? -1 : at - dot - 1);
}

bool isUtf8(const QByteArray &encoding)
{
    const QByteArray name = encoding.toUpper();
    return name == "UTF-8" || name == "UTF8";
}

// The length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
int sequenceLength(unsigned char first)
{
    if (first >= 0xF0)
        return 4;
    if (first >= 0xE0)
        return 3;
    if (first >= 0xC0)
        return 2;
    return 1;
}

} // namespace

QByteArray terminalEncoding()
{
    // The locale's own answer. The program's character handling follows the user's locale, as
    // Qt's application object sets it anyway (setlocale(LC_ALL, "")).
    if (std::setlocale(LC_CTYPE, ""))
        return QByteArray(nl_langinfo(CODESET));
    // The locale is not installed: the C library keeps to ASCII, but the terminal is still set
    // to the encoding the locale's name gives.
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const QByteArray name = qgetenv(variable);
        if (!name.isEmpty())
            return codesetOfName(name);
    }
    return {};
}

QByteArray encodedText(const QString &text, const QByteArray &encoding)
{
    const QByteArray utf8 = text.toUtf8();
    if (encoding.isEmpty() || isUtf8(encoding))
        return utf8;
    iconv_t converter = iconv_open((encoding + "//TRANSLIT").constData(), "UTF-8");
    if (converter == iconv_t(-1))
        return utf8;
    QByteArray result;
    char buffer[256];
    char *in = const_cast<char *>(utf8.constData());
    std::size_t inLeft = static_cast<std::size_t>(utf8.size());
    for (;;) {
        char *out = buffer;
        std::size_t outLeft = sizeof buffer;
        // At the end of the text, a call without input writes what the encoding still owes.
        const std::size_t converted = inLeft > 0
                                          ? iconv(converter, &in, &inLeft, &out, &outLeft)
                                          : iconv(converter, nullptr, nullptr, &out, &outLeft);
        const int error = errno;
        result.append(buffer, static_cast<qsizetype>(out - buffer));
        if (converted != std::size_t(-1)) {
            if (inLeft == 0 && out == buffer)
                break;
            continue;
        }
        if (error == E2BIG)
            continue;
        // A character the encoding lacks and the C library cannot transliterate (or a broken
        // sequence, which toUtf8 never writes): a question mark stands for it.
        const std::size_t skipped = std::min<std::size_t>(
            inLeft, static_cast<std::size_t>(sequenceLength(static_cast<unsigned char>(*in))));
        result.append('?');
        in += skipped;
        inLeft -= skipped;
    }
    iconv_close(converter);
    return result;
}

void writeToTerminal(const QString &text, std::FILE *stream)
{
    const QByteArray bytes = encodedText(text, terminalEncoding());
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

void printLine(const QString &text) { writeToTerminal(text + u'\n', stderr); }

} // namespace platform
