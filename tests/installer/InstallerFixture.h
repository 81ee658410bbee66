#pragma once
// A project built in memory and an installer window that takes it as the designer's preview does;
// the platform layer and the dialogs are fakes.

#include "installer/qt/InstallerWindow.h"
#include "project/Globals.h"
#include "project/ProjectDefaults.h"
#include "support/FakeDialogs.h"
#include "support/FakePlatform.h"
#include "support/WidgetFinder.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velmo {

class InstallerFixture : public testing::Test {
protected:
    TProjectSettings project;
    void SetUp() override
    {
        SetProjectDefaults(project);
        project.RunAfterReboot = "0";
        project.Title = "Title";
        window = std::make_unique<TfrmSoftwareInstaller>();
        window->SetProject(project, fakePlatform, {true, [this] {
                                                       ++projectsTaken;
                                                       if (fillProject)
                                                           fillProject();
                                                   }});
        window->ClickHandler = [this](const TMenuButton& button, QWidget* sender) {
            clicks.push_back({&button, sender, false});
        };
        window->MouseDownHandler = [this](const TMenuButton& button, QWidget* sender) {
            clicks.push_back({&button, sender, true});
        };
    }

    void TearDown() override { window.reset(); }

    // Appends a button with one entry per language code 1 to 12: action word "Act<code>", title
    // `title` (or "<title> <code>" when `perLanguage`), hint "Hint<code>".
    TMenuButton& AddButton(const std::string& title, bool perLanguage = false, TButtonType type = btInstallation)
    {
        auto button = std::make_unique<TMenuButton>(type);
        for (std::uint8_t code = 1; code <= 12; ++code)
            button->AddLanguage(code, "Act" + std::to_string(code),
                                perLanguage ? title + " " + std::to_string(code) : title, "",
                                "Hint" + std::to_string(code));
        project.Buttons.push_back(std::move(button));
        return *project.Buttons.back();
    }

    void AddButtons(int count)
    {
        for (int i = 0; i < count; ++i)
            AddButton("Button " + std::to_string(i));
    }

    void Show()
    {
        window->show();
        QCoreApplication::processEvents();
    }

    template <typename T = QWidget>
    T* Find(const QString& name)
    {
        return FindWidget<T>(window.get(), name);
    }

    // The pointer moves over a widget, no button held.
    static void MoveOver(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
        QMouseEvent move(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    }

    // A press and release of a mouse button in the middle of a widget.
    static void ClickOn(QWidget* widget, Qt::MouseButton button)
    {
        ASSERT_NE(widget, nullptr);
        const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
        const QPointF global = widget->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
    }

    struct Click {
        const TMenuButton* Button;
        QWidget* Sender;
        bool Press; // a press on the bar rather than a click
    };

    FakePlatform fakePlatform;
    FakeDialogs fakeDialogs;
    std::unique_ptr<TfrmSoftwareInstaller> window;
    std::function<void()> fillProject;
    int projectsTaken = 0;
    std::vector<Click> clicks;
};

} // namespace velmo
