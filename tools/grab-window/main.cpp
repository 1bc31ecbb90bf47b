// Saves what an X window shows as a PNG file.
// Usage: grab-window <window id> <output.png>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: grab-window <window id> <output.png>\n");
        return 2;
    }
    bool isNumber = false;
    const WId window = QByteArray(argv[1]).toULongLong(&isNumber, 0);
    const QPixmap picture = isNumber ? QGuiApplication::primaryScreen()->grabWindow(window) : QPixmap();
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "grab-window: could not save window %s\n", argv[1]);
        return 1;
    }
    return 0;
}
