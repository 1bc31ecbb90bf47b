// The checked text-file reader: the number format of a points file, its end-of-file rules, and
// the error raised for each way opening or reading can fail, with the file closed every time. The
// farthest-point command reads points.txt through it (tests/geometry/tst_farthest.cpp).
#include "FileFaults.h"

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/TextFileReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Reads "X Y" pairs the way the farthest-point command does; "x;y x;y ..." or the error message.
QString readPoints(const QString &path)
{
    // The reader is built inside the try block, so an error raised while opening becomes text in
    // the same way as one raised while reading.
    try {
        platform::TextFileReader file(path);
        QStringList points;
        // seekEof() passes over blanks and empty lines before it answers, so a file that ends in
        // "\n\n  \n" adds no extra 0;0 point.
        while (!file.seekEof()) {
            const qint32 x = file.readInteger();
            // Y may stand on a later line, and at the end of the file it reads as 0: the last line
            // of "3 4\n7" gives 7;0.
            const qint32 y = file.readInteger();
            // Drops whatever follows Y, so "3 4 100" gives one point and the 100 never becomes the
            // next X.
            file.readLine();
            points << u"%1;%2"_s.arg(x).arg(y);
        }
        // An error jumps past this call and the file then has to be closed without it, which the
        // descriptor counts in format() and openErrors() check.
        file.close();
        return points.join(QLatin1Char(' '));
    } catch (const platform::EInOutError &error) {
        return u"error: "_s + error.message();
    }
}

// A failed check in here ends only this helper, not the test that called it. The file is closed on
// return, so the content is on disk before a reader opens it.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// The literals one after the other, each whole, NUL bytes included. Separate literals end an
// escape where the next character would continue it ("\x01", "3" is the byte 1, then "3").
template <std::size_t... sizes>
QByteArray bytes(const char (&...texts)[sizes])
{
    // Each size counts the literal's closing NUL, so one is taken off: "3\0" has size 3 and adds
    // two bytes, the digit and the NUL written out.
    QByteArray joined;
    (joined.append(texts, qsizetype(sizes - 1)), ...);
    return joined;
}

// What stands in the way of reading a file.
enum class Obstacle {
    Missing,
    FolderMissing,
    Folder,
    FileForAFolder,
    EmptyName,
    UnreadableMemory,
    TooManyOpenFiles,
    CurrentFolderRemoved,
    AccessDenied,
    DanglingLink,
    NamedPipe,
    EndlessDevice,
    LinkLoop
};

} // namespace

// Lets the rows of the test table carry Obstacle values. The macro has to stand at global scope,
// hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(Obstacle)

class TestTextFileReader : public QObject {
    Q_OBJECT
private slots:
    void init();
    void format_data();
    void format();
    void largeFileAcrossBuffers();
    void tokenSplitAtBufferBoundary();
    void openErrors_data();
    void openErrors();

private:
    // Optional so that init() can replace it: emplace() destroys the old folder with its files
    // before it makes the new one, and no row finds what an earlier one left.
    std::optional<QTemporaryDir> dir_;
};

void TestTextFileReader::init()
{
    dir_.emplace(); // a fresh folder for each row
    QVERIFY(dir_->isValid());
}

void TestTextFileReader::format_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    // The message stands alone in the expected text even when good points came first, because
    // readPoints() drops its list once an error is raised.
    const QString invalid = u"error: Invalid numeric input"_s;
    QTest::newRow("one per line") << QByteArray("3 4\n6 8\n-10 0\n") << u"3;4 6;8 -10;0"_s;
    QTest::newRow("no final line break") << QByteArray("3 4\n6 8") << u"3;4 6;8"_s;
    QTest::newRow("CR LF") << QByteArray("3 4\r\n6 8\r\n") << u"3;4 6;8"_s;
    QTest::newRow("blanks, tabs, CR LF, blank lines, no final break")
        << QByteArray("   3\t4\r\n\r\n\n\t  1 1") << u"3;4 1;1"_s;
    // The CR counts as a blank, so "6 8" is still part of the first line and is skipped with the
    // rest of it after Y.
    QTest::newRow("lone CR does not end a line") << QByteArray("3 4\r6 8\n1 1\n") << u"3;4 1;1"_s;
    QTest::newRow("rest of line ignored") << QByteArray("3 4 100\n1 1\n") << u"3;4 1;1"_s;
    QTest::newRow("garbage after Y ignored") << QByteArray("3 4 x,y;z\n1 1\n") << u"3;4 1;1"_s;
    QTest::newRow("Y on next line") << QByteArray("3\n4\n") << u"3;4"_s;
    QTest::newRow("missing Y at end is 0") << QByteArray("3 4\n7") << u"3;4 7;0"_s;
    QTest::newRow("missing Y then blanks") << QByteArray("3 4\n7\n\n  \n") << u"3;4 7;0"_s;
    QTest::newRow("leading blanks, tabs, blank lines") << QByteArray("\n\n   3\t\t4\n\n\t 5 6\n\n") << u"3;4 5;6"_s;
    QTest::newRow("control characters are blanks") << bytes("\x01", "3\x02", "4\n") << u"3;4"_s;
    QTest::newRow("NUL bytes are blanks") << bytes("\0", "3\0", "4\n") << u"3;4"_s;
    QTest::newRow("NUL bytes at the start of a line and after Y")
        << bytes("\0\0", "1 1\n\0", "6\0", "8\0\n") << u"1;1 6;8"_s;
    QTest::newRow("empty file") << QByteArray() << u""_s;
    QTest::newRow("blanks only") << QByteArray(" \n\t\r\n") << u""_s;
    QTest::newRow("Ctrl-Z ends the file") << bytes("1 2\n\x1a", "3 4\n") << u"1;2"_s;
    QTest::newRow("Ctrl-Z right after X") << bytes("1\x1a", "2\n") << u"1;0"_s;
    // The mark counts even while the rest of a line is being skipped: "3 4" on the next line is
    // not read.
    QTest::newRow("Ctrl-Z in skipped rest of line") << QByteArray("1 2 \x1a\n3 4\n") << u"1;2"_s;
    QTest::newRow("Ctrl-Z first") << QByteArray("\x1a 1 1\n") << u""_s;
    // The marks $, 0x and x are all accepted, with the sign before the mark: x1F is 31 and -$A is
    // -10.
    QTest::newRow("hex forms") << QByteArray("$10 0x10\nx1F -$A\n") << u"16;16 31;-10"_s;
    QTest::newRow("plus sign") << QByteArray("+5 -5\n") << u"5;-5"_s;
    QTest::newRow("32-bit limits") << QByteArray("2147483647 -2147483648\n") << u"2147483647;-2147483648"_s;
    QTest::newRow("past max") << QByteArray("2147483648 0\n") << invalid;
    QTest::newRow("past min") << QByteArray("-2147483649 0\n") << invalid;
    QTest::newRow("Y past min") << QByteArray("0 -2147483649\n") << invalid;
    // $80000000 is 2147483648, one past the largest 32-bit number. It is refused and does not wrap
    // round to -2147483648.
    QTest::newRow("hexadecimal past max") << QByteArray("$80000000 0\n") << invalid;
    QTest::newRow("40 nines: cut after 32 characters, still past max") << QByteArray(40, '9') + " 1\n" << invalid;
    // With more than 32 bytes after a number, the reader takes its quick path: the limits hold
    // there too.
    QTest::newRow("past max, nine lines follow")
        << QByteArray("2147483648 0\n") + QByteArray("1 1\n").repeated(9) << invalid;
    // Nine lines of four bytes put 36 bytes after the first line, enough for the quick path.
    QTest::newRow("past min, nine lines follow")
        << QByteArray("-2147483649 0\n") + QByteArray("1 1\n").repeated(9) << invalid;
    QTest::newRow("32-bit limits, nine lines follow")
        << QByteArray("2147483647 -2147483648\n") + QByteArray("1 1\n").repeated(9)
        << u"2147483647;-2147483648"_s + QString(" 1;1").repeated(9);
    QTest::newRow("semicolon") << QByteArray("3;4\n") << invalid;
    QTest::newRow("decimal comma") << QByteArray("3,5 1\n") << invalid;
    QTest::newRow("decimal point") << QByteArray("4.0 1\n") << invalid;
    QTest::newRow("letters") << QByteArray("1a 1\n") << invalid;
    QTest::newRow("bad Y") << QByteArray("1 y\n") << invalid;
    QTest::newRow("bad X after good points") << QByteArray("1 1\n2 2\nz 3\n") << invalid;
    QTest::newRow("bad Y on a later line") << QByteArray("1 2\n3 x\n") << invalid;
    QTest::newRow("sign alone") << QByteArray("- 5\n") << invalid;
    QTest::newRow("hexadecimal mark alone") << QByteArray("0x 5\n") << invalid;
    QTest::newRow("byte order mark") << bytes("\xef\xbb\xbf", "3 4\n") << invalid;
    QTest::newRow("Cyrillic letters in UTF-8") << QByteArray("3 \xd0\xa5\n") << invalid;
    QTest::newRow("8-bit characters") << QByteArray("1 \xff\n") << invalid;
    // 31 zeros and the 7 make exactly 32 characters, the longest token that is still read whole.
    QTest::newRow("token of 32 characters") << QByteArray(31, '0') + "7 1\n" << u"7;1"_s;
    // The first 32 zeros are taken as X, which is 0, and the 7 left over is read as Y.
    QTest::newRow("token cut after 32 characters") << QByteArray(32, '0') + "7\n" << u"0;7"_s;
    // Of the 64 zeros the first 32 become X and the next 32 become Y. The "9 5" left on the line
    // is dropped by readLine(), and the second line gives 1;2.
    QTest::newRow("long token rest read as Y, next line skipped")
        << QByteArray(32, '0') + QByteArray(32, '0') + "9 5\n1 2\n"
        << u"0;0 1;2"_s;
}

void TestTextFileReader::format()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    const QString path = dir_->filePath(u"points.txt"_s);
    writeFile(path, content);
    // Counted after writeFile() has closed its own file, so a difference after readPoints() can
    // only come from the reading.
    const int descriptors = openDescriptorCount();
    QCOMPARE(readPoints(path), expected);
    QCOMPARE(openDescriptorCount(), descriptors);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content); // never written
}

void TestTextFileReader::largeFileAcrossBuffers()
{
    // Several buffers' worth, with numbers of every width, so tokens straddle buffer ends.
    QByteArray content;
    qint64 sumX = 0;
    qint64 sumY = 0;
    int count = 0;
    for (qint32 i = 0; content.size() < qsizetype(platform::TextFileReader::bufferSize) * 5; ++i) {
        // Every seventh X is a negative number, mostly a long one: i = 7 gives -7000021. The
        // product is formed in 64 bits since it outgrows 32 (2149 * 1000003 = 2149006447), and the
        // remainder brings it back into range.
        const qint32 x = (i % 7 == 0) ? qint32(-(qint64(i) * 1000003 % 2000000000)) : i;
        const qint32 y = i % 13;
        // Tab or three blanks, CR LF or LF: the line lengths keep changing, so buffer ends fall on
        // separators and line breaks as well as inside numbers.
        content += QByteArray::number(x) + (i % 2 ? "\t" : "   ") + QByteArray::number(y) + (i % 3 ? "\r\n" : "\n");
        sumX += x;
        sumY += y;
        ++count;
    }
    const QString path = dir_->filePath(u"big.txt"_s);
    writeFile(path, content);

    platform::TextFileReader file(path);
    qint64 readX = 0;
    qint64 readY = 0;
    int readCount = 0;
    while (!file.seekEof()) {
        readX += file.readInteger();
        readY += file.readInteger();
        file.readLine();
        ++readCount;
    }
    // The count is compared first, which tells a lost or extra line from a number that was
    // misread.
    QCOMPARE(readCount, count);
    QCOMPARE(readX, sumX);
    QCOMPARE(readY, sumY);
}

void TestTextFileReader::tokenSplitAtBufferBoundary()
{
    // A 32-character token that ends exactly at, and one that crosses, the first buffer's end.
    for (const qsizetype offset :
         {qsizetype(0), qsizetype(1), qsizetype(16), qsizetype(31), qsizetype(32), qsizetype(33)}) {
        const qsizetype bufferEnd = qsizetype(platform::TextFileReader::bufferSize);
        // The token begins offset bytes before the buffer's end. Offset 32 ends it exactly there
        // and 33 one byte earlier, while 16 leaves 16 zeros in the first buffer and 15 zeros with
        // the 5 in the next. Offset 0 starts it in the second buffer.
        QByteArray content(bufferEnd - offset, ' ');
        content += QByteArray(31, '0') + "5 -6\n";
        const QString path = dir_->filePath(u"edge.txt"_s);
        writeFile(path, content);
        QCOMPARE(readPoints(path), u"5;-6"_s);
    }
}

// Every way a file cannot be opened or read raises its error and leaves no descriptor open. Pipes
// and devices are refused like folders: opening a pipe would wait for a writer, and /dev/zero
// would never end.
void TestTextFileReader::openErrors_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("error");
    QTest::newRow("no such file") << Obstacle::Missing << "File not found";
    // The system gives the same error, ENOENT, for a missing file and for a missing folder on the
    // way, yet the two rows expect different messages.
    QTest::newRow("no such folder on the way") << Obstacle::FolderMissing << "Invalid filename";
    QTest::newRow("a folder") << Obstacle::Folder << "File access denied";
    QTest::newRow("a file where a folder should be") << Obstacle::FileForAFolder << "Invalid filename";
    QTest::newRow("empty name") << Obstacle::EmptyName << "File not found";
    // Reading this process's memory from address 0 fails with EIO, number 5: still "I/O error 5",
    // although 5 is also the platform's own code for access denied.
    QTest::newRow("a read that fails") << Obstacle::UnreadableMemory << "I/O error 5";
    QTest::newRow("no descriptor left") << Obstacle::TooManyOpenFiles << "Too many open files";
    QTest::newRow("current folder removed") << Obstacle::CurrentFolderRemoved << "Invalid filename";
    QTest::newRow("access denied") << Obstacle::AccessDenied << "File access denied";
    QTest::newRow("dangling symbolic link") << Obstacle::DanglingLink << "File not found";
    QTest::newRow("named pipe without a writer") << Obstacle::NamedPipe << "File access denied";
    QTest::newRow("link to the endless /dev/zero") << Obstacle::EndlessDevice << "File access denied";
    // ELOOP is number 40 on Linux. It has no message of its own here and is reported by its
    // number.
    QTest::newRow("symbolic link to itself") << Obstacle::LinkLoop << "I/O error 40";
}

void TestTextFileReader::openErrors()
{
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, error);
    // Taken before the obstacle is set up, so whatever a case opens for itself must be closed
    // again before the last check.
    const int descriptors = openDescriptorCount();
    QString path = dir_->filePath(u"points.txt"_s);
    QString result;
    switch (obstacle) {
    case Obstacle::Missing: result = readPoints(path); break;
    case Obstacle::FolderMissing: result = readPoints(dir_->filePath(u"nowhere/points.txt"_s)); break;
    case Obstacle::Folder:
        QVERIFY(QDir().mkdir(path));
        result = readPoints(path);
        QVERIFY(QDir().rmdir(path));
        break;
    case Obstacle::FileForAFolder:
        writeFile(dir_->filePath(u"file"_s), "1 2\n");
        result = readPoints(dir_->filePath(u"file/points.txt"_s));
        break;
    case Obstacle::EmptyName: result = readPoints(QString()); break;
    case Obstacle::UnreadableMemory: result = readPoints(u"/proc/self/mem"_s); break;
    case Obstacle::TooManyOpenFiles: {
        writeFile(path, "1 2\n");
        // The file is written first, since writing needs a descriptor too. The braces end this
        // object's life with the case, before descriptors are counted again.
        const AllDescriptorsTaken noDescriptorLeft;
        QVERIFY(noDescriptorLeft.taken());
        result = readPoints(path);
        break;
    }
    case Obstacle::CurrentFolderRemoved: {
        // The current folder belongs to the whole process. Its path is read while it still exists
        // and is set back afterwards, or later rows would start in a removed folder.
        const QString saved = QDir::currentPath();
        const QString doomed = dir_->filePath(u"doomed"_s);
        QVERIFY(QDir().mkpath(doomed));
        QVERIFY(QDir::setCurrent(doomed));
        QVERIFY(QDir().rmdir(doomed));
        // A relative name on purpose: it is looked up from the current folder, which is gone by
        // now.
        result = readPoints(u"points.txt"_s);
        QVERIFY(QDir::setCurrent(saved));
        break;
    }
    case Obstacle::AccessDenied: {
        // Root reads any file, so the attempt is made by a child process running as "nobody".
        const QString folder = dir_->filePath(u"shared"_s);
        QVERIFY(QDir().mkpath(folder));
        // Passing through a folder needs the execute right, and a QTemporaryDir is open to its
        // owner alone. With this right on both folders, the refusal comes from the file itself.
        const auto passable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                              | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        QVERIFY(QFile::setPermissions(dir_->path(), passable));
        QVERIFY(QFile::setPermissions(folder, passable));
        path = folder + u"/points.txt"_s;
        writeFile(path, "1 2\n");
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        // The result has to come back from another process, so it travels as bytes. An empty
        // optional means that the child gave no result and fails the row.
        const std::optional<QByteArray> asNobody = runAsNobody([&] { return readPoints(path).toUtf8(); });
        QVERIFY(asNobody);
        result = QString::fromUtf8(*asNobody);
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        break;
    }
    case Obstacle::DanglingLink:
        QVERIFY(QFile::link(dir_->filePath(u"nowhere.txt"_s), path));
        result = readPoints(path);
        break;
    case Obstacle::NamedPipe:
        // The mode lets the owner read, so the refusal is due to the file being a pipe and not to
        // its permissions.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        result = readPoints(path);
        break;
    case Obstacle::EndlessDevice:
        QVERIFY(QFile::link(u"/dev/zero"_s, path));
        result = readPoints(path);
        break;
    case Obstacle::LinkLoop:
        QVERIFY(QFile::link(path, path));
        result = readPoints(path);
        break;
    }
    QCOMPARE(result, u"error: "_s + error);
    QCOMPARE(openDescriptorCount(), descriptors);
}

QTEST_GUILESS_MAIN(TestTextFileReader)
#include "tst_textfilereader.moc"
