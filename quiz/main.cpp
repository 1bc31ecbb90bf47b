#include "TForm1.h"

#include "platform/runtime/Application.h"

int main(int argc, char **argv)
{
    platform::Application application(argc, argv,
                                      {QStringLiteral("Тест из 15 вопросов о работе с системой компьютерной алгебры Maxima."),
                                       QStringLiteral("A 15-question quiz on working with the Maxima computer-algebra system.")});
    TForm1 Form1;
    return application.run(Form1);
}
