// The table of the designer's controls, and the Publish Disc dialog's proposals and checks.
#include "DesignerCoreFixture.h"

#include "designer/core/ButtonsEditor.h"
#include "designer/core/ControlStates.h"
#include "designer/core/DesignerFields.h"
#include "designer/core/DesignerLayout.h"
#include "designer/core/PublishForm.h"
#include "disc/SetupExe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>

namespace velmo {

namespace {

// Every control has one name, comes after its parent and lies inside it (the pages fill their tab
// control); lines and hidden controls may stick out, as they did on the original forms.
TEST(DesignerLayout, EveryControlLiesInsideItsParent)
{
    // Both tables go through the same checks. The map holds the area of each control met so far,
    // which is why a parent has to stand before its children in the table.
    for (const auto* table : {&DesignerControls(), &StartCommandsControls()}) {
        const bool main = table == &DesignerControls();
        std::map<std::string, TControlBox> area;
        // An empty parent name stands for the window itself, so top-level controls are measured
        // against the client area.
        area[""] = main ? TControlBox{0, 0, designerlayout::ClientWidth, designerlayout::ClientHeight}
                        : TControlBox{0, 0, designerlayout::CommandsWidth, designerlayout::CommandsHeight};
        for (const auto& control : *table) {
            SCOPED_TRACE(control.Name);
            // This has to stop the test: reading the map with an unknown parent would insert an
            // empty box, and the size checks after it would mean nothing.
            ASSERT_TRUE(area.count(control.Parent)) << "parent " << control.Parent << " comes later or is missing";
            EXPECT_FALSE(area.count(control.Name)) << "named twice";
            // Compares addresses, not contents: the lookup must return this very entry. A name
            // used in both tables would fail here for one of them, so names are unique across the
            // two windows.
            EXPECT_EQ(ControlPlace(control.Name), &control);
            const TControlBox parent = area[control.Parent];
            TControlBox box = control.Box;
            // A page's own box is ignored; its area comes from the tab control, less 24 for the
            // tabs.
            if (control.Kind == TControlKind::Page)
                box = {0, 0, parent.Width, parent.Height - 24}; // below the tabs
            // A panel of height 0 takes its parent's height, so it passes the bottom check below
            // only with a Top of 0.
            if (control.Kind == TControlKind::Panel && box.Height == 0)
                box.Height = parent.Height; // the generated rows' columns grow with their rows
            // Recorded before lines and hidden controls are skipped, so that a control placed
            // inside one of them still finds its parent.
            area[control.Name] = box;
            if (control.Kind == TControlKind::Line || control.Hidden)
                continue;
            // Boxes are relative to the parent, so the limits are 0 and the parent's width and
            // height, wherever the parent itself stands.
            EXPECT_GE(box.Left, 0);
            EXPECT_GE(box.Top, 0);
            EXPECT_LE(box.Left + box.Width, parent.Width);
            EXPECT_LE(box.Top + box.Height, parent.Height);
        }
    }
    EXPECT_EQ(ControlPlace("no such control"), nullptr);
    EXPECT_EQ(GotoProductsCaption().rfind("Goto ", 0), 0u);
    // "/products" is nine characters long. A caption shorter than that would make the subtraction
    // wrap round and substr throw.
    EXPECT_EQ(GotoProductsCaption().substr(GotoProductsCaption().size() - 9), "/products");
}

// The fields' tables name controls the window has, of the kind they bind.
TEST(DesignerLayout, TheFieldTablesNameControlsOfTheTable)
{
    // A field kept per language is bound to a panel and not to a single edit box, so the expected
    // kind depends on the field. The null check is an ASSERT because the next line reads through
    // the pointer.
    for (const auto& field : TextFields()) {
        const TControlPlace* place = ControlPlace(field.Control);
        ASSERT_NE(place, nullptr) << field.Control;
        EXPECT_EQ(place->Kind, field.PerLanguage ? TControlKind::Panel : TControlKind::Edit) << field.Control;
    }
    for (const auto& flag : FlagFields()) {
        const TControlPlace* place = ControlPlace(flag.Control);
        ASSERT_NE(place, nullptr) << flag.Control;
        EXPECT_EQ(place->Kind, TControlKind::Check) << flag.Control;
    }
    // The lists of controls whose state follows a choice name controls of the tables too.
    for (const auto* names : {&ReadManualControls(), &SelectedButtonControls(), &StartCommandChoiceControls()})
        for (const std::string& name : *names)
            EXPECT_NE(ControlPlace(name), nullptr) << name;
}

TEST(DesignerLayout, MnemonicsAreTheCaptionsUnderlinedLetters)
{
    // A doubled ampersand is a literal one and marks nothing. In "&&&x" the first two make that
    // literal and the third marks x, reported in upper case as 'X'. An ampersand at the very end
    // has no letter to mark.
    const std::vector<std::pair<std::string, std::optional<char>>> cases = {
        {"&General", 'G'},           {"B&rowse...", 'R'}, {"Fish && chips", std::nullopt}, {"&&&x", 'X'},
        {"ends in &", std::nullopt}, {"", std::nullopt},  {"no mark", std::nullopt},
    };
    for (const auto& [caption, letter] : cases)
        EXPECT_EQ(Mnemonic(caption), letter) << caption;
    // Letters are compared without case and a repeated one is reported once: a occurs three times
    // here and gives a single 'A'.
    EXPECT_EQ(RepeatedMnemonics({"&a", "&b", "x&A", "&B", "&a"}), "AB");
}

// Alt and a letter reaches one control: the tabs' captions with each page's, the start-commands
// dialog's, and the Publish Disc dialog's.
TEST(DesignerLayout, NoWindowUnderlinesOneLetterTwice)
{
    // The tabs' captions are gathered first because they are on screen with whichever page is
    // open, so each page's letters must differ from theirs as well.
    std::vector<std::string> tabs;
    std::vector<std::string> pages;
    for (const auto& control : DesignerControls())
        if (control.Kind == TControlKind::Page) {
            tabs.emplace_back(control.Caption);
            pages.emplace_back(control.Name);
        }
    // Tied to the present number of pages; adding a page to the table means changing this number.
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) {
        std::vector<std::string> captions = tabs;
        // Takes controls whose parent or grandparent is the page. The parent's entry is tested for
        // null before its own parent is read. Controls nested deeper are not gathered, so a
        // further level in the table needs a further step here.
        for (const auto& control : DesignerControls())
            if (!control.Hidden && ControlPlace(control.Parent) &&
                (std::string(control.Parent) == page || std::string(ControlPlace(control.Parent)->Parent) == page))
                captions.emplace_back(control.Caption);
        EXPECT_EQ(RepeatedMnemonics(captions), "") << page;
    }
    std::vector<std::string> commands;
    for (const auto& control : StartCommandsControls())
        commands.emplace_back(control.Caption);
    EXPECT_EQ(RepeatedMnemonics(commands), "");
    EXPECT_EQ(RepeatedMnemonics(PublishCaptions().All()), "");
    // A file kind as both systems' boxes name it; Qt reads the patterns from the parentheses.
    EXPECT_EQ(PublishFiles().Certificate.Description(), "Certificates (*.p12 *.pfx)");
}

// A path from the root as this system writes it: "/discs" is "C:\discs" on Windows.
std::string Native(std::string path)
{
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '/', '\\');
    // The drive is put in only where the first character that is not a blank is the separator. "
    // /discs/VS1200  " becomes "  C:\discs\VS1200  ", keeping its blanks for the trimming tests,
    // while empty and relative paths get no drive.
    const auto root = path.find('\\');
    if (root != std::string::npos && path.find_first_not_of(' ') == root)
        path.insert(root, "C:");
#endif
    return path;
}

TEST(PublishForm, TheFolderAndImageProposed)
{
    EXPECT_EQ(ProposedDiscFolder(""), "");
    EXPECT_EQ(ProposedDiscFolder(Native("/discs/VS1200/Setup.dat")), Native("/discs/VS1200"));
    // The image lies beside the folder and takes its name: surrounding blanks and a closing
    // separator are dropped first. The dot of ".hidden" starts no suffix to be replaced, and an
    // empty path or the root, which has no name, proposes nothing.
    const std::pair<std::string, std::string> images[] = {
        {"/discs/VS1200", "/discs/VS1200.iso"},
        {"/discs/VS1200/", "/discs/VS1200.iso"},
        {"  /discs/VS1200  ", "/discs/VS1200.iso"},
        {"/discs/P\u0142yta", "/discs/P\u0142yta.iso"},
        {"/discs/.hidden", "/discs/.hidden.iso"},
        {"", ""},
        {"/", ""},
    };
    for (const auto& [folder, image] : images)
        EXPECT_EQ(ProposedImage(Native(folder)), Native(image)) << folder;

    // The image follows the folder until the user names one.
    EXPECT_EQ(ImageAfterFolderChange("", "", Native("/a")), Native("/a.iso"));
    // The arguments are the image now in the box, the one last proposed and the new folder. Where
    // the first two are equal the user has not named an image, so the proposal moves on;
    // "/mine.iso" differs from "/a.iso" and stays.
    EXPECT_EQ(ImageAfterFolderChange(Native("/a.iso"), Native("/a.iso"), Native("/b")), Native("/b.iso"));
    EXPECT_EQ(ImageAfterFolderChange("/mine.iso", Native("/a.iso"), Native("/b")), "/mine.iso");

    // The download program the same way, beside the folder.
    EXPECT_EQ(ProposedDownload(Native("/discs/VS1200/")), Native("/discs/VS1200.exe"));
    EXPECT_EQ(DownloadAfterFolderChange(Native("/a.exe"), Native("/a.exe"), Native("/b")), Native("/b.exe"));
    EXPECT_EQ(DownloadAfterFolderChange("/Driver.exe", Native("/a.exe"), Native("/b")), "/Driver.exe");
    EXPECT_EQ(WithExeSuffix("/x/Driver Disc"), "/x/Driver Disc.exe");
    // An existing suffix is recognised whatever its case, so ".EXE" does not become ".EXE.exe".
    EXPECT_EQ(WithExeSuffix("/x/Driver.EXE"), "/x/Driver.EXE");

    EXPECT_EQ(WithIsoSuffix("/x/disc"), "/x/disc.iso");
    // A suffix the user typed is kept, even one other than .iso.
    EXPECT_EQ(WithIsoSuffix("/x/disc.img"), "/x/disc.img");
    EXPECT_EQ(WithIsoSuffix("/x/.disc"), "/x/.disc.iso") << "a leading dot starts no suffix";
}

TEST(PublishForm, LabelsAndTexts)
{
    EXPECT_EQ(LabelRefusal(""), std::nullopt) << "an empty label takes the product number";
    EXPECT_EQ(LabelRefusal("VS1200 Drivers"), std::nullopt);
    // The first label has 33 characters, one more than the 32 an ISO 9660 volume identifier holds;
    // the others contain an asterisk and a control character.
    for (const std::string& label : {std::string(33, 'A'), std::string("a*b"), std::string("a\x01")}) {
        const auto refusal = LabelRefusal(label);
        ASSERT_TRUE(refusal) << label;
        EXPECT_EQ(refusal->rfind("The volume label cannot be used: ", 0), 0u) << *refusal;
    }
    // The sizes are given in bytes, and both figures are shown in one unit: 512u << 10 of 900u <<
    // 10 reads as kB, 3u << 20 of 700u << 20 as MB.
    EXPECT_EQ(ProgressText(512u << 10, 900u << 10), "Writing the image: 512 of 900 kB");
    EXPECT_EQ(ProgressText(3u << 20, 700u << 20), "Writing the image: 3 of 700 MB");
    EXPECT_EQ(PublishedText("/d", ""), "The disc is published in /d.");
    EXPECT_EQ(PublishedText("/d", "/d.iso"), "The disc is published in /d. Its image is /d.iso.");
    EXPECT_EQ(ProgressText(3u << 20, 700u << 20, "download program"), "Writing the download program: 3 of 700 MB");
    EXPECT_EQ(PublishedText("/d", "", "/Driver.exe"),
              "The disc is published in /d. Its download program is /Driver.exe.");
    // The message's own "Cancelled: " is replaced by a sentence opening, and a full stop is added.
    EXPECT_EQ(CancelledText("Cancelled: stopped by the user"), "Publishing was cancelled: stopped by the user.");

    const TProjectSettings project;
    // Starts as true so that the check below proves FindingsText wrote to it.
    bool complete = true;
    // A folder of blanks counts as none chosen, which gets another text than a folder that does
    // not exist.
    EXPECT_EQ(FindingsText(project, " ", complete), "Choose the folder that holds the disc's files.");
    EXPECT_FALSE(complete);
    EXPECT_EQ(FindingsText(project, "/no/such/folder", complete), "There is no folder /no/such/folder.");
}

// What Publish makes of the dialog's boxes: the refusals in the order the boxes stand, then the
// request; a folder the check finds wanting asks first.
TEST_F(DesignerCore, PressingPublishRefusesOrPlans)
{
    const std::string disc = folder.string();
    // The braces fill the form in this order: folder, image ticked, image file, label, setup
    // program, certificate, its password, sign command. The download members are set by name
    // further down.
    struct TCase {
        TPublishForm Form;
        std::string Refusal;
    } cases[] = {
        {{"", false, "", "", "S.exe", "", "", ""}, "Choose the folder that holds the disc's files."},
        {{disc + "/missing", false, "", "", "S.exe", "", "", ""}, "Choose the folder that holds the disc's files."},
        {{disc, true, "  ", "", "S.exe", "", "", ""}, "Choose where the disc image goes."},
        {{disc, true, "/x/disc", "a*b", "S.exe", "", "", ""}, "The volume label cannot be used: "},
        {{disc, false, "", "", "S.exe", disc + "/none.p12", "pw", ""}, "Choose the certificate file (.p12 or .pfx)"},
        {{disc, false, "", "", "S.exe", disc, "pw", ""}, "Choose the certificate file (.p12 or .pfx)"},
    };
    for (const auto& c : cases) {
        const TPublishPlan plan = PlanPublish(project, c.Form);
        // The expected text may be just the opening of the refusal, so the refusal is cut to its
        // length before comparing. In the last case the certificate path exists but is a folder,
        // and is refused like a missing one.
        EXPECT_EQ(plan.Refusal.substr(0, c.Refusal.size()), c.Refusal) << c.Form.Folder;
        EXPECT_FALSE(plan.Refusal.empty()) << c.Form.Folder;
    }
    // Folder, image and label are typed with blanks around them, which the request must not carry.
    // The image also gains its .iso suffix, and the plan repeats the final name in Image for the
    // closing message.
    const TPublishPlan plan =
        PlanPublish(project, {" " + disc + " ", true, " /x/disc ", " Drivers ", "S.exe", "", "", ""});
    EXPECT_EQ(plan.Refusal, "");
    EXPECT_EQ(plan.Request.DiscFolder, disc);
    EXPECT_EQ(plan.Request.SetupExe, "S.exe");
    EXPECT_EQ(plan.Request.ImageFile, "/x/disc.iso");
    EXPECT_EQ(plan.Image, "/x/disc.iso");
    EXPECT_EQ(plan.Request.Label, "Drivers");
    EXPECT_FALSE(plan.AskFirst) << "a new project needs no file on the disc";
    EXPECT_FALSE(plan.Request.Force);
    EXPECT_FALSE(plan.Request.Signing.Wanted()) << "no certificate, no signature";
    // A certificate signs with the password typed beside it.
    const std::string certificate = disc + "/maker.p12";
    // The temporary stream closes at the end of this statement, so the file is there when the plan
    // looks for it. Its content is no real certificate, and planning accepts it all the same.
    std::ofstream(certificate) << "p12";
    const TPublishPlan signing =
        PlanPublish(project, {disc, false, "", "", "S.exe", " " + certificate + " ", "pw", ""});
    EXPECT_EQ(signing.Refusal, "");
    EXPECT_EQ(signing.Request.Signing.Certificate, certificate);
    EXPECT_EQ(signing.Request.Signing.Password, "pw");
    // Or a sign command, alone and without a password in it.
    const TPublishPlan command =
        PlanPublish(project, {disc, false, "", "", "S.exe", "", "", " signtool sign /a {file} "});
    EXPECT_EQ(command.Refusal, "");
    EXPECT_EQ(command.Request.Signing.Command, "signtool sign /a {file}");
    EXPECT_TRUE(command.Request.Signing.Certificate.empty());
    EXPECT_EQ(PlanPublish(project, {disc, false, "", "", "S.exe", certificate, "pw", "sign {file}"}).Refusal,
              "Sign Setup.exe with a certificate or with a sign command, not both.");
    const std::string secret =
        PlanPublish(project, {disc, false, "", "", "S.exe", "", "", "signtool /p hunter2 {file}"}).Refusal;
    // The refusal must say what is wrong without repeating the password itself, so the next check
    // looks for its absence.
    EXPECT_NE(secret.find("gives a password or secret"), std::string::npos) << secret;
    EXPECT_EQ(secret.find("hunter2"), std::string::npos) << secret;
    // A start command naming a file the folder lacks.
    AddButton(document);
    // The loop relies on AddButton having left the new button selected. Each default command gets
    // the same absent file, and ControlsToProject must then carry the edit into the project,
    // because PlanPublish reads the project and not the document.
    for (auto& command : document.Selected()->DefaultStartCommands)
        command = "\\setup.exe";
    ControlsToProject(document, project);
    const TPublishPlan wanting = PlanPublish(project, {disc, false, "", "", "S.exe", "", "", ""});
    EXPECT_TRUE(wanting.AskFirst);
    // Force is already set in a plan that asks first: the request is made out as if the answer
    // were yes, so a caller must put the question before using it.
    EXPECT_TRUE(wanting.Request.Force);
    EXPECT_EQ(PlanPublish(project, {disc, false, "/x/disc", "", "S.exe", "", "", ""}).Request.ImageFile, "")
        << "no image unless ticked";
    // The download program, with the unpacker it is made of.
    TPublishForm download{disc, false, "", "", "S.exe", "", "", ""};
    download.Download = " /x/Driver Disc ";
    EXPECT_EQ(PlanPublish(project, download).Request.DownloadFile, "") << "no download program unless ticked";
    // Ticking the box makes the same typed path count: it is trimmed, gets its .exe suffix, and
    // stands both in the request and in the plan's Download.
    download.MakeDownload = true;
    download.DownloadUnpacker = "U.exe";
    const TPublishPlan packed = PlanPublish(project, download);
    EXPECT_EQ(packed.Refusal, "");
    EXPECT_EQ(packed.Download, "/x/Driver Disc.exe");
    EXPECT_EQ(packed.Request.DownloadFile, "/x/Driver Disc.exe");
    EXPECT_EQ(packed.Request.DownloadUnpacker, "U.exe");
    download.DownloadUnpacker = "";
    EXPECT_EQ(PlanPublish(project, download).Refusal, DownloadUnpackerMissingText() + ".") << "no unpacker installed";
    // Both the path and the unpacker are missing now, and the refusal is about the path, so the
    // path is checked first.
    download.Download = " ";
    EXPECT_EQ(PlanPublish(project, download).Refusal, "Choose where the download program goes.");

    // The form ticks an image but names none: the closing text takes the image and download names
    // from the plan, as the later cases with an empty plan show by mentioning neither. Nothing is
    // published here, so "/d" need not exist.
    const TPublishForm form{"/d", true, "", "", "", "", "", ""};
    TPublishPlan made;
    made.Image = "/d.iso";
    made.Download = "/d.exe";
    // Cancelled, Published, Error, SignOutput
    const TPublishOutcome published{false, true, "", ""};
    EXPECT_EQ(EndOfPublishing(form, made, published).Text,
              "The disc is published in /d. Its image is /d.iso. Its download program is /d.exe.");
    EXPECT_TRUE(EndOfPublishing(form, made, published).Close);
    const TPublishPlan none;
    // After an error the dialog stays open and shows the message word for word.
    const TPublishEnd failed = EndOfPublishing(form, none, {false, false, "Cannot write", ""});
    EXPECT_TRUE(failed.Failed && !failed.Close);
    EXPECT_EQ(failed.Text, "Cannot write");
    // A cancelled run is no failure, yet it leaves the dialog open too.
    const TPublishEnd stopped = EndOfPublishing(form, none, {true, false, "Cancelled: by the user", ""});
    EXPECT_EQ(stopped.Text, "Publishing was cancelled: by the user.");
    EXPECT_FALSE(stopped.Failed || stopped.Close);
    // An outcome with no flag and no text set gives nothing to show.
    EXPECT_EQ(EndOfPublishing(form, none, {}).Text, "");
    // What the sign command printed follows after an empty line, with CR LF turned into plain line
    // feeds and the last line end dropped.
    EXPECT_EQ(
        EndOfPublishing(form, none, {false, true, "", "Done Adding Additional Store\r\nSuccessfully signed\r\n"}).Text,
        "The disc is published in /d.\n\nThe sign command said:\nDone Adding Additional Store\nSuccessfully signed");
}

// The sign command is the user's own setting, kept between publishings; an empty one is forgotten.
TEST_F(DesignerCore, TheSignCommandIsKeptInTheUsersSettings)
{
#ifndef _WIN32
    // The POSIX settings live in the configuration folder: the test's own.
    const char* before = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because setenv may invalidate the pointer getenv returned. Afterwards the
    // pointer serves only to tell whether the variable was set.
    const std::string kept = before ? before : "";
    // Has to come before the first store, or on POSIX systems the test would overwrite the sign
    // command of whoever runs it.
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
#endif
    auto& system = platform::Platform();
    // Storing an empty command first gives the test a known start, whatever was kept before.
    StoreSignCommand(system, "");
    EXPECT_EQ(StoredSignCommand(system), "");
    StoreSignCommand(system, " signtool sign /a {file} ");
    EXPECT_EQ(StoredSignCommand(system), "signtool sign /a {file}");
    // Backslashes and quotes must come back exactly as typed, whatever form the settings store
    // them in.
    StoreSignCommand(system, "a \\path\\with \"quotes\" {file}");
    EXPECT_EQ(StoredSignCommand(system), "a \\path\\with \"quotes\" {file}");
    // Checks that emptying forgets a command that was really stored, and leaves no test value
    // behind.
    StoreSignCommand(system, "");
    EXPECT_EQ(StoredSignCommand(system), "");
#ifndef _WIN32
    // An unset variable is put back as unset, not as an empty one. The checks above are EXPECTs,
    // which carry on after a failure; a failing ASSERT would return before this and leave the
    // changed variable to later tests.
    if (before)
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
#endif
}

} // namespace

} // namespace velmo
