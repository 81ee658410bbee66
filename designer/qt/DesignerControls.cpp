/*
 * Builds all the designer's controls in one step and keeps a typed pointer to each one the tabs
 * work with. The table makes the widgets below the client area, and the pointers are then looked
 * up in it by name. Nothing here owns a widget: they belong to their Qt parents, so the pointers
 * hold only as long as the client area lives.
 */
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

// Members are initialized in the order of their declaration, whatever the order here, so Table
// must stay declared ahead of the pointers that read from it. Get checks the class as well as the
// name: asking for btnMoveUp as a QPushButton would throw, since arrows are made as QToolButton.
// Get without a type yields a plain QWidget, which is enough for pages and panels.
TDesignerControls::TDesignerControls(QWidget* client)
    : pnClient(client), Table(client, DesignerControls()), PageControl1(Table.Get<QTabWidget>("PageControl1")),
      tbGeneral(Table.Get("tbGeneral")), edProductNumber(Table.Get<QLineEdit>("edProductNumber")),
      edTitle(Table.Get<QLineEdit>("edTitle")), btnTitleFont(Table.Get<QPushButton>("btnTitleFont")),
      edCopyright(Table.Get<QLineEdit>("edCopyright")), cmbIcons(Table.Get<QComboBox>("cmbIcons")),
      imIcon(Table.Get<QLabel>("imIcon")), chkConvenience(Table.Get<QCheckBox>("chkConvenience")),
      chkRunProgramAfterReboot(Table.Get<QCheckBox>("chkRunProgramAfterReboot")),
      chkRegistrationVelmoProducts(Table.Get<QCheckBox>("chkRegistrationVelmoProducts")),
      chkGotoProducts(Table.Get<QCheckBox>("chkGotoProducts")), chkReadManual(Table.Get<QCheckBox>("chkReadManual")),
      shVerticalLine(Table.Get<QFrame>("shVerticalLine")), lblLanguagesManual(Table.Get<QLabel>("lblLanguagesManual")),
      chklbxManual(Table.Get<QListWidget>("chklbxManual")),
      lblAcrobatReaderLocation(Table.Get<QLabel>("lblAcrobatReaderLocation")),
      edLocationAcrobatreader(Table.Get<QLineEdit>("edLocationAcrobatreader")),
      cmbProductGroup(Table.Get<QComboBox>("cmbProductGroup")), edFotoFileName(Table.Get<QLineEdit>("edFotoFileName")),
      edVersion(Table.Get<QLineEdit>("edVersion")), edFilenameVXD(Table.Get<QLineEdit>("edFilenameVXD")),
      lblFont(Table.Get<QLabel>("lblFont")), chkDriverUpdate(Table.Get<QCheckBox>("chkDriverUpdate")),
      lbxInstallationButtons(Table.Get<QListWidget>("lbxInstallationButtons")),
      btnAdd(Table.Get<QPushButton>("btnAdd")), btnDelete(Table.Get<QPushButton>("btnDelete")),
      btnMoveUp(Table.Get<QToolButton>("btnMoveUp")), btnMoveDown(Table.Get<QToolButton>("btnMoveDown")),
      btnSystems(Table.Get<QPushButton>("btnSystems")), gbSelectedButton(Table.Get<QGroupBox>("gbSelectedButton")),
      lblSelectedButtonName(Table.Get<QLabel>("lblSelectedButtonName")),
      edSelectedButtonName(Table.Get<QLineEdit>("edSelectedButtonName")),
      lblSelectedButtonLanguage(Table.Get<QLabel>("lblSelectedButtonLanguage")),
      lblSelectedButtonTitle(Table.Get<QLabel>("lblSelectedButtonTitle")), lblHint(Table.Get<QLabel>("lblHint")),
      scrbxSelectedButtonContents(Table.Get("scrbxSelectedButtonContents")), pnLanguage(Table.Get("pnLanguage")),
      pnTitle(Table.Get("pnTitle")), pnButtons(Table.Get("pnButtons")), pnHints(Table.Get("pnHints"))
{}

} // namespace velmo
