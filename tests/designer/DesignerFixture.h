/*
 * Gives the designer tests a common fixture: it opens a designer window on a fresh project, and
 * the tests reach its widgets and actions by object name. The window works on the fixture's own
 * project object, so a test can see there what the controls were written to. Answers for file
 * dialogs, message boxes and modal dialogs are queued in the fake before the command that asks for
 * them is triggered. Helpers write and read files in a temporary folder.
 */
#pragma once
// A designer window shown offscreen on a fresh project, with the dialogs answered by the test.

#include "designer/qt/DesignerWindow.h"
#include "project/Globals.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectFile.h"
#include "project/Streams.h"
#include "support/FakeDialogs.h"
#include "support/WidgetFinder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace velmo {

class DesignerTest : public ::testing::Test {
protected:
    TProjectSettings project;
    void SetUp() override
    {
        SetYearSource([] { return 2026; });
        ASSERT_TRUE(dir.isValid());
        form = std::make_unique<TfrmSoftwareInstallerDesigner>();
        form->SetProject(project, platform::Platform());
        form->show();
    }

    void TearDown() override
    {
        // Destroyed here rather than with the other members, so the window is gone before the year
        // source is reset.
        form.reset();
        SetYearSource(nullptr);
    }

    template <typename T = QWidget>
    T* Find(const char* name)
    {
        return FindWidget<T>(form.get(), QString::fromLatin1(name));
    }
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }
    QCheckBox* Check(const char* name) { return Find<QCheckBox>(name); }
    void Trigger(const char* action) { Find<QAction>(action)->trigger(); }

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A file that cannot be opened gives the same empty result as an empty file, so a test that
    // compares contents should first check that they are not empty.
    static std::vector<std::uint8_t> FileBytes(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QByteArray bytes = file.readAll();
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }

    // Writes a setup data file made from the defaults changed by `edit`.
    static void WriteFixture(const QString& path, const std::function<void(TProjectSettings&)>& edit)
    {
        TProjectSettings written;
        SetProjectDefaults(written);
        edit(written);
        TMemoryStream stream;
        WriteProject(written, stream);
        WriteBytes(path, stream.Bytes());
    }

    // The ASSERT macros need a void function and leave only this one, so the calling test goes on
    // after a failure here.
    static void WriteBytes(const QString& path, const std::vector<std::uint8_t>& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())),
                  static_cast<qint64>(bytes.size()));
    }

    // Reads a saved file into the designer's project settings.
    void ReadBack(const QString& path)
    {
        TMemoryStream stream(FileBytes(path));
        ReadProject(stream, project);
    }

    // Opens a file through the Open command, answering its dialog.
    void OpenThroughMenu(const QString& path)
    {
        // Queued first, because the command asks for the name while Trigger is still running.
        dialogs.OpenFileNames.push_back(path);
        Trigger("acOpen");
    }

    FakeDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<TfrmSoftwareInstallerDesigner> form;
};

// An installation button with one language entry per code of `languages`.
inline std::unique_ptr<TMenuButton> MakeInstallationButton(const std::string& name, const TLanguageList& languages)
{
    auto button = std::make_unique<TMenuButton>(btInstallation);
    button->ButtonName = name;
    // For the name "Cam" and code 2 the title is "Cam title 2".
    for (std::uint8_t code : languages.Codes())
        button->AddLanguage(code, "Install", name + " title " + std::to_string(code), "", "hint");
    return button;
}

} // namespace velmo
