// The window program.
#include "Application.h"
#include "WindowProgram.h"

int main(int argc, char *argv[])
{
    // Lives on the stack of main, so it outlasts the run.
    zolen::Application application(argc, argv);
    return zolen::runWindowProgram(application);
}
