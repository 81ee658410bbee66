#include "installer/qt/fLang.h"

#include "gui/uCodePage.h"
#include "gui/uDialogs.h"
#include "project/uInstallerTexts.h"
#include "ui_fLang.h"

#include <QRadioButton>

namespace {
constexpr int CancelText = 10;
constexpr int GroupText = 16;
constexpr int CaptionText = 17;
// Up to this many languages fit in one column.
constexpr int OneColumnLimit = 5;
// Room between the group's frame and the radio buttons on either side.
constexpr int SideMargin = 8;
} // namespace

TfrmLang::TfrmLang(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmLang>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

TfrmLang::~TfrmLang() = default;

void TfrmLang::SetLanguages(std::uint8_t textLanguage, const TLanguageList& languages)
{
    for (auto* button : buttons)
        delete button;
    buttons.clear();
    codes = languages;
    for (std::uint8_t code : codes.Codes()) {
        // The names are Western texts whatever the dialog's language, so they keep their own code page.
        auto* button = new QRadioButton(FromAnsi(LanguageName(code)), ui->rgLang);
        button->setObjectName(QStringLiteral("rbLang%1").arg(buttons.size()));
        buttons.push_back(button);
    }
    int selected = codes.IndexOf(textLanguage);
    if (selected < 0)
        selected = 0;
    if (!buttons.empty())
        buttons[static_cast<std::size_t>(selected)]->setChecked(true);

    // Polish texts are Baltic bytes; the others Western.
    std::uint8_t charset = CharsetOfLanguage(textLanguage);
    ui->rgLang->setTitle(FromAnsi(InstallerText(textLanguage, GroupText), charset));
    setWindowTitle(FromAnsi(InstallerText(textLanguage, CaptionText), charset));
    ui->btnCancel->setText(FromAnsi(InstallerText(textLanguage, CancelText), charset));
    ArrangeButtons();
}

void TfrmLang::ArrangeButtons()
{
    if (buttons.empty())
        return;
    const int count = static_cast<int>(buttons.size());
    const int columns = count <= OneColumnLimit ? 1 : 2;
    const int perColumn = (count + columns - 1) / columns;
    // The room inside the frame and below the title, as the style draws them.
    const QRect room = ui->rgLang->contentsRect().adjusted(SideMargin, 0, -SideMargin, 0);
    const int width = room.width() / columns;
    const int height = room.height() / perColumn;
    // Filled column by column, as a radio group lays its items out.
    for (int i = 0; i < count; ++i) {
        const int column = i / perColumn;
        const int row = i % perColumn;
        buttons[static_cast<std::size_t>(i)]->setGeometry(room.left() + column * width, room.top() + row * height,
                                                          width, height);
    }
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
    if (Dialogs().Exec(dialog) != QDialog::Accepted)
        return 0;
    return dialog.SelectedLanguage();
}
