#pragma once
// The language dialog: asks in which language a button's action should run when the answer is
// not clear.

#include "project/Languages.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace velmo {

class TfrmLang : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLang(QWidget* parent = nullptr);
    ~TfrmLang() override;

    // One radio button per code of `languages`, in list order, `textLanguage` preselected when it
    // is offered (else the first); captions in the texts of `textLanguage`.
    void SetLanguages(std::uint8_t textLanguage, const TLanguageList& languages);
    // The code at the selected position; 0 when nothing is offered.
    std::uint8_t SelectedLanguage() const;

private:
    void ArrangeButtons();

    QGroupBox* rgLang;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    TLanguageList codes;
    std::vector<QRadioButton*> buttons;
};

// Shows the language dialog in the texts of `language` and returns the code chosen, or 0 when
// the user cancelled or `list` is empty (then nothing is shown).
std::uint8_t AskLanguage(std::uint8_t language, const TLanguageList& list);

} // namespace velmo
