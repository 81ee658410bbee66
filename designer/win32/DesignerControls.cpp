#include "designer/win32/DesignerControls.h"

namespace velmo {

TGeneralControls::TGeneralControls(const TControlTable& table)
    : PageControl1(table.Get<TTabs>("PageControl1")), edProductNumber(table.Get<TEdit>("edProductNumber")),
      btnTitleFont(table.Get<TButton>("btnTitleFont")), cmbIcons(table.Get<TComboBox>("cmbIcons")),
      imIcon(table.Get<TPicture>("imIcon")), chkGotoProducts(table.Get<TCheckBox>("chkGotoProducts")),
      chklbxManual(table.Get<TCheckList>("chklbxManual"))
{}

TButtonsControls::TButtonsControls(const TControlTable& table)
    : lbxInstallationButtons(table.Get<TListBox>("lbxInstallationButtons")), btnAdd(table.Get<TButton>("btnAdd")),
      btnDelete(table.Get<TButton>("btnDelete")), btnMoveUp(table.Get<TButton>("btnMoveUp")),
      btnMoveDown(table.Get<TButton>("btnMoveDown")), btnSystems(table.Get<TButton>("btnSystems")),
      edSelectedButtonName(table.Get<TEdit>("edSelectedButtonName")),
      scrbxSelectedButton(table.Get("scrbxSelectedButton").Handle())
{}

} // namespace velmo
