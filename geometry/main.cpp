#include "geometry/Unit1.h"
#include "platform/runtime/Application.h"

int main(int argc, char **argv)
{
    platform::Application application(argc, argv);
    TForm1 form;
    return application.run(form);
}
