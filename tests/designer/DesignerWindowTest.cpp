// The designer window's layout, menu and a new project.
#include "DesignerFixture.h"

#include "designer/core/DesignerLayout.h"
#include "designer/qt/FontDialog.h"

#include "gui/CodePage.h"
#include "installer/qt/IconCatalogue.h"
#include "project/IconNames.h"
#include "project/Languages.h"
#include "project/ProjectDefaults.h"
#include "project/WebSite.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

namespace velmo {

namespace {

// The widget class each kind of the core's table stands for.
const char* ClassOf(TControlKind kind)
{
    // There is no default branch, so a compiler that checks enum switches can point out a new kind
    // without a case here.
    switch (kind) {
    case TControlKind::Tabs: return "QTabWidget";
    case TControlKind::Label:
    case TControlKind::BoldLabel:
    case TControlKind::Picture: return "QLabel";
    case TControlKind::Edit: return "QLineEdit";
    case TControlKind::Button: return "QPushButton";
    case TControlKind::ArrowUp:
    case TControlKind::ArrowDown: return "QToolButton";
    case TControlKind::Radio: return "QRadioButton";
    case TControlKind::Check: return "QCheckBox";
    case TControlKind::Combo: return "QComboBox";
    case TControlKind::List:
    case TControlKind::CheckList: return "QListWidget";
    case TControlKind::Group: return "QGroupBox";
    case TControlKind::Scroll: return "QScrollArea";
    case TControlKind::Line: return "QFrame";
    case TControlKind::Page:
    case TControlKind::Panel: return "QWidget";
    }
    // Reached only for a value outside the listed kinds; the empty name matches no widget class.
    return "";
}

// Push buttons, tool buttons, radio buttons and check boxes are all covered by QAbstractButton.
// Other widgets, such as line edits, give an empty string.
QString CaptionOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    return QString();
}

} // namespace

TEST_F(DesignerTest, WindowHasItsCaptionClientAreaAndTabs)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Velmo Software Installer Designer"));
    auto* client = Find("pnClient");
    ASSERT_TRUE(client);
    EXPECT_EQ(client->size(), QSize(658, 337));
    auto* pages = Find<QTabWidget>("PageControl1");
    ASSERT_TRUE(pages);
    // The tabs reach the bottom of the client area: 8 + 329 = 337.
    EXPECT_EQ(pages->geometry(), QRect(0, 8, 657, 329));
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->widget(0)->objectName(), QStringLiteral("tbGeneral"));
    EXPECT_EQ(pages->tabText(0), QStringLiteral("&General"));
    EXPECT_EQ(pages->widget(1)->objectName(), QStringLiteral("tbInstallationButtons"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("&Installation Buttons"));
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("tbGeneral"));
    // Fixed size: the menu bar sits above the client area.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(DesignerTest, MenuActionsHaveTheirCaptionsAndShortcuts)
{
    struct Entry {
        const char* Action;
        const char* Menu;
        const char* Caption;
        const char* Shortcut;
    };
    // An empty shortcut text makes an empty key sequence, which equals that of an action without a
    // shortcut.
    const Entry entries[] = {
        {"acNew", "mnuFile", "&New", "Ctrl+N"},
        {"acOpen", "mnuFile", "&Open", "Ctrl+O"},
        {"acSave", "mnuFile", "&Save", "Ctrl+S"},
        {"acSaveAs", "mnuFile", "Save &As", ""},
        {"acPrint", "mnuFile", "Print", "Ctrl+P"},
        {"acExit", "mnuFile", "E&xit", ""},
        {"acPreview", "mnuPreview", "Previe&w", "Ctrl+W"},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.Action);
        auto* action = Find<QAction>(entry.Action);
        auto* menu = Find<QMenu>(entry.Menu);
        ASSERT_TRUE(action && menu);
        EXPECT_EQ(action->text(), QString::fromLatin1(entry.Caption));
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(entry.Shortcut)));
        EXPECT_TRUE(menu->actions().contains(action));
    }
    auto* file = Find<QMenu>("mnuFile");
    ASSERT_TRUE(file);
    QStringList order;
    // A separator has no caption, so its object name stands in for it and its place in the menu is
    // checked as well.
    for (auto* action : file->actions())
        order << (action->isSeparator() ? action->objectName() : action->text());
    EXPECT_EQ(order, QStringList({"&New", "&Open", "&Save", "Save &As", "mnuFileSeperator1", "Print",
                                  QString::fromUtf8("Export Summary as PDF\u2026"), "Publish disc...",
                                  "mnuFileSeperator2", "E&xit"}));
    EXPECT_EQ(file->title(), QStringLiteral("&File"));
    EXPECT_EQ(Find<QMenu>("mnuPreview")->title(), QStringLiteral("&Preview"));
}

// The window is made from the core's table: each control of its kind, place, caption and face.
TEST_F(DesignerTest, EveryControlStandsAsTheTableSays)
{
    for (const TControlPlace& control : DesignerControls()) {
        SCOPED_TRACE(control.Name);
        auto* widget = Find(control.Name);
        ASSERT_TRUE(widget);
        EXPECT_STREQ(widget->metaObject()->className(), ClassOf(control.Kind));
        // The tab widget itself places its pages and shows their captions on the tabs, so the
        // checks of position and caption further down do not apply to them.
        if (control.Kind == TControlKind::Page) {
            auto* tabs = Find<QTabWidget>(control.Parent);
            EXPECT_EQ(tabs->tabText(tabs->indexOf(widget)), QString::fromUtf8(control.Caption));
            continue;
        }
        // In its parent (the client area for none), or in the view of the scroll box that is its parent.
        const QString parent = *control.Parent ? QString::fromLatin1(control.Parent) : QStringLiteral("pnClient");
        EXPECT_TRUE(widget->parentWidget()->objectName() == parent ||
                    widget->parentWidget()->parentWidget()->objectName() == parent);
        // An empty caption in the table demands nothing of the widget.
        if (*control.Caption) {
            EXPECT_EQ(CaptionOf(widget), QString::fromUtf8(control.Caption));
        }
        // isVisibleTo asks whether the widget would show if its parent did. Controls on the second
        // tab, whose page is not the current one, therefore do not count as hidden.
        EXPECT_EQ(!widget->isVisibleTo(widget->parentWidget()), control.Hidden);
        // Face and place are checked for shown controls only. The hidden lblFont, for one, carries
        // the bold title font as its own.
        if (control.Hidden)
            continue;
        EXPECT_EQ(widget->font().bold(), control.Kind == TControlKind::BoldLabel);
        const QRect box(control.Box.Left, control.Box.Top, control.Box.Width, control.Box.Height);
        if (control.Kind == TControlKind::Panel) {
            // A panel's height is that of the rows the program makes in it.
            EXPECT_EQ(widget->pos(), box.topLeft());
        } else if (qobject_cast<QLabel*>(widget) || qobject_cast<QCheckBox*>(widget)) {
            // Captions grow to the right when the face is wider than the one the places were made for.
            EXPECT_EQ(widget->pos(), box.topLeft());
            EXPECT_EQ(widget->height(), box.height());
            EXPECT_GE(widget->width(), box.width());
            // The width must hold the whole caption in the face in use, so that no text is cut
            // off.
            EXPECT_GE(widget->width(), widget->sizeHint().width());
        } else {
            EXPECT_EQ(widget->geometry(), box);
        }
    }
}

TEST_F(DesignerTest, HiddenControlsCarryTheirCaptionsAndStayHidden)
{
    // A null caption marks a control whose text is not checked here.
    const std::pair<const char*, const char*> hidden[] = {
        {"lblProductGroup", "Product Group"},
        {"cmbProductGroup", nullptr},
        {"lblFotoFileName", "Filename Photo"},
        {"edFotoFileName", nullptr},
        {"lblVersion", "Version"},
        {"edVersion", nullptr},
        {"lblFilenameVXD", "Filename (VXD)"},
        {"edFilenameVXD", nullptr},
        {"chkDriverUpdate", "Add link for Driver Update to Start Menu"},
        {"lblFont", "Font"},
        {"lblHint", "Hint"},
        {"pnHints", nullptr},
    };
    for (const auto& [name, caption] : hidden) {
        SCOPED_TRACE(name);
        auto* widget = Find(name);
        ASSERT_TRUE(widget);
        // isHidden is true for a widget that was hidden itself, not for one that is merely on a
        // page that is not showing.
        EXPECT_TRUE(widget->isHidden());
        if (caption) {
            EXPECT_EQ(CaptionOf(widget), QString::fromLatin1(caption));
        }
    }
    EXPECT_FALSE(Find("chkDriverUpdate")->isEnabled());
    // The host name comes from the project code as ANSI text, so it is converted before it is
    // joined to the rest of the caption.
    EXPECT_EQ(Find<QCheckBox>("chkGotoProducts")->text(),
              QStringLiteral("Goto ") + FromAnsi(WebSiteHost()) + QStringLiteral("/products"));
    EXPECT_EQ(Find("lblProductGroup")->toolTip(), QStringLiteral("bla"));
}

TEST_F(DesignerTest, GeneralTabFocusMovesInItsTabOrder)
{
    const char* order[] = {"edProductNumber",
                           "edTitle",
                           "btnTitleFont",
                           "edCopyright",
                           "cmbIcons",
                           "chkRunProgramAfterReboot",
                           "chkRegistrationVelmoProducts",
                           "chkGotoProducts",
                           "chkReadManual",
                           "chklbxManual",
                           "edLocationAcrobatreader",
                           "cmbProductGroup",
                           "edFotoFileName",
                           "edVersion",
                           "edFilenameVXD",
                           "chkDriverUpdate",
                           "chkConvenience"};
    // The focus chain also passes through the inner parts of composite controls; keep the named ones.
    QStringList wanted;
    for (const char* name : order)
        wanted << QString::fromLatin1(name);
    QStringList chain;
    // The focus chain is a ring, so the walk starts at the first named control and ends when it
    // comes round to it again.
    QWidget* widget = Find(order[0]);
    ASSERT_TRUE(widget);
    do {
        // A name is taken once, at its first place in the ring.
        if (wanted.contains(widget->objectName()) && !chain.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != Find(order[0]));
    EXPECT_EQ(chain, wanted);
    // The Windows designer takes its tab order from the core's table: the shown controls come in
    // the same order there.
    QStringList table;
    // Only shown controls that stand directly on the General tab and are named above are taken
    // from the table, in the table's order.
    for (const auto& control : DesignerControls())
        if (std::string(control.Parent) == "tbGeneral" && !control.Hidden && wanted.contains(control.Name))
            table << QString::fromLatin1(control.Name);
    // Dropping the names the table list lacks, such as the hidden cmbProductGroup, leaves the rest
    // in focus order, so the two lists can be compared entry by entry.
    QStringList shown = chain;
    shown.removeIf([&](const QString& name) { return !table.contains(name); });
    EXPECT_EQ(table, shown);
}

TEST_F(DesignerTest, NewProjectShowsTheDefaults)
{
    EXPECT_EQ(Edit("edProductNumber")->text(), QString());
    EXPECT_EQ(Edit("edTitle")->text(), QString());
    EXPECT_EQ(Edit("edCopyright")->text(), QStringLiteral("2026"));
    EXPECT_EQ(Edit("edLocationAcrobatreader")->text(), QStringLiteral("\\ACROBAT\\READER\\ACRORD32.EXE"));
    EXPECT_EQ(Edit("edVersion")->text(), QStringLiteral("1.0"));
    auto* icons = Find<QComboBox>("cmbIcons");
    ASSERT_EQ(icons->count(), static_cast<int>(IconNames.size()));
    // The box must keep the order of IconNames, so that a position in the box stands for the same
    // icon in the list.
    for (int i = 0; i < icons->count(); ++i)
        EXPECT_EQ(icons->itemText(i).toStdString(), IconNames[static_cast<std::size_t>(i)]);
    EXPECT_EQ(icons->currentIndex(), 0);
    auto* groups = Find<QComboBox>("cmbProductGroup");
    EXPECT_EQ(groups->count(), 5);
    EXPECT_EQ(groups->currentIndex(), 0);

    auto* manual = Find<QListWidget>("chklbxManual");
    ASSERT_EQ(manual->count(), 12);
    for (int row = 0; row < manual->count(); ++row) {
        EXPECT_EQ(manual->item(row)->checkState(), Qt::Unchecked);
        // Language codes start at 1 and rows at 0: row 0 shows language 1 and row 11 shows
        // language 12.
        EXPECT_EQ(manual->item(row)->text(), FromAnsi(LanguageName(static_cast<std::uint8_t>(row + 1))));
    }
    EXPECT_TRUE(manual->isEnabled());
    for (const char* ticked :
         {"chkRegistrationVelmoProducts", "chkGotoProducts", "chkReadManual", "chkRunProgramAfterReboot"})
        EXPECT_TRUE(Check(ticked)->isChecked()) << ticked;
    EXPECT_FALSE(Check("chkConvenience")->isChecked());
    EXPECT_FALSE(Check("chkDriverUpdate")->isChecked());
    EXPECT_EQ(Find<QListWidget>("lbxInstallationButtons")->count(), 0);
    EXPECT_FALSE(Find("gbSelectedButton")->isEnabled());
    // Filling the controls with the defaults must not count as an edit by the user.
    EXPECT_FALSE(form->Changed());
    EXPECT_TRUE(form->CurrentFileName().isEmpty());
    // The default title font is the label's working copy.
    EXPECT_EQ(form->TitleFont(), project.TitleFont);
    // family() gives the name that was asked for, not the face that is drawn, so this also holds
    // on a machine without Arial.
    EXPECT_EQ(Find("lblFont")->font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(Find("lblFont")->font().bold());
}

TEST_F(DesignerTest, UnchangedNewProjectClosesWithoutAQuestion)
{
    // No answer is queued, since an unchanged project should ask nothing; a save question would
    // show up in Messages.
    Trigger("acExit");
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(DesignerTest, EveryEditSetsTheChangedFlag)
{
    // Inside this test the name hides the fixture's Edit(), so the controls are fetched with
    // Find().
    struct Edit {
        const char* Name;
        std::function<void(QWidget*)> Change;
    };
    // A line edit signals a change only when its text really differs, so the text must not be
    // equal to the default of a field.
    auto type = [](QWidget* w) { static_cast<QLineEdit*>(w)->setText(QStringLiteral("x")); };
    auto toggle = [](QWidget* w) { static_cast<QCheckBox*>(w)->toggle(); };
    // Setting the index from code does not send activated, which Qt keeps for a choice by the
    // user, so the test sends it itself.
    auto choose = [](QWidget* w) {
        auto* box = static_cast<QComboBox*>(w);
        box->setCurrentIndex(2);
        emit box->activated(2);
    };
    // The rows start unticked, so ticking one is a real change.
    auto tick = [](QWidget* w) { static_cast<QListWidget*>(w)->item(3)->setCheckState(Qt::Checked); };
    const Edit edits[] = {
        {"edProductNumber", type},
        {"edTitle", type},
        {"edCopyright", type},
        {"edLocationAcrobatreader", type},
        {"edFotoFileName", type},
        {"edVersion", type},
        {"edFilenameVXD", type},
        {"cmbProductGroup", choose},
        {"cmbIcons", choose},
        {"chkRegistrationVelmoProducts", toggle},
        {"chkGotoProducts", toggle},
        {"chkReadManual", toggle},
        {"chkRunProgramAfterReboot", toggle},
        {"chkDriverUpdate", toggle},
        {"chkConvenience", toggle},
        {"chklbxManual", tick},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.Name);
        // Starts each edit from the defaults with the flag cleared; otherwise the flag set by the
        // previous edit would hide a control that fails to set it.
        form->NewProject();
        ASSERT_FALSE(form->Changed());
        auto* widget = Find(edit.Name);
        ASSERT_TRUE(widget);
        edit.Change(widget);
        EXPECT_TRUE(form->Changed());
    }
}

TEST_F(DesignerTest, ReadManualEnablesAndGreysTheManualControls)
{
    auto* readManual = Check("chkReadManual");
    auto* manual = Find<QListWidget>("chklbxManual");
    auto* location = Edit("edLocationAcrobatreader");
    // Set before the controls are greyed, to show at the end that turning the option off and on
    // again loses neither the ticks nor the path.
    manual->item(1)->setCheckState(Qt::Checked);
    location->setText(QStringLiteral("\\AR\\AR.EXE"));
    // Taken from the application's palette rather than written as fixed colours, so the test holds
    // under different themes.
    const QColor window = QApplication::palette().color(QPalette::Base);
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);

    readManual->setChecked(false);
    for (const char* name :
         {"lblLanguagesManual", "chklbxManual", "edLocationAcrobatreader", "lblAcrobatReaderLocation"})
        EXPECT_FALSE(Find(name)->isEnabled()) << name;
    // Base is the background of a line edit; while greyed it takes the colour of a button face.
    EXPECT_EQ(location->palette().color(QPalette::Base), buttonFace);

    readManual->setChecked(true);
    for (const char* name :
         {"lblLanguagesManual", "chklbxManual", "edLocationAcrobatreader", "lblAcrobatReaderLocation"})
        EXPECT_TRUE(Find(name)->isEnabled()) << name;
    EXPECT_EQ(location->palette().color(QPalette::Base), window);
    EXPECT_EQ(manual->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(location->text(), QStringLiteral("\\AR\\AR.EXE"));
}

// The real font dialog, answered by the test as the user would.
class FontDialogTest : public DesignerTest {
protected:
    // Queues a handler and then clicks the font button. The handler runs while the click is being
    // handled, so the results can be checked as soon as Answer returns. `edit` plays the user's
    // changes and `result` is how the user ends the dialog.
    void Answer(const std::function<void(TfrmFont&)>& edit, int result)
    {
        // Both values are captured by copy, so the queued handler does not depend on the caller's
        // variables.
        dialogs.DialogHandlers.push_back([edit, result](QDialog& dialog) {
            auto* font = dynamic_cast<TfrmFont*>(&dialog);
            EXPECT_NE(font, nullptr);
            // EXPECT_NE does not leave the handler, so another kind of dialog is rejected here
            // before the null pointer is used. The cast gives both returns the type int, as the
            // lambda needs.
            if (!font)
                return int(QDialog::Rejected);
            // Shown for real, so that checks of visibility inside `edit` have a meaning.
            font->show();
            edit(*font);
            return result;
        });
        Find<QAbstractButton>("btnTitleFont")->click();
    }
};

TEST_F(FontDialogTest, OkWithoutAChangeKeepsTheStoredFontExactly)
{
    // A face this machine does not have, an odd colour and the Baltic character set.
    TFont stored = form->TitleFont();
    stored.Name = "MS Serif Deluxe";
    stored.Color = 0x00123456;
    stored.Charset = 186;
    stored.Underline = true;
    form->SetTitleFont(stored);
    // The second font is built by a lambda that is called on the spot: a plain white Arial, bold,
    // size 26.
    for (const TFont& font : {TFont(stored), [] {
                                  TFont arial;
                                  arial.Name = "Arial";
                                  arial.Size = 26;
                                  arial.Bold = true;
                                  arial.Color = clWhite;
                                  return arial;
                              }()}) {
        form->SetTitleFont(font);
        // Cleared so that the flag seen below comes from OK alone, which sets it even when the
        // font stays the same.
        form->SetChanged(false);
        Answer([](TfrmFont&) {}, QDialog::Accepted);
        EXPECT_TRUE(form->Changed());
        // The whole font is compared: a missing face must be stored under its own name, not under
        // that of the face drawn in its place.
        EXPECT_EQ(form->TitleFont(), font) << font.Name;
    }
}

TEST_F(FontDialogTest, OkStoresWhatTheUserChangedAndKeepsTheRest)
{
    Answer(
        [](TfrmFont& dialog) {
            // Starts from the font the chooser shows, so that size and slant are the only things
            // changed in it.
            QFont font = dialog.FontPicker()->currentFont();
            font.setStyleName(QString()); // the style from the flags below, as choosing "Bold Italic" gives
            font.setPointSize(30);
            font.setItalic(true);
            dialog.FontPicker()->setCurrentFont(font);
            // Looked up by its name, so the test does not depend on the order of the colours.
            dialog.ColorBox()->setCurrentIndex(dialog.ColorBox()->findText(QStringLiteral("Yellow")));
        },
        QDialog::Accepted);
    // The chooser may show a substitute face for Arial. As the user did not choose another face,
    // the stored name must stay and not become that of the substitute.
    EXPECT_EQ(form->TitleFont().Name, "Arial") << "the face was not touched";
    EXPECT_EQ(form->TitleFont().Size, 30);
    EXPECT_TRUE(form->TitleFont().Bold);
    EXPECT_TRUE(form->TitleFont().Italic);
    // The lowest byte is red and the next one green, so full red and full green give yellow as
    // 0x00FFFF.
    EXPECT_EQ(form->TitleFont().Color, 0x00FFFF);
    EXPECT_EQ(form->TitleFont().Charset, 1);

    // This second round starts from the changed Arial. The face is now chosen by the user, so its
    // name has to replace the stored one.
    Answer(
        [](TfrmFont& dialog) {
            QFont font(QStringLiteral("DejaVu Serif"));
            font.setPointSize(12);
            dialog.FontPicker()->setCurrentFont(font);
        },
        QDialog::Accepted);
    EXPECT_EQ(form->TitleFont().Name, "DejaVu Serif");
    EXPECT_EQ(form->TitleFont().Size, 12);
    EXPECT_EQ(Find("lblFont")->font().family(), QStringLiteral("DejaVu Serif"));
    // The chosen font stays in the window until the controls are written to the project.
    form->ControlsToProject();
    EXPECT_EQ(project.TitleFont, form->TitleFont());
}

TEST_F(FontDialogTest, CancelChangesNothing)
{
    const TFont before = form->TitleFont();
    Answer(
        [](TfrmFont& dialog) {
            // Both the face and the colour are touched, so a dialog that passed on either of them
            // before OK would be caught.
            dialog.FontPicker()->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
            dialog.ColorBox()->setCurrentIndex(0);
        },
        QDialog::Rejected);
    EXPECT_FALSE(form->Changed());
    EXPECT_EQ(form->TitleFont(), before);
}

// "Arial" bold 26 shows as the face this machine draws it with, bold, 26, and the dialog says so.
TEST_F(FontDialogTest, TheChooserStartsOnTheFaceThisMachineDrawsInTheStoredStyle)
{
    // QFontInfo tells which face is really used after substitution; where Arial is installed this
    // is Arial itself.
    const QString drawn = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    Answer(
        [&](TfrmFont& dialog) {
            const QFont shown = dialog.FontPicker()->currentFont();
            EXPECT_EQ(shown.family(), drawn);
            EXPECT_TRUE(shown.bold());
            EXPECT_EQ(shown.pointSize(), 26);
            // The test relies on the order of the lists inside the font dialog: the faces come
            // first, then the styles.
            const auto lists = dialog.FontPicker()->findChildren<QListView*>();
            ASSERT_GE(lists.size(), 2);
            EXPECT_EQ(lists[0]->currentIndex().data().toString(), drawn);
            EXPECT_EQ(lists[1]->currentIndex().data().toString(), QStringLiteral("Bold"));
            // The note is needed only when another face stands in, so on a machine with Arial
            // these two checks do not run.
            if (drawn != QStringLiteral("Arial")) {
                EXPECT_TRUE(dialog.StoredFaceNote()->isVisible());
                EXPECT_EQ(dialog.StoredFaceNote()->text(),
                          QStringLiteral("The title's font is Arial, drawn here with ") + drawn + QStringLiteral("."));
            }
        },
        QDialog::Accepted);
    // OK was given without a new choice, so the stored name survives even if another face was
    // shown.
    EXPECT_EQ(form->TitleFont().Name, "Arial");
}

// Enter and Escape in the chooser's lists end the whole dialog, as in every dialog; the chooser
// never vanishes on its own.
TEST_F(FontDialogTest, EnterAndEscapeEndTheWholeDialog)
{
    for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
        // Answer() is not used here, because the key press itself has to end the dialog, and the
        // result is then read from the dialog.
        dialogs.DialogHandlers.push_back([key](QDialog& dialog) {
            // A cast to a reference throws for another kind of dialog, so no null check is needed.
            auto& font = dynamic_cast<TfrmFont&>(dialog);
            font.show();
            QListView* list = font.FontPicker()->findChild<QListView*>();
            // The key goes to a list inside the chooser, the place where the chooser could handle
            // it alone and close only itself.
            list->setFocus();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            // sendEvent delivers the key at once, so the dialog has already reacted when the
            // checks below run.
            QCoreApplication::sendEvent(list, &press);
            EXPECT_FALSE(font.isVisible()) << key;
            // The dialog is closed by now, so isVisible() would be false for the chooser in either
            // case. isVisibleTo shows whether the chooser was hidden on its own.
            EXPECT_TRUE(font.FontPicker()->isVisibleTo(&font)) << key;
            EXPECT_EQ(font.result(), key == Qt::Key_Escape ? QDialog::Rejected : QDialog::Accepted);
            return font.result();
        });
        Find<QAbstractButton>("btnTitleFont")->click();
    }
}

TEST_F(DesignerTest, PreviewShowsThePreviewWindowWithTheProjectOfTheControls)
{
    // A bare dialog takes the place of the installer window; its object name is what the fake's
    // list of run dialogs is checked for.
    QDialog preview;
    preview.setObjectName(QStringLiteral("frmSoftwareInstaller"));
    form->SetPreviewWindow(&preview);
    // Typed but not saved, so the preview can get this title only from the controls.
    Edit("edTitle")->setText(QStringLiteral("Unsaved Title"));
    std::string seenTitle;
    // Captures by reference are fine here, as the handler runs inside the Trigger call below while
    // the locals still exist.
    dialogs.DialogHandlers.push_back([&](QDialog& shown) {
        EXPECT_EQ(&shown, &preview);
        // What the installer window does when it is shown in designer mode.
        form->ControlsToProject();
        seenTitle = project.Title;
        return QDialog::Rejected;
    });
    Trigger("acPreview");
    // Comparing the whole list also shows that no second dialog was run.
    ASSERT_EQ(dialogs.ExecedDialogs, std::vector<QString>{QStringLiteral("frmSoftwareInstaller")});
    EXPECT_EQ(seenTitle, "Unsaved Title");
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(DesignerTest, IconBoxShowsThePictureOfTheChosenIcon)
{
    auto* icons = Find<QComboBox>("cmbIcons");
    auto* picture = Find<QLabel>("imIcon");
    // The catalogue icon is drawn at 32 by 32 and turned into an image, so that pixels are
    // compared and not pixmap objects.
    auto expected = [](const char* name) { return CatalogueIcon(name).pixmap(32, 32).toImage(); };
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    ASSERT_FALSE(picture->pixmap().isNull());
    // A new project has the first icon selected, and its picture must show without any choice by
    // the user.
    EXPECT_EQ(picture->pixmap().toImage(), expected("Velmo_16"));

    icons->setCurrentIndex(4);
    // The picture and the changed flag follow the user's choice, which setCurrentIndex alone does
    // not signal through activated.
    emit icons->activated(4);
    EXPECT_EQ(picture->pixmap().toImage(), expected("Velmo_Cam"));
    EXPECT_TRUE(form->Changed());
    form->ControlsToProject();
    // The project keeps the name of the icon, not its position: row 4 of the box is stored as
    // "Velmo_Cam".
    EXPECT_EQ(project.IconName, "Velmo_Cam");
}

} // namespace velmo
