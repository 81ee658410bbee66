/*
 * Builds a modal dialog with one radio button per offered language code and turns the user's
 * choice back into a code. AskLanguage drives it: it fills the dialog through SetLanguages, runs
 * it, and reads SelectedLanguage only after an accept. The radio buttons and the codes run in
 * parallel, so a button's position is what links it to its code. The constructor leaves the
 * captions empty, so SetLanguages has to come before the dialog is shown.
 */
#include "installer/qt/LanguageDialog.h"

#include "gui/Application.h"
#include "gui/CodePage.h"
#include "gui/Dialogs.h"
#include "installer/core/LanguageDialog.h"
#include "project/InstallerTexts.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace velmo {

namespace {
// Room between the group's frame and the radio buttons on either side.
constexpr int SideMargin = 8;
} // namespace

TfrmLang::TfrmLang(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLang"));
    setFixedSize(languagedialog::ClientWidth, languagedialog::ClientHeight);
    SetFormFace(this);
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const auto place = [](QWidget* widget, const char* name, TRect box) {
        widget->setObjectName(QString::fromLatin1(name));
        widget->setGeometry(box.Left, box.Top, box.Width, box.Height);
    };
    rgLang = new QGroupBox(this);
    place(rgLang, "rgLang", languagedialog::Group);
    rgLang->setFlat(true);
    btnOk = new QPushButton(this);
    place(btnOk, "btnOk", languagedialog::Ok);
    btnCancel = new QPushButton(this);
    place(btnCancel, "btnCancel", languagedialog::Cancel);
    // Enter is OK, wherever the focus is.
    btnCancel->setAutoDefault(false);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmLang::~TfrmLang() = default;

void TfrmLang::SetLanguages(std::uint8_t textLanguage, const TLanguageList& languages)
{
    // The radio buttons of an earlier call go first, so the dialog can be filled again without old
    // choices staying in the group.
    for (auto* button : buttons)
        delete button;
    buttons.clear();
    codes = languages;
    for (std::uint8_t code : codes.Codes()) {
        // The names are Western texts whatever the dialog's language, so they keep their own code page.
        auto* button = new QRadioButton(FromAnsi(LanguageName(code)), rgLang);
        button->setObjectName(QStringLiteral("rbLang%1").arg(buttons.size()));
        buttons.push_back(button);
    }
    // Radio buttons with the same parent exclude each other, so checking one is enough. An empty
    // list has no position to check.
    if (!buttons.empty())
        buttons[static_cast<std::size_t>(InitialLanguageIndex(textLanguage, codes))]->setChecked(true);

    const TLanguageDialogTexts texts = LanguageDialogTexts(textLanguage);
    rgLang->setTitle(FromAnsi(texts.Group, texts.Charset));
    setWindowTitle(FromAnsi(texts.Caption, texts.Charset));
    btnOk->setText(QString::fromStdString(texts.Ok));
    btnCancel->setText(FromAnsi(texts.Cancel, texts.Charset));
    ArrangeButtons();
}

// Runs after the group's title is set, because the room inside the frame depends on how the style
// draws that title.
void TfrmLang::ArrangeButtons()
{
    if (buttons.empty())
        return;
    const int count = static_cast<int>(buttons.size());
    const TRadioGrid grid = LanguageRadioGrid(count);
    // The room inside the frame and below the title, as the style draws them.
    const QRect room = rgLang->contentsRect().adjusted(SideMargin, 0, -SideMargin, 0);
    // Whole pixels only: a room 301 wide split into 2 columns gives 150 each, and the last pixel
    // stays empty at the right.
    const int width = room.width() / grid.Columns;
    const int height = room.height() / grid.PerColumn;
    for (int i = 0; i < count; ++i)
        buttons[static_cast<std::size_t>(i)]->setGeometry(room.left() + grid.Column(i) * width,
                                                          room.top() + grid.Row(i) * height, width, height);
}

std::uint8_t TfrmLang::SelectedLanguage() const
{
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return codes.Items(static_cast<int>(i));
    return 0;
}

std::uint8_t AskLanguage(std::uint8_t language, const TLanguageList& list)
{
    if (list.Count() == 0)
        return 0;
    TfrmLang dialog;
    dialog.SetLanguages(language, list);
    // Cancel, Escape and closing the window all end as a reject, which gives 0.
    if (Dialogs().Exec(dialog) != QDialog::Accepted)
        return 0;
    return dialog.SelectedLanguage();
}

} // namespace velmo
