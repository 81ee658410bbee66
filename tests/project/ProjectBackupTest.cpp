// Undoing a failed read: the project that was open before comes back exactly.
#include "project/ProjectBackup.h"
#include "project/Errors.h"
#include "project/Globals.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectFile.h"
#include "project/Streams.h"

#include <gtest/gtest.h>

namespace velmo {

namespace {

std::vector<std::uint8_t> Written(const TProjectSettings& project)
{
    TMemoryStream stream;
    WriteProject(project, stream);
    return stream.Bytes();
}

TEST(ProjectBackup, RestoreUndoesAFailedReadIntoTheSameContainers)
{
    TProjectSettings project;
    SetProjectDefaults(project);
    auto& p = project;
    p.Title = "Open before";
    p.ButtonLanguages.Clear();
    p.ButtonLanguages.Add(3);
    p.Buttons.push_back(std::make_unique<TMenuButton>(btExit));
    p.Buttons.back()->AddLanguage(3, "Sortie", "Sortie", "", "");
    // One language gives two rows, so row 1 is past the entries. TMenuButton::CopyFrom drops such
    // a text, so a backup that relied on it alone would not restore the same bytes.
    p.Buttons.back()->VersionStartCommands.SetCell(0, 1, "spare row");
    const auto before = Written(p);
    const TLanguageList* languages = &p.ButtonLanguages;

    // Another project, cut inside its buttons: the read fails half way.
    std::vector<std::uint8_t> other;
    {
        // The same project serves to build the other file. This inner backup puts the first
        // project back, and the check after the block makes sure of that before the real test
        // starts.
        TProjectBackup keep(p);
        SetProjectDefaults(project);
        p.Title = "Other";
        p.Buttons.push_back(std::make_unique<TMenuButton>(btManual));
        other = Written(p);
        keep.Restore();
    }
    ASSERT_EQ(Written(p), before);
    other.resize(other.size() - 40);

    TProjectBackup backup(p);
    TMemoryStream stream(other);
    EXPECT_THROW(ReadProject(stream, project), EReadError);
    // Shows that the failed read had already overwritten settings, so Restore has something to
    // undo.
    ASSERT_EQ(p.Title, "Other");
    backup.Restore();

    EXPECT_EQ(Written(p), before);
    // Code that holds a pointer to a list must still find the project's list there after a
    // restore, so contents are put back in place.
    EXPECT_EQ(&p.ButtonLanguages, languages) << "the containers are never replaced";
}

} // namespace

} // namespace velmo
