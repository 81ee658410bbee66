/*
 * Builds the publishing form, turns its boxes into a TPublishForm and has the core plan, check and
 * carry out the work. In Publish, PlanPublish may refuse and a question may stop it; then Run
 * hands the request to a worker and waits in a nested event loop, so the dialog keeps painting and
 * can be cancelled. The `running` flag ties this together: SetRunning turns it on before Run and
 * off after, reject reads it to choose between cancelling and closing, and ShowProgress drops
 * reports that come too late.
 */
#include "designer/qt/PublishDiscDialog.h"

#include "designer/core/PublishForm.h"
#include "disc/Publish.h"
#include "gui/Application.h"
#include "gui/Dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <optional>
#include <system_error>
#include <utility>

namespace velmo {

namespace {

const QString Caption = QStringLiteral("Publish Disc");

// Cleaning turns native separators into "/" and resolves "..", so "a/../disc/" becomes "disc"; the
// result is in the encoding the system uses for file names, not necessarily UTF-8.
std::string LocalPath(const QString& path)
{
    return QFile::encodeName(QDir::cleanPath(path)).toStdString();
}

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

// The settings and the platform are kept by reference and must outlive the dialog; the programs
// are its own. The controls come first because RefreshFindings reads the folder box and fills the
// findings box.
TfrmPublishDisc::TfrmPublishDisc(QWidget* parent, const TProjectSettings& published, TPublishPrograms laidDown,
                                 const QString& folder, platform::IPlatform& platform)
    : QDialog(parent), project(published), programs(std::move(laidDown)), system(platform)
{
    setObjectName(QStringLiteral("frmPublishDisc"));
    setWindowTitle(Caption);
    BuildControls(folder);
    RefreshFindings();
}

TfrmPublishDisc::~TfrmPublishDisc() = default;

// Everything the user fills in is a child of `inputs`, so SetRunning can lock it in one call. The
// findings, the progress and Cancel sit outside it and stay usable while publishing runs.
void TfrmPublishDisc::BuildControls(const QString& folder)
{
    const TPublishCaptions& captions = PublishCaptions();
    inputs = new QWidget(this);
    auto* grid = new QGridLayout(inputs);
    grid->setContentsMargins(0, 0, 0, 0);
    // `edit` is a reference to the member pointer, so each call also fills in the dialog's own
    // field. A null `browse` leaves the third column empty.
    auto addRow = [&](int row, const QString& caption, QLineEdit*& edit, const QString& name, QPushButton* browse) {
        auto* label = new QLabel(caption, inputs);
        edit = new QLineEdit(inputs);
        edit->setObjectName(name);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        if (browse)
            grid->addWidget(browse, row, 2);
    };
    auto* browseFolder = new QPushButton(Text(captions.BrowseFolder), inputs);
    browseFolder->setObjectName(QStringLiteral("btnBrowseFolder"));
    addRow(0, Text(captions.Folder), edtDiscFolder, QStringLiteral("edtDiscFolder"), browseFolder);
    edtDiscFolder->setText(folder);
    edtDiscFolder->setMinimumWidth(360);

    chkImage = new QCheckBox(Text(captions.Image), inputs);
    chkImage->setObjectName(QStringLiteral("chkImage"));
    grid->addWidget(chkImage, 1, 0, 1, 3);
    auto* browseImage = new QPushButton(Text(captions.BrowseImage), inputs);
    browseImage->setObjectName(QStringLiteral("btnBrowseImage"));
    addRow(2, Text(captions.ImageFile), edtImageFile, QStringLiteral("edtImageFile"), browseImage);
    // Remembered beside the box so that FolderChanged can tell a proposal left as it was from a
    // name the user typed.
    proposedImage = Text(ProposedImage(folder.toStdString()));
    edtImageFile->setText(proposedImage);
    addRow(3, Text(captions.Label), edtLabel, QStringLiteral("edtLabel"), nullptr);
    edtLabel->setPlaceholderText(QString::fromStdString(DefaultVolumeLabel(project)));
    edtLabel->setMaxLength(static_cast<int>(VolumeLabelLength));
    // The same disc as one Windows program that unpacks and shows it, for a download.
    chkDownload = new QCheckBox(Text(captions.Download), inputs);
    chkDownload->setObjectName(QStringLiteral("chkDownload"));
    grid->addWidget(chkDownload, 4, 0, 1, 3);
    auto* browseDownload = new QPushButton(Text(captions.BrowseDownload), inputs);
    browseDownload->setObjectName(QStringLiteral("btnBrowseDownload"));
    addRow(5, Text(captions.DownloadFile), edtDownloadFile, QStringLiteral("edtDownloadFile"), browseDownload);
    proposedDownload = Text(ProposedDownload(folder.toStdString()));
    edtDownloadFile->setText(proposedDownload);
    // Setup.exe signed with the maker's certificate; its password is used once and never kept.
    auto* browseCertificate = new QPushButton(Text(captions.BrowseCertificate), inputs);
    browseCertificate->setObjectName(QStringLiteral("btnBrowseCertificate"));
    addRow(6, Text(captions.Certificate), edtCertificate, QStringLiteral("edtCertificate"), browseCertificate);
    edtCertificate->setPlaceholderText(Text(PublishFiles().CertificateHint));
    addRow(7, Text(captions.Password), edtPassword, QStringLiteral("edtPassword"), nullptr);
    edtPassword->setEchoMode(QLineEdit::Password);
    // Or with the maker's own signing tool; the command is kept in the user's settings.
    addRow(8, Text(captions.SignCommand), edtSignCommand, QStringLiteral("edtSignCommand"), nullptr);
    edtSignCommand->setPlaceholderText(Text(PublishFiles().SignCommandHint));
    edtSignCommand->setText(Text(StoredSignCommand(system)));
    connect(browseCertificate, &QPushButton::clicked, this, [this] {
        const TFileKind& kind = PublishFiles().Certificate;
        const QString file = Dialogs().OpenFileName(this, Text(kind.Title), Text(kind.Description()));
        if (!file.isEmpty())
            edtCertificate->setText(QDir::toNativeSeparators(file));
    });

    memFindings = new QPlainTextEdit(this);
    memFindings->setObjectName(QStringLiteral("memFindings"));
    memFindings->setReadOnly(true);
    memFindings->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memFindings->setMinimumHeight(140);
    auto* findingsLabel = new QLabel(Text(captions.Findings), this);
    findingsLabel->setBuddy(memFindings);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    pbImage = new QProgressBar(this);
    pbImage->setObjectName(QStringLiteral("pbImage"));
    pbImage->setRange(0, 1000);
    pbImage->setTextVisible(false);
    pbImage->hide();

    btnPublish = new QPushButton(Text(captions.Publish), this);
    btnPublish->setObjectName(QStringLiteral("btnPublish"));
    btnPublish->setDefault(true);
    btnCancel = new QPushButton(Text(captions.Cancel), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblStatus, 1);
    buttons->addWidget(btnPublish);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(inputs);
    layout->addWidget(findingsLabel);
    layout->addWidget(memFindings, 1);
    layout->addWidget(pbImage);
    layout->addLayout(buttons);

    connect(browseFolder, &QPushButton::clicked, this, [this] { Guarded([this] { BrowseFolder(); }); });
    connect(browseImage, &QPushButton::clicked, this, [this] { Guarded([this] { BrowseImage(); }); });
    // editingFinished comes with Enter or when the box loses focus, so the folder is not checked
    // again at each keystroke.
    connect(edtDiscFolder, &QLineEdit::editingFinished, this, [this] { Guarded([this] { FolderChanged(); }); });
    connect(chkImage, &QCheckBox::toggled, this, [this] { ShowImageChoice(); });
    connect(browseDownload, &QPushButton::clicked, this, [this] { Guarded([this] { BrowseDownload(); }); });
    connect(chkDownload, &QCheckBox::toggled, this, [this] { ShowImageChoice(); });
    connect(btnPublish, &QPushButton::clicked, this, [this] { Guarded([this] { Publish(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &TfrmPublishDisc::reject);
    ShowImageChoice();
    edtDiscFolder->setFocus();
}

// Sets the state for both check boxes, whichever was toggled. The browse buttons are found by the
// object names given in BuildControls; a name changed in only one of the two places would make
// findChild return null, which is then dereferenced.
void TfrmPublishDisc::ShowImageChoice()
{
    const bool image = chkImage->isChecked();
    for (QWidget* part : {static_cast<QWidget*>(edtImageFile), static_cast<QWidget*>(edtLabel),
                          inputs->findChild<QWidget*>(QStringLiteral("btnBrowseImage"))})
        part->setEnabled(image);
    const bool download = chkDownload->isChecked();
    for (QWidget* part :
         {static_cast<QWidget*>(edtDownloadFile), inputs->findChild<QWidget*>(QStringLiteral("btnBrowseDownload"))})
        part->setEnabled(download);
}

void TfrmPublishDisc::BrowseFolder()
{
    const QString folder = Dialogs().FolderName(this, QStringLiteral("Disc Folder"), edtDiscFolder->text());
    if (folder.isEmpty())
        return;
    edtDiscFolder->setText(QDir::toNativeSeparators(folder));
    // Setting the text from code does not emit editingFinished, so the follow-up has to be called
    // here.
    FolderChanged();
}

void TfrmPublishDisc::FolderChanged()
{
    // The image follows the folder until the user names one of their own.
    const std::string folder = edtDiscFolder->text().trimmed().toStdString();
    // The box is compared with the old proposal, so `proposedImage` may be replaced only
    // afterwards; the other way round, an untouched box would look like the user's own choice. The
    // download file below keeps the same order.
    const QString image =
        Text(ImageAfterFolderChange(edtImageFile->text().toStdString(), proposedImage.toStdString(), folder));
    proposedImage = Text(ProposedImage(folder));
    edtImageFile->setText(image);
    const QString download =
        Text(DownloadAfterFolderChange(edtDownloadFile->text().toStdString(), proposedDownload.toStdString(), folder));
    proposedDownload = Text(ProposedDownload(folder));
    edtDownloadFile->setText(download);
    RefreshFindings();
}

void TfrmPublishDisc::BrowseImage()
{
    const TFileKind& kind = PublishFiles().Image;
    const QString file = Dialogs().SaveFileName(this, Text(kind.Title), Text(kind.Description()), edtImageFile->text(),
                                                Text(kind.Suffix));
    if (!file.isEmpty()) {
        edtImageFile->setText(QDir::toNativeSeparators(file));
        chkImage->setChecked(true);
    }
}

void TfrmPublishDisc::BrowseDownload()
{
    const TFileKind& kind = PublishFiles().Download;
    const QString file = Dialogs().SaveFileName(this, Text(kind.Title), Text(kind.Description()),
                                                edtDownloadFile->text(), Text(kind.Suffix));
    if (!file.isEmpty()) {
        edtDownloadFile->setText(QDir::toNativeSeparators(file));
        chkDownload->setChecked(true);
    }
}

void TfrmPublishDisc::RefreshFindings()
{
    memFindings->setPlainText(Text(FindingsText(project, LocalPath(edtDiscFolder->text().trimmed()), complete)));
}

void TfrmPublishDisc::Publish()
{
    auto tell = [this](const std::string& text, QMessageBox::Icon icon) {
        Dialogs().Message(this, Caption, Text(text), icon, QMessageBox::Ok, QMessageBox::Ok);
    };
    TPublishForm form;
    form.Folder = LocalPath(edtDiscFolder->text().trimmed());
    form.MakeImage = chkImage->isChecked();
    if (!edtImageFile->text().trimmed().isEmpty())
        form.Image = LocalPath(edtImageFile->text().trimmed());
    form.Label = edtLabel->text().toStdString();
    form.MakeDownload = chkDownload->isChecked();
    if (!edtDownloadFile->text().trimmed().isEmpty())
        form.Download = LocalPath(edtDownloadFile->text().trimmed());
    form.SetupExe = programs.SetupExe;
    form.DownloadUnpacker = programs.DownloadUnpacker;
    form.Certificate = LocalPath(edtCertificate->text().trimmed());
    form.Password = edtPassword->text().toStdString();
    form.SignCommand = edtSignCommand->text().toStdString();
    const TPublishPlan plan = PlanPublish(project, form);
    // A refusal ends here with the dialog still open, before the sign command is stored or a
    // worker started.
    if (!plan.Refusal.empty()) {
        tell(plan.Refusal, QMessageBox::Warning);
        return;
    }
    // Stored only once the plan is accepted, but before the question below, so answering No still
    // keeps the command.
    StoreSignCommand(system, form.SignCommand);
    RefreshFindings();
    // Only Yes goes on; No is the button Enter picks.
    if (plan.AskFirst && Dialogs().Message(this, Caption, Text(PublishAnywayText()), QMessageBox::Warning,
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;

    // Must be set before Run, whose event loop lets Cancel through: reject would otherwise close
    // the dialog under a working thread.
    SetRunning(true);
    std::optional<TPublishOutcome> outcome = Run(plan.Request);
    SetRunning(false);
    if (!outcome) {
        tell(NoThreadText(), QMessageBox::Critical);
        return;
    }
    RefreshFindings();
    const TPublishEnd end = EndOfPublishing(form, plan, *outcome);
    if (!end.Text.empty())
        tell(end.Text, end.Failed ? QMessageBox::Critical : QMessageBox::Information);
    if (end.Close)
        accept();
}

std::optional<TPublishOutcome> TfrmPublishDisc::Run(const TPublishRequest& request)
{
    QEventLoop loop;
    try {
        worker.Start(
            project, request,
            [this](TPublishStage stage, std::uint64_t done, std::uint64_t total) {
                // The worker calls this from its own thread, where widgets must not be touched, so
                // the values are copied and the update is queued to the dialog's thread.
                QMetaObject::invokeMethod(
                    this, [this, stage, done, total] { ShowProgress(done, total, StageName(stage)); },
                    Qt::QueuedConnection);
            },
            [&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
    } catch (const std::system_error&) {
        // No thread could be started, so nothing would ever end the loop; it is not entered.
        return std::nullopt;
    }
    // The finish callback queues quit instead of calling it. A worker done before this line thus
    // leaves an event waiting that ends the loop once it runs, whereas a quit called before exec
    // would be lost and the dialog would wait for good.
    loop.exec();
    return worker.Finish();
}

void TfrmPublishDisc::SetRunning(bool value)
{
    running = value;
    // Qt remembers which children were disabled on their own, so unlocking the parent does not
    // enable the image or download boxes that ShowImageChoice turned off.
    inputs->setEnabled(!value);
    btnPublish->setEnabled(!value);
    pbImage->setValue(0);
    // Publishing just the folder shows no bar, only the status text.
    pbImage->setVisible(value && (chkImage->isChecked() || chkDownload->isChecked()));
    lblStatus->setText(value ? QStringLiteral("Publishing...") : QString());
}

void TfrmPublishDisc::ShowProgress(std::uint64_t written, std::uint64_t total, const std::string& what)
{
    // Queued reports can arrive after SetRunning(false) and would overwrite the cleared status. A
    // total of zero would divide by zero below.
    if (!running || total == 0)
        return;
    // The bar counts thousandths, because byte counts can exceed its int range: 350 of 700 million
    // bytes gives 500. Division rounds down, so 1000 is reached only when all is written.
    pbImage->setValue(static_cast<int>(written * 1000 / total));
    lblStatus->setText(Text(ProgressText(written, total, what)));
}

void TfrmPublishDisc::reject()
{
    // Escape and the window's close button come here too. While publishing runs this only asks the
    // worker to stop; the dialog stays until Run has returned and Publish has dealt with the
    // outcome.
    if (running) {
        worker.Cancel();
        lblStatus->setText(QStringLiteral("Cancelling..."));
        return;
    }
    QDialog::reject();
}

} // namespace velmo
