/*
 * Runs the designer's window: it builds the menu and the fixed layout and carries out New, Open,
 * Save, Preview, Exit and closing. Data moves between the data file, the project settings and the
 * controls with their document. Opening reads the file into the settings and then fills the
 * controls; saving collects the controls into the settings and then writes them. New, Open and
 * closing first pass ConfirmSave, which asks only while document.Changed is set, so that flag is
 * cleared after the controls have been filled.
 */
#include "designer/fSoftwareInstallerDesigner.h"

#include "designer/fGeneralTab.h"
#include "designer/fInstallationButtons.h"
#include "designer/uControlsToProject.h"
#include "designer/uIconBox.h"
#include "designer/uSaveFile.h"
#include "gui/uApplication.h"
#include "gui/uCodePage.h"
#include "gui/uDialogs.h"
#include "project/uErrors.h"
#include "project/uGlobals.h"
#include "project/uLanguages.h"
#include "project/uProjectBackup.h"
#include "project/uProjectDefaults.h"
#include "project/uProjectFile.h"
#include "project/uStreams.h"
#include "project/uWebSite.h"
#include "ui_fSoftwareInstallerDesigner.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Set at the end of the constructor and cleared by the destructor; the free functions below reach
// the window through it without owning it.
TfrmSoftwareInstallerDesigner* instance = nullptr;

const QString Caption = QStringLiteral("Velmo Software Installer Designer");
const QString DataFileFilter = QStringLiteral("Data files (*.dat)");
const QString DataFileSuffix = QStringLiteral("dat");

// The full path as the user knows it.
QString FullPath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

TfrmSoftwareInstallerDesigner* frmSoftwareInstallerDesigner()
{
    return instance;
}

// Passes on to the member of the same name, which in turn calls the overload that takes the
// controls and the document.
void ControlsToProject()
{
    if (auto* form = frmSoftwareInstallerDesigner())
        form->ControlsToProject();
}

void ProjectToControls()
{
    if (auto* form = frmSoftwareInstallerDesigner())
        form->ProjectToControls();
}

TfrmSoftwareInstallerDesigner::TfrmSoftwareInstallerDesigner(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmSoftwareInstallerDesigner>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmSoftwareInstallerDesigner"));
    setWindowTitle(Caption);
    // The products page lies on the maker's web site, whose host is configured at build time.
    ui->chkGotoProducts->setText(QStringLiteral("Goto ") + FromAnsi(WebSiteHost()) + QStringLiteral("/products"));
    // CustomizeWindowHint drops the default title bar hints, so the window gets just the ones
    // listed; maximizing is not among them.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    FitCaptions(ui->pnClient);
    BuildMenu();

    // The client area keeps its fixed size below the menu bar; the window cannot be resized.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    ui->pnClient->setFixedSize(658, 337);
    layout->addWidget(ui->pnClient);
    // The window takes its size from the layout: 658 wide, and 337 plus the height of the menu bar
    // high.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Both helpers are handed the controls, so setupUi must have run before they are made.
    generalTab = new TGeneralTab(*ui, document, this);
    buttonsEditor = new TInstallationButtonsEditor(*ui, document, this);
    ConnectActions();
    // Set last, so that the free functions never reach a half-built window.
    instance = this;
}

TfrmSoftwareInstallerDesigner::~TfrmSoftwareInstallerDesigner()
{
    // If a second window was made in the meantime, instance points to that one and must outlast
    // the first.
    if (instance == this)
        instance = nullptr;
}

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
    // This call and the next make and connect their own actions, so ConnectActions has no line for
    // them. Their place here decides the place of the entries in the menu.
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
    // The inner lambdas copy the handler pointer, because bind's parameters are gone by the time
    // an action fires.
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

// Runs whenever the program shows the window, not just the first time: hiding and showing it again
// starts a new project without asking about changes.
void TfrmSoftwareInstallerDesigner::FormShow()
{
    document.Buttons.clear();
    ui->PageControl1->setCurrentWidget(ui->tbGeneral);
    QIcon first = IconBoxPicture(0);
    if (!first.isNull())
        QApplication::setWindowIcon(first);
    NewProject();
}

void TfrmSoftwareInstallerDesigner::closeEvent(QCloseEvent* event)
{
    // Starts as false, so that a query that ends before it has an answer, as when saving throws
    // inside Guarded, does not let the window close.
    bool canClose = false;
    Guarded([&] { FormCloseQuery(canClose); });
    if (!canClose) {
        event->ignore();
        return;
    }
    FormClose();
    QDialog::closeEvent(event);
}

void TfrmSoftwareInstallerDesigner::keyPressEvent(QKeyEvent* event)
{
    // A main window does not close on Escape; only its dialogs take it as Cancel.
    if (IsPlainEscape(*event)) {
        // Accepted here and not passed on, because QDialog would turn Escape into reject().
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmSoftwareInstallerDesigner::FormClose()
{
    document.Buttons.clear();
}

void TfrmSoftwareInstallerDesigner::FormCloseQuery(bool& canClose)
{
    canClose = ConfirmSave();
}

// Yes gives the result of SaveProject, so cancelling the file name dialog stops the calling
// command just as Cancel does. No lets the command go on and leaves the changed flag set; the
// command itself replaces or drops the changes. A failed write throws past the caller, which
// therefore does not go on either.
bool TfrmSoftwareInstallerDesigner::ConfirmSave()
{
    if (!document.Changed)
        return true;
    auto answer = Dialogs().Message(this, Caption, SavePromptText(), QMessageBox::NoIcon,
                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    switch (answer) {
    case QMessageBox::Yes: return SaveProject(false);
    case QMessageBox::No: return true;
    default: return false;
    }
}

// --- Actions ---------------------------------------------------------------------------------

void TfrmSoftwareInstallerDesigner::acNewExecute()
{
    if (ConfirmSave())
        NewProject();
}

void TfrmSoftwareInstallerDesigner::acOpenExecute()
{
    if (ConfirmSave())
        OpenProject();
}

void TfrmSoftwareInstallerDesigner::acSaveExecute()
{
    SaveProject(false);
}

void TfrmSoftwareInstallerDesigner::acSaveAsExecute()
{
    SaveProject(true);
}

// Goes through closeEvent, so Exit asks about unsaved changes like the window's close button.
void TfrmSoftwareInstallerDesigner::acExitExecute()
{
    close();
}

// Does nothing until SetPreviewWindow has been given a window, which must then live as long as it
// can be previewed.
void TfrmSoftwareInstallerDesigner::acPreviewExecute()
{
    if (previewWindow)
        Dialogs().Exec(*previewWindow);
}

// --- File commands ---------------------------------------------------------------------------

QString TfrmSoftwareInstallerDesigner::SavePromptText() const
{
    if (document.CurrentFileName.isEmpty())
        return QStringLiteral("Do you want to save the changes?");
    return QStringLiteral("Do you want to save the changes to the file ") + document.CurrentFileName +
           QStringLiteral(" ?");
}

void TfrmSoftwareInstallerDesigner::NewProject()
{
    ui->cmbIcons->clear();
    // Row i holds icon i of the icon box; turning a chosen row into its picture relies on this
    // order.
    for (int i = 0; i < IconBoxCount(); ++i)
        ui->cmbIcons->addItem(IconBoxName(i));
    SetProjectDefaults();
    ProjectToControls();
    // These three ticks are set in the controls alone, after ProjectToControls; the project
    // settings get them with the next ControlsToProject.
    ui->chkRegistrationVelmoProducts->setChecked(true);
    ui->chkGotoProducts->setChecked(true);
    ui->chkReadManual->setChecked(true);
    // Cleared after the controls are filled, since setting them by program can raise the flag as
    // well.
    document.Changed = false;
    document.CurrentFileName.clear();
}

// Also returns true when the file could not be read: the user did choose one, and has been told of
// the failure. Only a cancelled dialog gives false.
bool TfrmSoftwareInstallerDesigner::OpenProject()
{
    QString chosen = Dialogs().OpenFileName(this, QString(), DataFileFilter);
    if (chosen.isEmpty())
        return false;
    const QString path = FullPath(chosen);
    // A file that cannot be opened, read or shown leaves the project that was open before as it
    // was: its settings, its controls, its file name and its changed flag. Half-read settings are
    // never kept, so nothing of them can be saved under any name.
    TProjectBackup previous(Project());
    try {
        TFileStream stream(QFile::encodeName(chosen).toStdString(), TFileStream::Mode::Read);
        ReadProject(stream);
        ProjectToControls();
    } catch (const EVelmoError&) {
        previous.Restore();
        Dialogs().Message(this, Caption, QStringLiteral("Error reading file ") + path, QMessageBox::NoIcon,
                          QMessageBox::Ok, QMessageBox::Ok);
        return true;
    }
    document.Changed = false;
    document.CurrentFileName = path;
    return true;
}

bool TfrmSoftwareInstallerDesigner::SaveProject(bool askForName)
{
    QString target;
    if (askForName || document.CurrentFileName.isEmpty()) {
        target = Dialogs().SaveFileName(this, QString(), DataFileFilter, document.CurrentFileName, DataFileSuffix);
        if (target.isEmpty())
            return false;
    } else {
        target = document.CurrentFileName;
    }
    // Everything that can fail before the file is touched happens first: filling the settings
    // (a product group missing from its list fails here) and encoding them.
    ControlsToProject();
    // The settings are encoded in memory first, so an error in WriteProject leaves the file on
    // disk alone. The settings themselves have by then been filled from the controls, and stay so
    // even if the write fails.
    TMemoryStream bytes;
    WriteProject(bytes);
    SaveBytesToFile(target, bytes.Bytes());
    document.Changed = false;
    // Kept as a full path, so that a later Save reaches the same file even if the current
    // directory has changed.
    document.CurrentFileName = FullPath(target);
    return true;
}

void TfrmSoftwareInstallerDesigner::SetTitleFont(const TFont& font)
{
    generalTab->SetTitleFont(font);
}

// The :: is needed here and below: inside the class the plain name finds the member, which takes
// no arguments.
void TfrmSoftwareInstallerDesigner::ControlsToProject()
{
    ::ControlsToProject(*ui, document);
}

void TfrmSoftwareInstallerDesigner::ProjectToControls()
{
    ::ProjectToControls(*ui, document, *generalTab, *buttonsEditor);
}
