#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

// Texts written to a terminal (--help, --version, a failure to start) in the character encoding
// of the user's locale: UTF-8 under a UTF-8 locale, KOI8-R under ru_RU.KOI8-R, CP1251 under
// ru_RU.CP1251, ASCII under C. Qt itself writes UTF-8 whatever the locale says, which a terminal
// set to another encoding shows as garbage.
namespace platform {

// The encoding of the terminal as the user's locale gives it (LC_ALL, LC_CTYPE, LANG), in the
// C library's spelling (such as "UTF-8", "KOI8-R", "CP1251", "ANSI_X3.4-1968"). A locale that is
// not installed on the machine still names its encoding ("ru_RU.KOI8-R"): that one is taken.
// Empty when nothing names one (the text then goes out as UTF-8). Sets the program's character
// type (LC_CTYPE) to the user's locale where that is installed.
QByteArray terminalEncoding();

// The text in the given encoding. A character the encoding lacks is written as the C library
// transliterates it for the current locale (such as "No" for "№", "<<" for "«"), or as "?" where
// it knows no transliteration. An encoding the C library cannot convert to, or an empty one,
// gives UTF-8.
QByteArray encodedText(const QString &text, const QByteArray &encoding);

// Writes the text to the stream (stdout or stderr) in the terminal's encoding, and flushes it.
void writeToTerminal(const QString &text, std::FILE *stream);

// Writes one line of explanation to standard error at once, without Qt's message handling, in the
// terminal's encoding.
void printLine(const QString &text);

} // namespace platform
