#pragma once
// A disc to publish: a disc folder holding a file large enough for the image's progress to be
// told several times, a Setup.exe beside it, the image's place, and the request that publishes
// them with a bare project.

#include "disc/Publish.h"
#include "project/Globals.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace velmo {

class TPublishFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        project.ProductNumber = "VS1200";
        WriteTestFile(folder / "Setup.exe", "MZ");
        WriteTestFile(disc / "data.bin", std::string(3 << 20, 'd'));
    }

    TPublishRequest Request() const
    {
        TPublishRequest request;
        request.DiscFolder = disc.string();
        request.SetupExe = (folder / "Setup.exe").string();
        request.ImageFile = image.string();
        request.Force = true; // the bare project has values the check names
        return request;
    }

    TProjectSettings project;
    TTestFolder place{"publish-"};
    std::filesystem::path folder = place.Path; // the disc folder, Setup.exe and the image
    std::filesystem::path disc = folder / "disc";
    std::filesystem::path image = folder / "disc.iso";
};

} // namespace velmo
