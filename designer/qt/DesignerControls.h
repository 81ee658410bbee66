#pragma once
// The Qt designer window's controls, made from the core's table and held by type, so that the
// tabs' code names each once; a control the table lacks stops the window at its making.

#include "designer/qt/ControlTable.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace velmo {

struct TDesignerControls {
    // Makes the controls in `client`, the window's area below its menu bar.
    explicit TDesignerControls(QWidget* client);

    QWidget* pnClient;
    TControlTable Table;
    QTabWidget* PageControl1;
    // The General tab.
    QWidget* tbGeneral;
    QLineEdit* edProductNumber;
    QLineEdit* edTitle;
    QPushButton* btnTitleFont;
    QLineEdit* edCopyright;
    QComboBox* cmbIcons;
    QLabel* imIcon;
    QCheckBox* chkConvenience;
    QCheckBox* chkRunProgramAfterReboot;
    QCheckBox* chkRegistrationVelmoProducts;
    QCheckBox* chkGotoProducts;
    QCheckBox* chkReadManual;
    QFrame* shVerticalLine;
    QLabel* lblLanguagesManual;
    QListWidget* chklbxManual;
    QLabel* lblAcrobatReaderLocation;
    QLineEdit* edLocationAcrobatreader;
    // The settings kept in the file without a shown box.
    QComboBox* cmbProductGroup;
    QLineEdit* edFotoFileName;
    QLineEdit* edVersion;
    QLineEdit* edFilenameVXD;
    QLabel* lblFont;
    QCheckBox* chkDriverUpdate;
    // The Installation Buttons tab.
    QListWidget* lbxInstallationButtons;
    QPushButton* btnAdd;
    QPushButton* btnDelete;
    QToolButton* btnMoveUp;
    QToolButton* btnMoveDown;
    QPushButton* btnSystems;
    QGroupBox* gbSelectedButton;
    QLabel* lblSelectedButtonName;
    QLineEdit* edSelectedButtonName;
    QLabel* lblSelectedButtonLanguage;
    QLabel* lblSelectedButtonTitle;
    QLabel* lblHint;
    QWidget* scrbxSelectedButtonContents;
    QWidget* pnLanguage;
    QWidget* pnTitle;
    QWidget* pnButtons;
    QWidget* pnHints;
};

} // namespace velmo
