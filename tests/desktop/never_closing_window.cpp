// A window that refuses every request to close: what the desktop tests' own test waits on in vain,
// to show that a stuck test fails soon and says what it saw.
#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

namespace {

class NeverClosingWindow : public QWidget {
protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    NeverClosingWindow window;
    window.setWindowTitle(QStringLiteral("Never closing"));
    window.resize(400, 200);
    window.show();
    return application.exec();
}
