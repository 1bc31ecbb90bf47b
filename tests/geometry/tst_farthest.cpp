// The farthest-point command: the file format of points.txt, the exact choice of the farthest
// point, the file's errors, and the command's messages.
#include "CommandScripts.h"
#include "ScriptedDialogs.h"

#include "geometry/FarthestPoint.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/HandlerBoundary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString describe(const std::optional<TTochka> &point)
{
    return point ? QStringLiteral("%1;%2").arg(point->X).arg(point->Y) : QStringLiteral("none");
}

void write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

int openFiles() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size()); }

QString farthestAt(const char *point)
{
    return QStringLiteral("Точка с координатами (%1) \rнаиболее удалена от центра").arg(QLatin1String(point));
}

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

} // namespace

class TestFarthestPoint : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(directory.isValid());
        QVERIFY(QDir::setCurrent(directory.path()));
        QFile::remove(QStringLiteral("points.txt"));
    }
    void cleanupTestCase() { QDir::setCurrent(QDir::rootPath()); }

    void choice_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("farthest");
        QTest::newRow("first of two equal distances") << QByteArray("3 4\n6 8\n-10 0\n") << "6;8";
        QTest::newRow("truly farther first") << QByteArray("1 1\n1 0\n") << "1;1";
        QTest::newRow("truly farther second") << QByteArray("1 0\n1 1\n") << "1;1";
        QTest::newRow("same rounded distance, truly farther second") << QByteArray("10 0\n10 1\n") << "10;1";
        QTest::newRow("several exactly equal") << QByteArray("3 4\n-4 3\n0 5\n5 0\n") << "3;4";
        QTest::newRow("origin before another") << QByteArray("0 0\n2 0\n") << "2;0";
        QTest::newRow("negative coordinates") << QByteArray("-6 -8\n5 5\n") << "-6;-8";
        QTest::newRow("only points at the origin") << QByteArray("0 0\n0 0\n") << "0;0";
        QTest::newRow("more than twenty points") << manyPoints() << "-300;400";
        QTest::newRow("largest magnitudes") << QByteArray("-2147483648 0\n2147483647 2147483647\n")
                                            << "2147483647;2147483647";
        QTest::newRow("smallest corner beats largest") << QByteArray("2147483647 2147483647\n-2147483648 -2147483648\n")
                                                      << "-2147483648;-2147483648";
        QTest::newRow("hexadecimal numbers") << QByteArray("$10 x1\n0x3 -0X4\n") << "16;1";
    }
    void choice()
    {
        QFETCH(QByteArray, content);
        write(QStringLiteral("points.txt"), content);
        QTEST(describe(geometry::FindFarthestPoint(QStringLiteral("points.txt"))), "farthest");
    }

    void format_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("farthest");
        QTest::newRow("rest of the line ignored") << QByteArray("3 4 100\n1 1\n") << "3;4";
        QTest::newRow("Y on the next line") << QByteArray("3\n4\n") << "3;4";
        QTest::newRow("missing last Y is 0") << QByteArray("3 4\n7") << "7;0";
        QTest::newRow("blanks, tabs, CR LF, blank lines, no final break")
            << QByteArray("   3\t4\r\n\r\n\n\t  1 1") << "3;4";
        QTest::newRow("carriage return alone does not end a line") << QByteArray("1 1\r9 9\n2 2\n") << "2;2";
        QTest::newRow("code 26 ends the file") << QByteArray("1 1\n\x1a\n9 9\n") << "1;1";
        QTest::newRow("number cut after 32 characters")
            << QByteArray("000000000000000000000000000000005 7\n") << "0;5";
        QTest::newRow("empty file") << QByteArray() << "none";
        QTest::newRow("blanks only") << QByteArray(" \r\n\t\n  ") << "none";
        QTest::newRow("code 26 first") << QByteArray("\x1a 1 1\n") << "none";
    }
    void format() { choice(); }

    void fileErrors_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        QTest::newRow("semicolon") << QByteArray("3;4\n") << "Invalid numeric input";
        QTest::newRow("decimal comma") << QByteArray("3,5 1\n") << "Invalid numeric input";
        QTest::newRow("decimal point") << QByteArray("4.0 1\n") << "Invalid numeric input";
        QTest::newRow("letter after digits") << QByteArray("1a 2\n") << "Invalid numeric input";
        QTest::newRow("beyond 32 bits") << QByteArray("2147483648 0\n") << "Invalid numeric input";
        QTest::newRow("bad Y on a later line") << QByteArray("1 2\n3 x\n") << "Invalid numeric input";
    }
    void fileErrors()
    {
        QFETCH(QByteArray, content);
        write(QStringLiteral("points.txt"), content);
        const int before = openFiles();
        QString error;
        try {
            geometry::FindFarthestPoint(QStringLiteral("points.txt"));
        } catch (const platform::EInOutError &e) {
            error = e.message();
        }
        QTEST(error, "error");
        QCOMPARE(openFiles(), before);
    }

    void command_data()
    {
        QTest::addColumn<QByteArray>("content"); // "-" for no file at all
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("farthest point") << QByteArray("3 4\n6 8\n-10 0\n") << QStringList{farthestAt("6;8")} << QStringList{};
        QTest::newRow("negative farthest point") << QByteArray("-6 -8\n5 5\n") << QStringList{farthestAt("-6;-8")} << QStringList{};
        QTest::newRow("no point") << QByteArray("\n\n") << QStringList{"В файле points.txt нет ни одной точки"} << QStringList{};
        QTest::newRow("no file") << QByteArray("-") << QStringList{} << QStringList{"File not found."};
        QTest::newRow("bad number") << QByteArray("3;4\n") << QStringList{} << QStringList{"Invalid numeric input."};
    }
    void command()
    {
        QFETCH(QByteArray, content);
        if (content != "-")
            write(QStringLiteral("points.txt"), content);
        ScriptedDialogs script;
        platform::ScopedDialogs scope(script);
        platform::runHandler(scripts::commands.value("farthest point"));
        QCOMPARE(script.captions, QStringList());
        QTEST(script.messages, "messages");
        QTEST(script.errors, "errors");
    }

    void fileIsReadOnEveryRun()
    {
        ScriptedDialogs script;
        platform::ScopedDialogs scope(script);
        write(QStringLiteral("points.txt"), "1 1\n");
        platform::runHandler(geometry::FarthestPointCommand);
        write(QStringLiteral("points.txt"), "1 1\n5 5\n");
        platform::runHandler(geometry::FarthestPointCommand);
        QCOMPARE(script.messages, (QStringList{farthestAt("1;1"), farthestAt("5;5")}));
    }

    void folderNamedPointsTxt()
    {
        QVERIFY(QDir().mkdir(QStringLiteral("points.txt")));
        ScriptedDialogs script;
        platform::ScopedDialogs scope(script);
        platform::runHandler(geometry::FarthestPointCommand);
        QDir().rmdir(QStringLiteral("points.txt"));
        QCOMPARE(script.errors, QStringList{"File access denied."});
        QCOMPARE(script.messages, QStringList());
    }

    void currentFolderRemoved()
    {
        QTemporaryDir doomed;
        QVERIFY(QDir::setCurrent(doomed.path()));
        QVERIFY(doomed.remove());
        ScriptedDialogs script;
        platform::ScopedDialogs scope(script);
        platform::runHandler(geometry::FarthestPointCommand);
        QCOMPARE(script.errors, QStringList{"Invalid filename."});
    }

private:
    QTemporaryDir directory;
};

QTEST_GUILESS_MAIN(TestFarthestPoint)
#include "tst_farthest.moc"
