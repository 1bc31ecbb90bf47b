#pragma once

#include "platform/application/ProgramDescription.h"
#include "platform/dialogs/ModalDialogs.h"

#include <QApplication>

class QWidget;

// The program's application object: sets up Qt, derives the application title from the program
// file's name, keeps the user's decimal separator (read at start-up and again whenever the
// system announces a change of regional settings: LocaleWatcher) and runs the message loop for the
// main window. Before Qt's application object it answers --help and --version (CommandLine),
// chooses the window system for the session (SessionPlatform, MissingWaylandPlugin) and watches
// for a display that cannot be opened (StartupMessages); then it loads Qt's own translations for
// the user's language (UserLanguage). Each of those is a piece of its own; this class only puts
// them in order.
// It owns the program's real modal dialogs, which main() hands to the window it builds; run()
// then ties them to that window. It holds Qt's Widgets application and the dialogs, so it stands
// above the dialogs layer, where a program's main() brings the platform's layers together.
namespace platform {

class Application {
public:
    Application(int &argc, char **argv, const ProgramDescription &description = {});
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // The program's modal dialogs, for the main window to be built with. They belong to the
    // window run() is given (they open above it), and live as long as the application object.
    Dialogs &dialogs() { return modalDialogs_; }

    // Shows the main window and runs the message loop until it closes; returns the exit code.
    int run(QWidget &mainWindow);

private:
    // Runs before Qt's application object is built: answers --help and --version and ends the
    // program, or watches the building of the application object for a display that fails.
    struct BeforeStart {
        BeforeStart(int &argc, char **argv, const ProgramDescription &description);
    };

    BeforeStart beforeStart_;
    QApplication app_;
    ModalDialogs modalDialogs_;
};

} // namespace platform
