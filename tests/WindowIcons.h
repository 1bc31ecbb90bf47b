#pragma once

// The icon a program gives its main window (platform::installWindowIcon): the designed picture
// alone at start-up, and, once the window has painted its first frame, each size of its menu icon
// drawn from that size's own picture, as task bars and window switchers show it; the program's
// dialogs show the same. The build passes
// the folder of the menu icons' pictures as ICONS_DIR.
#include <QIcon>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <algorithm>

#ifndef ICONS_DIR
#error "ICONS_DIR names data/icons/hicolor (the test's CMakeLists.txt sets it)"
#endif

// The rows of a windowIcon_data() table: the designed picture at 32 pixels, and each other size
// of the menu icon `id` from its own picture.
inline void addWindowIconRows(const QString &designed, const QString &id)
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("file"); // the picture of that size
    QTest::newRow("32: the designed icon") << 32 << designed;
    for (const int size : {16, 24, 48, 64, 128, 256})
        QTest::addRow("%d: the menu icon's own picture", size)
            << size << QStringLiteral(ICONS_DIR "/%1x%1/apps/%2.png").arg(size).arg(id);
}

// Checks the icon of a window not yet shown: the designed size alone, then, once shown, every size,
// the one of the row drawn exactly as its picture. The program's dialogs, windows of their own
// without a parent (an input dialog, a message box), show the same icon all along.
inline void checkWindowIcon(QWidget &window, int size, const QString &file)
{
    QInputDialog input;
    QMessageBox message;
    const auto sizes = [](const QWidget &shown) {
        QList<QSize> offered = shown.windowIcon().availableSizes();
        std::sort(offered.begin(), offered.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        return offered;
    };
    for (const QWidget *shown : {&window, static_cast<QWidget *>(&input), static_cast<QWidget *>(&message)})
        QCOMPARE(sizes(*shown), QList<QSize>{QSize(32, 32)});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<QSize> all{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    QTRY_COMPARE(sizes(window), all);
    const QImage picture = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(picture.size(), QSize(size, size));
    for (const QWidget *shown : {&window, static_cast<QWidget *>(&input), static_cast<QWidget *>(&message)}) {
        QCOMPARE(sizes(*shown), all);
        const QImage drawn = shown->windowIcon().pixmap(QSize(size, size), 1.0).toImage();
        QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied), picture);
    }
}
