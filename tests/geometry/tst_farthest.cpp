// The farthest-point command: the exact choice of the farthest point, files of 20 MB, the
// command's messages and errors, and a file that changes between clicks. Every run must leave the
// file closed (the process holds no more descriptors than before) and unwritten (same bytes, same
// time). The format of points.txt and the errors of opening and reading it are the text-file
// reader's (tests/platform/tst_textfilereader.cpp).
#include "CommandScripts.h"
#include "FileFaults.h"
#include "ScriptedDialogs.h"

#include "geometry/FarthestPoint.h"
#include "platform/runtime/Exceptions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using geometry::TTochka;

namespace {

const QString pointsFile = u"points.txt"_s;

void write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();
    // A time long past, so that any write by the program would show as a new time.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)), QFileDevice::FileModificationTime));
}

// What a run leaves behind that it should not: a descriptor left open, points.txt written.
class Untouched {
public:
    Untouched() : descriptors(openDescriptorCount()), content(read()), modified(QFileInfo(pointsFile).lastModified()) {}

    // Empty when nothing changed, else what did.
    QString changes() const
    {
        QStringList changed;
        if (openDescriptorCount() != descriptors)
            changed << u"%1 descriptors open, %2 before"_s.arg(openDescriptorCount()).arg(descriptors);
        if (read() != content)
            changed << u"points.txt written"_s;
        if (QFileInfo(pointsFile).lastModified() != modified)
            changed << u"points.txt modified"_s;
        return changed.join(u"; "_s);
    }

private:
    // Only a regular file is read here: a pipe would block and /dev/zero would never end.
    static QByteArray read()
    {
        struct stat info {};
        QFile file(pointsFile);
        if (::stat("points.txt", &info) != 0 || !S_ISREG(info.st_mode) || !file.open(QIODevice::ReadOnly))
            return QByteArray("(not a readable file)");
        return file.readAll();
    }

    int descriptors;
    QByteArray content;
    QDateTime modified;
};

// The point found, "none", or the message of the error raised.
QString outcome()
{
    try {
        const std::optional<TTochka> point = geometry::findFarthestPoint(pointsFile);
        return point ? u"%1;%2"_s.arg(point->X).arg(point->Y) : u"none"_s;
    } catch (const platform::EInOutError &e) {
        return e.message();
    }
}

QString farthestAt(int x, int y) { return expected::message("farthest point").arg(x).arg(y); }

// Many points, the farthest far past the twentieth.
QByteArray manyPoints()
{
    QByteArray content;
    for (int i = 0; i < 5000; ++i)
        content += QByteArray::number(i % 100) + ' ' + QByteArray::number(-(i % 50)) + '\n';
    content += "-300 400\n"; // 500, point 5001
    for (int i = 0; i < 5000; ++i)
        content += "400 -300\n"; // also 500, later
    return content;
}

constexpr qsizetype twentyMegabytes = 20 * 1024 * 1024;

// What the command saw and showed, and what it left behind.
struct CommandRun {
    QStringList captions;
    QStringList messages;
    QStringList errors;
    QString changes;
};

CommandRun runCommand()
{
    const Untouched before;
    ScriptedDialogs script;
    scripts::runCommand("farthest point", script);
    return {script.captions, script.messages, script.errors, before.changes()};
}

} // namespace

class TestFarthestPoint : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(directory.isValid());
        QVERIFY(QDir::setCurrent(directory.path()));
        QFile::remove(pointsFile);
    }
    void cleanupTestCase() { QDir::setCurrent(QDir::rootPath()); }

    void choice_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("first of two equal distances") << QByteArray("3 4\n6 8\n-10 0\n") << "6;8";
        QTest::newRow("truly farther first") << QByteArray("1 1\n1 0\n") << "1;1";
        QTest::newRow("truly farther second") << QByteArray("1 0\n1 1\n") << "1;1";
        QTest::newRow("same rounded distance, truly farther second") << QByteArray("10 0\n10 1\n") << "10;1";
        QTest::newRow("several exactly equal") << QByteArray("3 4\n-4 3\n0 5\n5 0\n") << "3;4";
        QTest::newRow("origin before another") << QByteArray("0 0\n2 0\n") << "2;0";
        QTest::newRow("negative coordinates") << QByteArray("-6 -8\n5 5\n") << "-6;-8";
        QTest::newRow("only points at the origin") << QByteArray("0 0\n0 0\n") << "0;0";
        QTest::newRow("more than twenty points") << manyPoints() << "-300;400";
        QTest::newRow("largest magnitudes")
            << QByteArray("-2147483648 0\n2147483647 2147483647\n") << "2147483647;2147483647";
        QTest::newRow("smallest corner beats largest")
            << QByteArray("2147483647 2147483647\n-2147483648 -2147483648\n") << "-2147483648;-2147483648";
        QTest::newRow("hexadecimal numbers") << QByteArray("$10 x1\n0x3 -0X4\n") << "16;1";
        QTest::newRow("hexadecimal limits") << QByteArray("$7FFFFFFF 0\n-$80000000 0\n") << "-2147483648;0";
    }
    void choice()
    {
        QFETCH(QByteArray, content);
        write(pointsFile, content);
        const Untouched before;
        QTEST(outcome(), "outcome");
        QCOMPARE(before.changes(), QString());
    }

    // Files of 20 MB and more, made here: read to the end through one fixed buffer.
    void largeFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("outcome");
        QByteArray points;
        points.reserve(twentyMegabytes + 64);
        for (int i = 0; points.size() < twentyMegabytes; ++i)
            points += QByteArray::number(i % 1000 - 500) + (i % 2 ? "\t" : " ") + QByteArray::number(i % 777)
                      + (i % 3 ? "\r\n" : "\n");
        QTest::newRow("20 MB of points, the farthest last") << points + "-70000 1\n" << u"-70000;1"_s;
        QTest::newRow("20 MB of points, the last one bad") << points + "1 2.5\n" << u"Invalid numeric input"_s;
        QTest::newRow("20 MB of blanks and NUL bytes before the only point")
            << QByteArray(twentyMegabytes / 2, ' ') + QByteArray(twentyMegabytes / 2, '\0') + "6 8" << u"6;8"_s;
        QTest::newRow("20 MB rest of a line skipped") << "3 4 " + QByteArray(twentyMegabytes, 'x') + "\n6 8\n"
                                                      << u"6;8"_s;
        QTest::newRow("20 MB line without a line break after the last point")
            << "6 8 " + QByteArray(twentyMegabytes, '\r') << u"6;8"_s;
        QTest::newRow("20 MB of zeros, read as numbers of 32 characters")
            << QByteArray(twentyMegabytes, '0') << u"0;0"_s;
    }
    void largeFiles() { choice(); }

    void command_data()
    {
        QTest::addColumn<QByteArray>("content"); // "-" for no file at all
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("farthest point") << QByteArray("3 4\n6 8\n-10 0\n") << QStringList{farthestAt(6, 8)}
                                        << QStringList{};
        QTest::newRow("negative farthest point")
            << QByteArray("-6 -8\n5 5\n") << QStringList{farthestAt(-6, -8)} << QStringList{};
        QTest::newRow("no point") << QByteArray("\n\n") << QStringList{expected::message("no point")} << QStringList{};
        QTest::newRow("no file") << QByteArray("-") << QStringList{} << QStringList{expected::error("file not found")};
        QTest::newRow("bad number") << QByteArray("3;4\n") << QStringList{}
                                    << QStringList{expected::error("invalid numeric input")};
    }
    void command()
    {
        QFETCH(QByteArray, content);
        if (content != "-")
            write(pointsFile, content);
        const CommandRun run = runCommand();
        QCOMPARE(run.captions, QStringList());
        QTEST(run.messages, "messages");
        QTEST(run.errors, "errors");
        QCOMPARE(run.changes, QString());
    }

    // The file is read afresh on every click: whatever it is at that moment decides, and an error
    // on one click leaves nothing behind for the next.
    void fileChangesBetweenClicks()
    {
        QStringList shown;
        const auto click = [&shown] {
            const CommandRun run = runCommand();
            shown << run.messages << run.errors;
            if (!run.changes.isEmpty())
                shown << run.changes;
        };
        write(pointsFile, "1 1\n");
        click();
        write(pointsFile, "1 1\n5 5\n");
        click();
        write(pointsFile, "1 1\n3;4\n");
        click();
        QVERIFY(QFile::remove(pointsFile));
        click();
        QVERIFY(QDir().mkdir(pointsFile));
        click();
        QVERIFY(QDir().rmdir(pointsFile));
        write(pointsFile, "-6 -8\n");
        click();
        QCOMPARE(shown, (QStringList{farthestAt(1, 1), farthestAt(5, 5), expected::error("invalid numeric input"),
                                     expected::error("file not found"), expected::error("file access denied"),
                                     farthestAt(-6, -8)}));
    }

private:
    QTemporaryDir directory;
};

QTEST_GUILESS_MAIN(TestFarthestPoint)
#include "tst_farthest.moc"
