/*
 * Builds the designer's main window around one document and one command object, and lends the
 * commands a set of callbacks through which they ask questions, run dialogs and have the document
 * redrawn. A menu choice travels from its action through Guarded to Run, and from there to a
 * command or to a handler of the window itself. Redrawing ends in DrawDocument, which has the two
 * tab objects copy the document into the controls. Showing the window starts a new project, and
 * closing it first asks the commands for leave.
 */
#include "designer/qt/DesignerWindow.h"

#include "designer/core/ControlsToProject.h"
#include "designer/core/DesignerLayout.h"
#include "designer/core/DesignerMenu.h"
#include "designer/qt/DesignerControls.h"
#include "designer/qt/FontDialog.h"
#include "designer/qt/GeneralTab.h"
#include "designer/qt/IconBox.h"
#include "designer/qt/InstallationButtonsTab.h"
#include "designer/qt/PrintSummary.h"
#include "designer/qt/StartCommandsDialog.h"
#include "designer/qt/SystemColumnsDialog.h"
#include "gui/Application.h"
#include "gui/Dialogs.h"
#include "project/Globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velmo {

namespace {

const QString Caption = QString::fromUtf8(DesignerCaption);
const QString DataFileFilter = QStringLiteral("Data files (*.dat)");
// Written without the dot, and passed only to the save dialog; the open dialog gets the filter
// alone.
const QString DataFileSuffix = QStringLiteral("dat");

} // namespace

// Members are initialised in the order the class declares them, so document exists before commands
// is built on it. Screen() runs at that moment too, while the tab pointers and the menu bar are
// still unset.
TfrmSoftwareInstallerDesigner::TfrmSoftwareInstallerDesigner(QWidget* parent)
    : QDialog(parent), commands(document, Screen())
{
    setObjectName(QStringLiteral("frmSoftwareInstallerDesigner"));
    setWindowTitle(Caption);
    SetFormFace(this);
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("pnClient"));
    controls = std::make_unique<TDesignerControls>(client);
    // The products page lies on the maker's web site, whose host is configured at build time.
    controls->chkGotoProducts->setText(QString::fromStdString(GotoProductsCaption()));
    // Replaces the whole set of flags. CustomizeWindowHint switches off the default title bar
    // buttons, so just those listed here appear and there is none for maximising.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    FitCaptions(controls->pnClient);
    // Creates menuBar, which the layout below takes over, so it has to run before setMenuBar.
    BuildMenu();

    // The client area keeps its fixed size below the menu bar; the window cannot be resized.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    controls->pnClient->setFixedSize(designerlayout::ClientWidth, designerlayout::ClientHeight);
    layout->addWidget(controls->pnClient);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Both objects are children of the window, which frees them. They come after the controls
    // because their constructors connect to them, and before the first redraw because DrawDocument
    // uses both pointers unchecked.
    generalTab = new TGeneralTab(*controls, document, commands, this);
    buttonsEditor = new TInstallationButtonsEditor(*controls, document, commands, this);
}

// Defined here because unique_ptr needs the complete TDesignerControls to delete it, and the
// header only declares that type.
TfrmSoftwareInstallerDesigner::~TfrmSoftwareInstallerDesigner() = default;

void TfrmSoftwareInstallerDesigner::BuildMenu()
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MainMenu1"));
    for (const TMenu& entries : DesignerMenus()) {
        auto* menu = menuBar->addMenu(QString::fromUtf8(entries.Caption));
        menu->setObjectName(QString::fromUtf8(entries.Name));
        // Starts again at zero for each menu and is raised before use, so a menu with two
        // separators asks for the names numbered 1 and 2.
        int separators = 0;
        for (const TMenuEntry& entry : entries.Entries) {
            // The separators carry names of their own, as the entries do.
            if (entry.SeparatorBefore)
                menu->addSeparator()->setObjectName(QString::fromStdString(SeparatorName(entries, ++separators)));
            auto* action = new QAction(QString::fromUtf8(entry.Caption), this);
            action->setObjectName(QString::fromUtf8(entry.Name));
            action->setShortcut(QKeySequence(QString::fromUtf8(entry.Shortcut)));
            menu->addAction(action);
            // The shortcuts work while the window is active, whether a menu is open or not.
            addAction(action);
            // The handler keeps its own copy of the command, since entry is a reference that ends
            // with the loop.
            const TMenuCommand command = entry.Command;
            connect(action, &QAction::triggered, this, [this, command] { Guarded([this, command] { Run(command); }); });
        }
    }
}

// There is no default branch: a value without a case does nothing, and a compiler that checks enum
// switches can report a new command that was not added here.
void TfrmSoftwareInstallerDesigner::Run(TMenuCommand command)
{
    switch (command) {
    case TMenuCommand::New: commands.New(); break;
    case TMenuCommand::Open: commands.Open(); break;
    case TMenuCommand::Save: commands.Save(); break;
    case TMenuCommand::SaveAs: commands.SaveAs(); break;
    case TMenuCommand::Print: commands.Print(); break;
    case TMenuCommand::ExportSummaryPdf: acExportSummaryPdfExecute(); break;
    case TMenuCommand::Publish: acPublishDiscExecute(); break;
    case TMenuCommand::Exit: acExitExecute(); break;
    case TMenuCommand::Preview: commands.Preview(); break;
    }
}

// --- Window events ---------------------------------------------------------------------------

void TfrmSoftwareInstallerDesigner::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored from the task bar is not shown anew.
    if (!event->spontaneous())
        Guarded([this] { FormShow(); });
}

// Runs at each show the program itself causes, so hiding the window and showing it again also
// starts a new project.
void TfrmSoftwareInstallerDesigner::FormShow()
{
    document.Buttons.clear();
    controls->PageControl1->setCurrentWidget(controls->tbGeneral);
    // The first icon of the catalogue becomes the icon of the whole application; if it has no
    // picture, the present one stays.
    QIcon first = IconBoxPicture(0);
    if (!first.isNull())
        QApplication::setWindowIcon(first);
    commands.NewProject();
}

void TfrmSoftwareInstallerDesigner::closeEvent(QCloseEvent* event)
{
    // Starts as false, so the window closes only when CanClose has run and returned true.
    bool canClose = false;
    Guarded([&] { canClose = commands.CanClose(); });
    if (!canClose) {
        event->ignore();
        return;
    }
    // Reached only when closing is allowed; after a refusal the buttons are still there to be
    // edited.
    document.Buttons.clear();
    QDialog::closeEvent(event);
}

void TfrmSoftwareInstallerDesigner::keyPressEvent(QKeyEvent* event)
{
    // A main window does not close on Escape; only its dialogs take it as Cancel.
    if (IsPlainEscape(*event)) {
        // Returning before the base class matters, because QDialog answers Escape with reject().
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmSoftwareInstallerDesigner::acExitExecute()
{
    // Goes through closeEvent, so Exit asks the same question as the close button in the title
    // bar.
    close();
}

// Replaces the working copy and redraws its label, but leaves document.Changed alone; a caller
// that means this as an edit sets the flag itself.
void TfrmSoftwareInstallerDesigner::SetTitleFont(const TFont& font)
{
    document.TitleFont = font;
    generalTab->ShowTitleFont();
}

void TfrmSoftwareInstallerDesigner::ControlsToProject()
{
    commands.DocumentToProject();
}

void TfrmSoftwareInstallerDesigner::ProjectToControls()
{
    // The qualified name reaches the free function, which the member of the same name would
    // otherwise hide. The controls follow only with the redraw after it.
    velmo::ProjectToControls(commands.Project(), document);
    DrawDocument();
}

// --- The core's screen -----------------------------------------------------------------------

TDesignerScreen TfrmSoftwareInstallerDesigner::Screen()
{
    // The callbacks capture nothing but the window and read its members when they are called. That
    // is why this can run in the constructor's initialiser list, before those members are set.
    TDesignerScreen screen;
    screen.AskSaveChanges = [this](const std::string& text) {
        switch (Dialogs().Message(this, Caption, QString::fromStdString(text), QMessageBox::NoIcon,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
        case QMessageBox::Yes: return TSaveAnswer::Yes;
        case QMessageBox::No: return TSaveAnswer::No;
        // Whatever is neither Yes nor No counts as Cancel, so dismissing the question does not
        // discard changes.
        default: return TSaveAnswer::Cancel;
        }
    };
    screen.Tell = [this](const std::string& text) {
        Dialogs().Message(this, Caption, QString::fromStdString(text), QMessageBox::NoIcon, QMessageBox::Ok,
                          QMessageBox::Ok);
    };
    screen.AskOpenFileName = [this] {
        // On Windows "C:/work/a.dat" becomes "C:\work\a.dat"; on other systems the name stays as
        // it is.
        return QDir::toNativeSeparators(Dialogs().OpenFileName(this, QString(), DataFileFilter)).toStdString();
    };
    screen.AskSaveFileName = [this](const std::string& proposed) {
        return Dialogs()
            .SaveFileName(this, QString(), DataFileFilter, QString::fromStdString(proposed), DataFileSuffix)
            .toStdString();
    };
    screen.RedrawDocument = [this] { DrawDocument(); };
    screen.AskFont = [this](const TFont& font, TFont& chosen) {
        TfrmFont dialog(this);
        dialog.SetFont(font);
        if (Dialogs().Exec(dialog) != QDialog::Accepted)
            return false;
        // Written only after the dialog was accepted; on a false result the caller's font is
        // untouched.
        chosen = dialog.Chosen();
        return true;
    };
    screen.AskStartCommands = [this](TStartCommandsForm& form) { return TfrmOperatingSystems::Edit(form, this); };
    screen.AskSystemColumns = [this](TSystemColumnsForm& form) { return TfrmSystemColumns::Edit(form, this); };
    // Does nothing until SetPreviewWindow has supplied a window. The pointer is read at each call,
    // so it may be set long after construction.
    screen.ShowPreview = [this] {
        if (previewWindow)
            Dialogs().Exec(*previewWindow);
    };
    screen.PrintSummaryPages = [this](const TProjectSettings& project, const TSummaryChecks& checks) {
        PrintSummary(this, project, checks);
    };
    // RunPublishDialog dereferences system, so SetProject must have been called before a disc is
    // published.
    screen.ShowPublishDialog = [this](const TProjectSettings& project, const TPublishPrograms& programs,
                                      const std::string& folder) { RunPublishDialog(project, programs, folder); };
    return screen;
}

// Each ShowDocument puts the Changed flag back as it found it, so a redraw does not count as an
// edit.
void TfrmSoftwareInstallerDesigner::DrawDocument()
{
    generalTab->ShowDocument();
    buttonsEditor->ShowDocument();
}

} // namespace velmo
