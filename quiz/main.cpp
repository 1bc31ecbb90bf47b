/*
 * Builds the application, then the quiz window, and returns the result of run() as the exit
 * status.
 */
#include "quiz/TForm1.h"

#include "platform/application/Application.h"

using namespace Qt::Literals::StringLiterals;

int main(int argc, char **argv)
{
    platform::Application application(
        argc, argv,
        {u"Тест из 15 вопросов о работе с системой компьютерной алгебры Maxima."_s,
         u"A 15-question quiz on working with the Maxima computer-algebra system."_s,
         QStringLiteral(DESKTOP_ENTRY_ID)});
    // Declared after application, so destroyed before it: the dialogs must outlive the window.
    quiz::TForm1 Form1(application.dialogs());
    return application.run(Form1);
}
