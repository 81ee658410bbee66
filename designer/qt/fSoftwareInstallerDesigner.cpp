/*
 * Builds the designer's main window and serves as the screen of the core's commands. Menu actions
 * lead to handlers that run inside Guarded and hand the work to `commands`; the commands come back
 * through the functions of Screen() to ask, tell, open dialogs or redraw. The document is shared
 * by the window, the commands, the General tab and the buttons editor, and DrawDocument makes the
 * last two show it again. Showing the window starts a new project, and closing it first asks the
 * commands whether it may.
 */
#include "designer/qt/fSoftwareInstallerDesigner.h"

#include "designer/core/uControlsToProject.h"
#include "designer/core/uDesignerLayout.h"
#include "designer/qt/fFont.h"
#include "designer/qt/fGeneralTab.h"
#include "designer/qt/fInstallationButtons.h"
#include "designer/qt/fOperatingSystems.h"
#include "designer/qt/fSystemColumns.h"
#include "designer/qt/uIconBox.h"
#include "designer/qt/uPlaces.h"
#include "designer/qt/uPrintSummary.h"
#include "gui/uApplication.h"
#include "gui/uDialogs.h"
#include "project/uGlobals.h"
#include "ui_fSoftwareInstallerDesigner.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString Caption = QString::fromUtf8(DesignerCaption);
const QString DataFileFilter = QStringLiteral("Data files (*.dat)");
const QString DataFileSuffix = QStringLiteral("dat");

} // namespace

// Screen() is called before the tab and the editor exist. It may be, because it just stores
// functions that capture `this`; none of them may redraw until the constructor has made both
// objects.
TfrmSoftwareInstallerDesigner::TfrmSoftwareInstallerDesigner(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmSoftwareInstallerDesigner>()), commands(document, Screen())
{
    ui->setupUi(this);
    // Needs the object names that setupUi gives, since the places are looked up by name. A name
    // without a widget is passed over.
    ApplyPlaces(this, DesignerControls());
    setObjectName(QStringLiteral("frmSoftwareInstallerDesigner"));
    // Set after setupUi, which would otherwise put the form's own text back.
    setWindowTitle(Caption);
    // The products page lies on the maker's web site, whose host is configured at build time.
    ui->chkGotoProducts->setText(QString::fromStdString(GotoProductsCaption()));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    FitCaptions(ui->pnClient);
    // Must come before the layout is made, which takes `menuBar` over.
    BuildMenu();

    // The client area keeps its fixed size below the menu bar; the window cannot be resized.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    ui->pnClient->setFixedSize(designerlayout::ClientWidth, designerlayout::ClientHeight);
    layout->addWidget(ui->pnClient);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Both objects work on the same controls, document and commands and are created after setupUi,
    // when those controls exist.
    generalTab = new TGeneralTab(*ui, document, commands, this);
    buttonsEditor = new TInstallationButtonsEditor(*ui, document, commands, this);
    ConnectActions();
}

TfrmSoftwareInstallerDesigner::~TfrmSoftwareInstallerDesigner() = default;

void TfrmSoftwareInstallerDesigner::BuildMenu()
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MainMenu1"));
    // The menu entries are the actions themselves; the separators carry the entries' names.
    auto* mnuFile = menuBar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFile->addAction(ui->acNew);
    mnuFile->addAction(ui->acOpen);
    mnuFile->addAction(ui->acSave);
    mnuFile->addAction(ui->acSaveAs);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSeperator1"));
    mnuFile->addAction(ui->acPrint);
    AddExportSummaryPdf(*mnuFile);
    AddPublishDisc(*mnuFile);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSeperator2"));
    mnuFile->addAction(ui->acExit);
    auto* mnuPreview = menuBar->addMenu(QStringLiteral("&Preview"));
    mnuPreview->setObjectName(QStringLiteral("mnuPreview"));
    mnuPreview->addAction(ui->acPreview);
    // The shortcuts work while the window is active, whether a menu is open or not.
    addActions({ui->acNew, ui->acOpen, ui->acSave, ui->acSaveAs, ui->acPrint, ui->acExit, ui->acPreview});
}

void TfrmSoftwareInstallerDesigner::ConnectActions()
{
    // Every bound handler runs inside Guarded, so a new action belongs here too rather than in a
    // plain connect. The handler is a member pointer, called on this window.
    auto bind = [this](QAction* action, void (TfrmSoftwareInstallerDesigner::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    };
    bind(ui->acNew, &TfrmSoftwareInstallerDesigner::acNewExecute);
    bind(ui->acOpen, &TfrmSoftwareInstallerDesigner::acOpenExecute);
    bind(ui->acSave, &TfrmSoftwareInstallerDesigner::acSaveExecute);
    bind(ui->acSaveAs, &TfrmSoftwareInstallerDesigner::acSaveAsExecute);
    bind(ui->acPrint, &TfrmSoftwareInstallerDesigner::acPrintExecute);
    bind(ui->acExit, &TfrmSoftwareInstallerDesigner::acExitExecute);
    bind(ui->acPreview, &TfrmSoftwareInstallerDesigner::acPreviewExecute);
}

// --- Window events ---------------------------------------------------------------------------

void TfrmSoftwareInstallerDesigner::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored from the task bar is not shown anew.
    if (!event->spontaneous())
        Guarded([this] { FormShow(); });
}

// Runs each time the window is shown by the program. The old buttons go first, the General page
// comes to the front, and NewProject then starts from an empty button list.
void TfrmSoftwareInstallerDesigner::FormShow()
{
    document.Buttons.clear();
    ui->PageControl1->setCurrentWidget(ui->tbGeneral);
    // A null picture leaves the application's icon as it was.
    QIcon first = IconBoxPicture(0);
    if (!first.isNull())
        QApplication::setWindowIcon(first);
    commands.NewProject();
}

void TfrmSoftwareInstallerDesigner::closeEvent(QCloseEvent* event)
{
    // False until CanClose has answered, so the window closes on a clear yes and on nothing less.
    bool canClose = false;
    Guarded([&] { canClose = commands.CanClose(); });
    if (!canClose) {
        event->ignore();
        return;
    }
    // Reached when closing is agreed; a refused close keeps the buttons, as the user goes on
    // editing them.
    document.Buttons.clear();
    QDialog::closeEvent(event);
}

void TfrmSoftwareInstallerDesigner::keyPressEvent(QKeyEvent* event)
{
    // A main window does not close on Escape; only its dialogs take it as Cancel.
    if (IsPlainEscape(*event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmSoftwareInstallerDesigner::acExitExecute()
{
    // close() goes through closeEvent, so Exit asks about unsaved changes just as the close button
    // does.
    close();
}

// The document is changed first, because ShowTitleFont draws from it.
void TfrmSoftwareInstallerDesigner::SetTitleFont(const TFont& font)
{
    document.TitleFont = font;
    generalTab->ShowTitleFont();
}

void TfrmSoftwareInstallerDesigner::ControlsToProject()
{
    commands.DocumentToProject();
}

// The leading :: picks the free function; without it the member would hide that name. The project
// is copied into the document, and the controls are then drawn from the document alone.
void TfrmSoftwareInstallerDesigner::ProjectToControls()
{
    ::ProjectToControls(commands.Project(), document);
    DrawDocument();
}

// --- The core's screen -----------------------------------------------------------------------

TDesignerScreen TfrmSoftwareInstallerDesigner::Screen()
{
    TDesignerScreen screen;
    screen.AskSaveChanges = [this](const std::string& text) {
        switch (Dialogs().Message(this, Caption, QString::fromStdString(text), QMessageBox::NoIcon,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
        case QMessageBox::Yes: return TSaveAnswer::Yes;
        case QMessageBox::No: return TSaveAnswer::No;
        // Anything but Yes or No counts as Cancel, so a box closed without an answer neither saves
        // nor drops the changes.
        default: return TSaveAnswer::Cancel;
        }
    };
    screen.Tell = [this](const std::string& text) {
        Dialogs().Message(this, Caption, QString::fromStdString(text), QMessageBox::NoIcon, QMessageBox::Ok,
                          QMessageBox::Ok);
    };
    screen.AskOpenFileName = [this] {
        return QDir::toNativeSeparators(Dialogs().OpenFileName(this, QString(), DataFileFilter)).toStdString();
    };
    screen.AskSaveFileName = [this](const std::string& proposed) {
        return Dialogs()
            .SaveFileName(this, QString(), DataFileFilter, QString::fromStdString(proposed), DataFileSuffix)
            .toStdString();
    };
    screen.RedrawDocument = [this] { DrawDocument(); };
    // `chosen` is written on OK alone; after a cancel it keeps what the caller put there, and the
    // answer is false.
    screen.AskFont = [this](const TFont& font, TFont& chosen) {
        TfrmFont dialog(this);
        dialog.SetFont(font);
        if (Dialogs().Exec(dialog) != QDialog::Accepted)
            return false;
        chosen = dialog.Chosen();
        return true;
    };
    // The form is edited in place and changes on OK only. The same holds for the system columns
    // below.
    screen.AskStartCommands = [this](TStartCommandsForm& form) { return TfrmOperatingSystems::Edit(form, this); };
    screen.AskSystemColumns = [this](TSystemColumnsForm& form) { return TfrmSystemColumns::Edit(form, this); };
    screen.ShowPreview = [this] {
        // Without a preview window the command does nothing.
        if (previewWindow)
            Dialogs().Exec(*previewWindow);
    };
    screen.PrintSummaryPages = [this](const TProjectSettings& project, const TSummaryChecks& checks) {
        PrintSummary(this, project, checks);
    };
    // The way back from commands.Publish: the core prepares the project, programs and folder, and
    // the window shows them.
    screen.ShowPublishDialog = [this](const TProjectSettings& project, const TPublishPrograms& programs,
                                      const std::string& folder) { RunPublishDialog(project, programs, folder); };
    return screen;
}

// Both parts read the document, so it must be complete before this is called.
void TfrmSoftwareInstallerDesigner::DrawDocument()
{
    generalTab->ShowDocument();
    buttonsEditor->ShowDocument();
}
