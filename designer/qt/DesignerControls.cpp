#include "designer/qt/DesignerControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace velmo {

TDesignerControls::TDesignerControls(QWidget* client)
    : pnClient(client), table(client, DesignerControls()), PageControl1(table.Get<QTabWidget>("PageControl1")),
      tbGeneral(table.Get("tbGeneral")), edProductNumber(table.Get<QLineEdit>("edProductNumber")),
      edTitle(table.Get<QLineEdit>("edTitle")), btnTitleFont(table.Get<QPushButton>("btnTitleFont")),
      edCopyright(table.Get<QLineEdit>("edCopyright")), cmbIcons(table.Get<QComboBox>("cmbIcons")),
      imIcon(table.Get<QLabel>("imIcon")), chkConvenience(table.Get<QCheckBox>("chkConvenience")),
      chkRunProgramAfterReboot(table.Get<QCheckBox>("chkRunProgramAfterReboot")),
      chkRegistrationVelmoProducts(table.Get<QCheckBox>("chkRegistrationVelmoProducts")),
      chkGotoProducts(table.Get<QCheckBox>("chkGotoProducts")), chkReadManual(table.Get<QCheckBox>("chkReadManual")),
      shVerticalLine(table.Get<QFrame>("shVerticalLine")), lblLanguagesManual(table.Get<QLabel>("lblLanguagesManual")),
      chklbxManual(table.Get<QListWidget>("chklbxManual")),
      lblAcrobatReaderLocation(table.Get<QLabel>("lblAcrobatReaderLocation")),
      edLocationAcrobatreader(table.Get<QLineEdit>("edLocationAcrobatreader")),
      cmbProductGroup(table.Get<QComboBox>("cmbProductGroup")), edFotoFileName(table.Get<QLineEdit>("edFotoFileName")),
      edVersion(table.Get<QLineEdit>("edVersion")), edFilenameVXD(table.Get<QLineEdit>("edFilenameVXD")),
      lblFont(table.Get<QLabel>("lblFont")), chkDriverUpdate(table.Get<QCheckBox>("chkDriverUpdate")),
      lbxInstallationButtons(table.Get<QListWidget>("lbxInstallationButtons")),
      btnAdd(table.Get<QPushButton>("btnAdd")), btnDelete(table.Get<QPushButton>("btnDelete")),
      btnMoveUp(table.Get<QToolButton>("btnMoveUp")), btnMoveDown(table.Get<QToolButton>("btnMoveDown")),
      btnSystems(table.Get<QPushButton>("btnSystems")), gbSelectedButton(table.Get<QGroupBox>("gbSelectedButton")),
      lblSelectedButtonName(table.Get<QLabel>("lblSelectedButtonName")),
      edSelectedButtonName(table.Get<QLineEdit>("edSelectedButtonName")),
      lblSelectedButtonLanguage(table.Get<QLabel>("lblSelectedButtonLanguage")),
      lblSelectedButtonTitle(table.Get<QLabel>("lblSelectedButtonTitle")), lblHint(table.Get<QLabel>("lblHint")),
      scrbxSelectedButtonContents(table.Get("scrbxSelectedButtonContents")), pnLanguage(table.Get("pnLanguage")),
      pnTitle(table.Get("pnTitle")), pnButtons(table.Get("pnButtons")), pnHints(table.Get("pnHints"))
{}

} // namespace velmo
