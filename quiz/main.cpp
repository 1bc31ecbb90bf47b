#include "TForm1.h"

#include "platform/runtime/Application.h"

int main(int argc, char **argv)
{
    platform::Application application(argc, argv);
    TForm1 Form1;
    return application.run(Form1);
}
