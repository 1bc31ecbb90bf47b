// The checked text-file reader: the number format of a points file, its end-of-file rules, and
// the error raised for each way opening or reading can fail, with the file closed every time.
#include "FileFaults.h"

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/TextFileReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Reads "X Y" pairs the way the farthest-point command does; "x;y x;y ..." or the error message.
QString readPoints(const QString &path)
{
    try {
        platform::TextFileReader file(path);
        QStringList points;
        while (!file.seekEof()) {
            const qint32 x = file.readInteger();
            const qint32 y = file.readInteger();
            file.readLine();
            points << u"%1;%2"_s.arg(x).arg(y);
        }
        file.close();
        return points.join(QLatin1Char(' '));
    } catch (const platform::EInOutError &error) {
        return u"error: "_s + error.message();
    }
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

} // namespace

class TestTextFileReader : public QObject {
    Q_OBJECT
private slots:
    void init();
    void format_data();
    void format();
    void largeFileAcrossBuffers();
    void tokenSplitAtBufferBoundary();
    void openFailures();
    void tooManyOpenFiles();
    void currentDirectoryGone();
    void accessDenied();

private:
    QTemporaryDir dir_;
};

void TestTextFileReader::init() { QVERIFY(dir_.isValid()); }

// clang-format off
void TestTextFileReader::format_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one per line") << QByteArray("3 4\n6 8\n-10 0\n") << "3;4 6;8 -10;0";
    QTest::newRow("no final line break") << QByteArray("3 4\n6 8") << "3;4 6;8";
    QTest::newRow("CR LF") << QByteArray("3 4\r\n6 8\r\n") << "3;4 6;8";
    QTest::newRow("lone CR does not end a line") << QByteArray("3 4\r6 8\n1 1\n") << "3;4 1;1";
    QTest::newRow("rest of line ignored") << QByteArray("3 4 100\n1 1\n") << "3;4 1;1";
    QTest::newRow("garbage after Y ignored") << QByteArray("3 4 x,y;z\n1 1\n") << "3;4 1;1";
    QTest::newRow("Y on next line") << QByteArray("3\n4\n") << "3;4";
    QTest::newRow("missing Y at end is 0") << QByteArray("3 4\n7") << "3;4 7;0";
    QTest::newRow("missing Y then blanks") << QByteArray("3 4\n7\n\n  \n") << "3;4 7;0";
    QTest::newRow("leading blanks, tabs, blank lines") << QByteArray("\n\n   3\t\t4\n\n\t 5 6\n\n") << "3;4 5;6";
    QTest::newRow("control characters are blanks") << QByteArray("\x01" "3\x02" "4\n", 5) << "3;4";
    QTest::newRow("NUL bytes are blanks") << QByteArray("\0" "3\0" "4\n", 5) << "3;4";
    QTest::newRow("empty file") << QByteArray() << "";
    QTest::newRow("blanks only") << QByteArray(" \n\t\r\n") << "";
    QTest::newRow("Ctrl-Z ends the file") << QByteArray("1 2\n\x1a" "3 4\n") << "1;2";
    QTest::newRow("Ctrl-Z right after X") << QByteArray("1\x1a" "2\n") << "1;0";
    QTest::newRow("Ctrl-Z in skipped rest of line") << QByteArray("1 2 \x1a\n3 4\n") << "1;2";
    QTest::newRow("hex forms") << QByteArray("$10 0x10\nx1F -$A\n") << "16;16 31;-10";
    QTest::newRow("plus sign") << QByteArray("+5 -5\n") << "5;-5";
    QTest::newRow("32-bit limits") << QByteArray("2147483647 -2147483648\n") << "2147483647;-2147483648";
    QTest::newRow("past max") << QByteArray("2147483648 0\n") << "error: Invalid numeric input";
    QTest::newRow("past min") << QByteArray("-2147483649 0\n") << "error: Invalid numeric input";
    // With more than 32 bytes after a number, the reader takes its quick path: the limits hold
    // there too.
    QTest::newRow("past max, nine lines follow") << QByteArray("2147483648 0\n") + QByteArray("1 1\n").repeated(9)
                                                 << "error: Invalid numeric input";
    QTest::newRow("past min, nine lines follow") << QByteArray("-2147483649 0\n") + QByteArray("1 1\n").repeated(9)
                                                 << "error: Invalid numeric input";
    QTest::newRow("32-bit limits, nine lines follow")
        << QByteArray("2147483647 -2147483648\n") + QByteArray("1 1\n").repeated(9)
        << "2147483647;-2147483648" + QString(" 1;1").repeated(9);
    QTest::newRow("semicolon") << QByteArray("3;4\n") << "error: Invalid numeric input";
    QTest::newRow("decimal comma") << QByteArray("3,5 1\n") << "error: Invalid numeric input";
    QTest::newRow("decimal point") << QByteArray("4.0 1\n") << "error: Invalid numeric input";
    QTest::newRow("letters") << QByteArray("1a 1\n") << "error: Invalid numeric input";
    QTest::newRow("bad Y") << QByteArray("1 y\n") << "error: Invalid numeric input";
    QTest::newRow("bad number after good points") << QByteArray("1 1\n2 2\nz 3\n") << "error: Invalid numeric input";
    QTest::newRow("8-bit characters") << QByteArray("1 \xff\n") << "error: Invalid numeric input";
    QTest::newRow("token of 32 characters") << QByteArray(31, '0') + "7 1\n" << "7;1";
    QTest::newRow("token cut after 32 characters")
        << QByteArray(32, '0') + "7\n" << "0;7";
    QTest::newRow("long token rest read as Y, next line skipped")
        << QByteArray(32, '0') + QByteArray(32, '0') + "9 5\n1 2\n" << "0;0 1;2";
}
// clang-format on

void TestTextFileReader::format()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    const QString path = dir_.filePath(u"points.txt"_s);
    writeFile(path, content);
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
        const qint32 x = (i % 7 == 0) ? qint32(-(qint64(i) * 1000003 % 2000000000)) : i;
        const qint32 y = i % 13;
        content += QByteArray::number(x) + (i % 2 ? "\t" : "   ") + QByteArray::number(y) + (i % 3 ? "\r\n" : "\n");
        sumX += x;
        sumY += y;
        ++count;
    }
    const QString path = dir_.filePath(u"big.txt"_s);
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
        QByteArray content(bufferEnd - offset, ' ');
        content += QByteArray(31, '0') + "5 -6\n";
        const QString path = dir_.filePath(u"edge.txt"_s);
        writeFile(path, content);
        QCOMPARE(readPoints(path), u"5;-6"_s);
    }
}

void TestTextFileReader::openFailures()
{
    const int descriptors = openDescriptorCount();
    QCOMPARE(readPoints(dir_.filePath(u"missing.txt"_s)), u"error: File not found"_s);
    QCOMPARE(readPoints(dir_.filePath(u"nowhere/points.txt"_s)), u"error: Invalid filename"_s);
    QVERIFY(QDir(dir_.path()).mkdir(u"folder.txt"_s));
    QCOMPARE(readPoints(dir_.filePath(u"folder.txt"_s)), u"error: File access denied"_s);
    writeFile(dir_.filePath(u"file"_s), "1 2\n");
    QCOMPARE(readPoints(dir_.filePath(u"file/points.txt"_s)), u"error: Invalid filename"_s);
    QCOMPARE(readPoints(QString()), u"error: File not found"_s);
    // Reading this process's memory from address 0 fails with EIO, number 5: still "I/O error 5",
    // although 5 is also the platform's own code for access denied.
    QCOMPARE(readPoints(u"/proc/self/mem"_s), u"error: I/O error 5"_s);
    QCOMPARE(openDescriptorCount(), descriptors);
}

void TestTextFileReader::tooManyOpenFiles()
{
    const QString path = dir_.filePath(u"points.txt"_s);
    writeFile(path, "1 2\n");
    QString result;
    {
        const AllDescriptorsTaken noDescriptorLeft;
        QVERIFY(noDescriptorLeft.taken());
        result = readPoints(path);
    }
    QCOMPARE(result, u"error: Too many open files"_s);
}

void TestTextFileReader::currentDirectoryGone()
{
    const QString saved = QDir::currentPath();
    const QString doomed = dir_.filePath(u"doomed"_s);
    QVERIFY(QDir().mkpath(doomed));
    QVERIFY(QDir::setCurrent(doomed));
    QVERIFY(QDir().rmdir(doomed));
    const QString result = readPoints(u"points.txt"_s);
    QVERIFY(QDir::setCurrent(saved));
    QCOMPARE(result, u"error: Invalid filename"_s);
}

void TestTextFileReader::accessDenied()
{
    // Root reads any file, so the attempt is made by a child process running as "nobody".
    const QString folder = dir_.filePath(u"shared"_s);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                   | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    const QString path = folder + u"/points.txt"_s;
    writeFile(path, "1 2\n");
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));

    const std::optional<QByteArray> result = runAsNobody([&] { return readPoints(path).toUtf8(); });
    QVERIFY(result);
    QCOMPARE(QString::fromUtf8(*result), u"error: File access denied"_s);
}

QTEST_GUILESS_MAIN(TestTextFileReader)
#include "tst_textfilereader.moc"
