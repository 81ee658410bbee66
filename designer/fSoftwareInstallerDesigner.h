#pragma once
// The designer window: edits, opens, saves, previews and prints setup data files.

#include <QDialog>

class TfrmSoftwareInstallerDesigner : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSoftwareInstallerDesigner(QWidget* parent = nullptr);
    ~TfrmSoftwareInstallerDesigner() override;
};
