#pragma once

#include <QApplication>
#include <QChar>
#include <QString>

class QWidget;

// The program's application object: sets up Qt, derives the application title from the program
// file's name, keeps the user's decimal separator (read at start-up and again whenever the
// system announces a change of regional settings) and runs the message loop for the main window.
namespace platform {

class Application {
public:
    Application(int &argc, char **argv);
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // Shows the main window and runs the message loop until it closes; returns the exit code.
    int run(QWidget &mainWindow);

private:
    QApplication app_;
};

// The name without its folder, cut at the first ".", every character after the first lower-cased.
QString applicationTitleFromPath(const QString &programPath);

// The title of the running program (also when no Application object exists, as in tests).
QString applicationTitle();

// The user's decimal separator for formatting numbers.
QChar decimalSeparator();

// Reads the separator from the system's regional settings again.
void refreshDecimalSeparator();

} // namespace platform
