// The self-sizing label: its size follows its caption's lines and its font, and it paints its
// background and centres each line.
#include "platform/window/AutoSizeLabel.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Checks the label's geometry against font metrics worked out in the test itself, and its painting
// against the pixels of a grabbed image. Each data row pairs a caption with the lines it must
// break into, and the sizing test derives the expected width, height and text from those lines. No
// window is shown: geometry is read straight after each setter, and grab() renders the label by
// itself.
class TestAutoSizeLabel : public QObject {
    Q_OBJECT

private slots:
    void labelSizesToCaption_data();
    void labelSizesToCaption();
    void labelIsOpaqueAndCentresLines();
};

void TestAutoSizeLabel::labelSizesToCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("one line") << u"Вопрос №1"_s << QStringList{u"Вопрос №1"_s};
    // An empty caption is still measured as one line holding a space, so the label keeps a height.
    QTest::newRow("empty: one space") << QString() << QStringList{u" "_s};
    QTest::newRow("carriage return") << u"15 баллов \rОценка 5. Молодец!"_s
                                     << QStringList{u"15 баллов "_s, u"Оценка 5. Молодец!"_s};
    // Counted as two breaks, this would give three lines and a label one line too tall.
    QTest::newRow("CR LF is one break") << u"a\r\nbb"_s << QStringList{u"a"_s, u"bb"_s};
    QTest::newRow("line feed") << u"longer line\nx"_s << QStringList{u"longer line"_s, u"x"_s};
}

void TestAutoSizeLabel::labelSizesToCaption()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, lines);

    QWidget parent;
    platform::AutoSizeLabel label(&parent);
    QFont font(u"DejaVu Serif"_s);
    font.setPointSize(20);
    label.setFont(font);
    label.move(8, 296);
    label.setText(caption);

    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    QCOMPARE(label.geometry(), QRect(8, 296, width, int(lines.size()) * metrics.height()));
    QCOMPARE(label.caption(), caption);
    // The text has line feeds for breaks while caption() keeps the original characters; the
    // measured space of an empty caption must not show up in it.
    QCOMPARE(label.text(), lines.join(u'\n') == u" "_s ? QString() : lines.join(u'\n'));

    font.setPointSize(10); // a new font measures anew
    label.setFont(font);
    QCOMPARE(label.height(), int(lines.size()) * QFontMetrics(font).height());
}

void TestAutoSizeLabel::labelIsOpaqueAndCentresLines()
{
    QWidget parent;
    parent.resize(400, 100);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::white);
    parent.setPalette(palette);
    platform::AutoSizeLabel label(&parent);
    palette.setColor(QPalette::Window, Qt::yellow);
    palette.setColor(QPalette::WindowText, Qt::red);
    label.setPalette(palette);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The wide first line sets the width, leaving the short second one room to be visibly off
    // centre.
    label.setText(u"WWWWWWWWWW\rI"_s);

    const QImage picture = label.grab().toImage();
    const int lineHeight = label.height() / 2;
    QCOMPARE(picture.pixelColor(1, label.height() - 2), QColor(Qt::yellow)); // background painted
    int left = picture.width(), right = -1;                                  // the ink of the short second line
    for (int y = lineHeight; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            // Yellow has green 255 and fails this, pure red passes, and an evenly blended edge
            // pixel (green about 128) is left out.
            if (colour.red() > 200 && colour.green() < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // Without any ink, left stays at the width and right at -1, which fails here.
    QVERIFY(right >= left);
    // For example, ink 98..101 in a width of 200 gives 99 against 100, within the 3 pixels
    // allowed.
    QVERIFY2(std::abs((left + right) / 2 - picture.width() / 2) <= 3,
             qPrintable(u"%1..%2 of %3"_s.arg(left).arg(right).arg(picture.width())));
}

QTEST_MAIN(TestAutoSizeLabel)
#include "tst_autosizelabel.moc"
