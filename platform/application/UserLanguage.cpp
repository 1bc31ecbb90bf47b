/*
 * Reads the system locale to choose between Russian and other languages for messages, and to load
 * Qt's own translations.
 */
#include "platform/application/UserLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

namespace platform {

bool userLanguageIsRussian()
{
    const QStringList languages = QLocale::system().uiLanguages();
    // Only the first, most preferred language counts: Russian listed second gives false, as does
    // an empty list.
    return !languages.isEmpty() && QLocale(languages.front()).language() == QLocale::Russian;
}

void loadQtTranslations(QCoreApplication &application)
{
    // Installing a translator does not pass ownership, so the application is its parent.
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale::system(), u"qtbase"_s, u"_"_s,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace platform
