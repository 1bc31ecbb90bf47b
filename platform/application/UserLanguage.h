#pragma once

class QCoreApplication;

// The user's language for messages, as the program speaks it: Russian or, for every other
// language, English (the program's own texts at start-up: --help, a failure to start); and Qt's
// own texts (context menus, standard buttons, --help's option texts) in the user's language, where
// Qt has a translation for it. The windows' texts are the programs' own and are not translated.
namespace platform {

// Whether the user's language for messages (LC_ALL, LC_MESSAGES, LANG, LANGUAGE) is Russian.
bool userLanguageIsRussian();

// Installs Qt's own translation for the user's language in the application, where Qt has one;
// English stays otherwise.
void loadQtTranslations(QCoreApplication &application);

} // namespace platform
