// The program entry: the installer.
#include "app/StartSetup.h"
#include "gui/Application.h"

#include <exception>

using namespace velmo;

int main(int argc, char** argv)
{
    // Constructed outside the try block, so it outlives StartSetup's windows and still exists when
    // ShowException runs.
    TApplication app(argc, argv);
    try {
        StartSetup(false);
    } catch (const std::exception& error) {
        ShowException(error);
        return 1;
    }
    return 0;
}
