#pragma once
// Publishing a disc: a project's settings go into a disc folder that already holds
// the disc's other files, as Setup.exe, Setup.dat and autorun.inf, and optionally from there into
// an ISO image and into a download program (one Windows program that carries the folder). The
// disc check runs first; what it finds stops the publishing unless forced.

#include "disc/DiscCheck.h"
#include "disc/IsoImage.h"
#include "disc/Signature.h"

#include <functional>
#include <string>
#include <vector>

namespace velmo {

struct TPublishRequest {
    std::string DiscFolder;
    std::string SetupExe;         // the Windows installer to lay on the disc
    std::string ImageFile;        // empty: no image
    std::string Label;            // the image's volume label (UTF-8); empty: the product number
    std::string DownloadFile;     // empty: no download program
    std::string DownloadUnpacker; // the unpacking program the download program is made of
    bool Force = false;           // publish even when the check finds something
    TSigning Signing;             // Setup.exe is signed on its way to the disc when wanted
};

struct TPublishEvents {
    // Told what the check found, before anything is written.
    std::function<void(const TDiscReport& report)> Checked;
    // Asked between the steps and while the image is written; false stops the publishing.
    std::function<bool()> KeepGoing;
    // The image's progress, and the download program's (the disc's bytes packed so far).
    std::function<void(std::uint64_t written, std::uint64_t total)> ImageProgress;
    std::function<void(std::uint64_t read, std::uint64_t total)> DownloadProgress;
    // Told what the sign command wrote, when it wrote something.
    std::function<void(const std::string& output)> SignCommandOutput;
    // Told each file once it is in place: the three disc files, then the image, then the download.
    std::function<void(const std::string& file)> Wrote;
    // Told, when forced, of each entry of the folder that stays out of the image, and why.
    std::function<void(const TTreeFinding& finding)> LeftOut;
};

struct TPublishResult {
    TDiscReport Report;             // what the check found
    bool Published = false;         // false: stopped by the check's findings
    std::vector<std::string> Files; // the files written: the disc's, the image, the download program
};

// The three file names a published disc gets.
std::vector<std::string> PublishedFileNames();

// The volume label an image gets when none is asked for: the product number, made fit for a label.
std::string DefaultVolumeLabel(const TProjectSettings& project);

// Publishes `project`; fails with EPublishError (EPublishCancelled when stopped). A failure before the disc
// files are in place leaves the folder as it was: the three files replace theirs together or not
// at all. The image comes after them, and when it fails the error says that the folder is
// published. An earlier image stays as it was in either case. The image holds the folder's own
// entries only: what the check found about an entry (a link out of the folder, a loop, a special
// file) keeps it out of the image. The download program comes last, made as the image is, and
// signed as Setup.exe is.
TPublishResult PublishDisc(const TProjectSettings& project, const TPublishRequest& request,
                           const TPublishEvents& events = {});

} // namespace velmo
