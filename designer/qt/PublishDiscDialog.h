#pragma once
// The Publish Disc dialog: the disc folder, whether to make an image of it and where, whether to
// make a download program of it and where, the check's findings before anything is written, and
// the progress of the image and the download program with Cancel. It publishes the
// project settings as they stand when it opens.

#include "designer/core/PublishForm.h"
#include "designer/core/PublishWorker.h"
#include "project/Globals.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace velmo {

struct TPublishRequest;

class TfrmPublishDisc : public QDialog {
    Q_OBJECT
public:
    // `project` is what is published, `programs` what is laid down with it, `folder` the disc
    // folder proposed; `system` keeps the user's sign command.
    TfrmPublishDisc(QWidget* parent, const TProjectSettings& project, TPublishPrograms programs, const QString& folder,
                    platform::IPlatform& system);
    ~TfrmPublishDisc() override;

    // Runs the check on the folder in the box and shows what it finds.
    void RefreshFindings();
    // The Publish button.
    void Publish();
    bool Running() const { return running; }

public slots:
    // Cancel while publishing stops the image; otherwise it closes the dialog.
    void reject() override;

private:
    void BuildControls(const QString& folder);
    void BrowseFolder();
    void FolderChanged();
    void BrowseImage();
    void ShowImageChoice();
    void BrowseDownload();
    // Runs the publishing on the worker while this dialog keeps answering; none when no thread
    // could be had.
    std::optional<TPublishOutcome> Run(const TPublishRequest& request);
    void SetRunning(bool value);
    void ShowProgress(std::uint64_t written, std::uint64_t total, const std::string& what);

    const TProjectSettings& project;
    const TPublishPrograms programs;
    platform::IPlatform& system;
    QString proposedImage;
    QString proposedDownload;
    QLineEdit* edtDiscFolder = nullptr;
    QCheckBox* chkImage = nullptr;
    QLineEdit* edtImageFile = nullptr;
    QLineEdit* edtLabel = nullptr;
    QCheckBox* chkDownload = nullptr;
    QLineEdit* edtDownloadFile = nullptr;
    QLineEdit* edtCertificate = nullptr;
    QLineEdit* edtPassword = nullptr;
    QLineEdit* edtSignCommand = nullptr;
    QPlainTextEdit* memFindings = nullptr;
    QLabel* lblStatus = nullptr;
    QProgressBar* pbImage = nullptr;
    QPushButton* btnPublish = nullptr;
    QPushButton* btnCancel = nullptr;
    QWidget* inputs = nullptr;
    bool running = false;
    bool complete = false; // what the last check found: nothing missing
    TPublishWorker worker;
};

} // namespace velmo
