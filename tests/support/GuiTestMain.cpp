// GoogleTest main for the GUI tests: one application object for the whole run.
#include "gui/Application.h"

#include <gmock/gmock.h>

using namespace velmo;

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    TApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
