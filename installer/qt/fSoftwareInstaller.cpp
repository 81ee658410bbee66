/*
 * Runs one showing of the installer window: the show event loads the project, builds the title,
 * the language list and one view per button, then applies the chosen language; the hide event
 * removes what the showing stored outside the window. What is shown comes from the shared project
 * settings, so they must be loaded first, and the buttons must be placed before a language is
 * applied. A row of the language box is also the index into the project's button languages, and
 * that row is what gets stored. Pointer moves over the window's own parts end the highlight that
 * the button views share.
 */
#include "installer/qt/fSoftwareInstaller.h"

#include "gui/uApplication.h"
#include "installer/core/uArrangeTitle.h"
#include "gui/uCodePage.h"
#include "gui/uPalette.h"
#include "gui/uDialogs.h"
#include "installer/qt/uIconCatalogue.h"
#include "installer/qt/uMenuActions.h"
#include "gui/uQtFont.h"
#include "platform/Platform.h"
#include "project/uGlobals.h"
#include "project/uIconNames.h"
#include "project/uStoredLanguage.h"
#include "project/uLaunch.h"
#include "project/uProjectFile.h"
#include "ui_fSoftwareInstaller.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QShowEvent>
#include <QStyledItemDelegate>

#include <cmath>

bool DesignerMode = false;
std::function<void()> TakeProjectFromDesigner;

namespace {

const QString Caption = QStringLiteral("Velmo Software Installer v4.0");
const QColor Red(255, 0, 0);
const QColor Silver(192, 192, 192);
const QColor ConvenienceGreen(173, 211, 0);
constexpr int LanguageRowHeight = 13;

// Rows of a fixed height, whatever the style's menu-like popup would make of them.
class TFixedRowDelegate : public QStyledItemDelegate {
public:
    TFixedRowDelegate(int rowHeight, QObject* parent) : QStyledItemDelegate(parent), height(rowHeight) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width stays the style's own; only the height is replaced.
        return {QStyledItemDelegate::sizeHint(option, index).width(), height};
    }

private:
    int height;
};

QString FromPath(const std::string& path)
{
    return QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
}

} // namespace

TfrmSoftwareInstaller::TfrmSoftwareInstaller(QWidget* parent)
    : QDialog(parent), ClickHandler(MenuClick), MouseDownHandler(MenuMouseDown), ui(std::make_unique<Ui::TfrmSoftwareInstaller>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(Caption);
    setFixedSize(646, 442);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    SetBackground(ui->pnTop, Red);
    SetBackground(ui->pnVelmoLogo, Qt::black);
    SetBackground(ui->pnHorizontalLine, Silver);
    SetBackground(ui->pnTitle, Red);
    SetBackground(ui->pnVerticalLine, Red);
    SetBackground(ui->pnBottom, Qt::black);
    QFont makerFont(QStringLiteral("Arial"), 8);
    makerFont.setBold(true);
    for (QLabel* label : {ui->lblCopyRight, ui->lblComputerProducts}) {
        label->setFont(makerFont);
        SetTextColor(label, Qt::white);
    }
    ui->pnTitle->hide();
    ApplyLook(false);

    const std::initializer_list<QWidget*> backgroundParts = {
        ui->pnMain,      ui->imBackGround, ui->Shape1,           ui->Shape2,       ui->Shape3,
        ui->lblCopyRight, ui->lblComputerProducts, ui->pnVerticalLine, ui->pnBottom, ui->imSlogan,
        ui->pnTop,       ui->pnVelmoLogo,  ui->imVelmoLogo,      ui->pnHorizontalLine, ui->pnTitle,
        ui->cmbLanguages, ui->pnIcons};
    // A widget gets moves without a pressed button only if it tracks the mouse, and a child takes
    // the moves over its own area. A part left out here could let the pointer leave a button
    // without ending its highlight.
    for (QWidget* part : backgroundParts) {
        part->setMouseTracking(true);
        part->installEventFilter(this);
    }

    // The catalogue, hidden, for whoever looks for an entry by its component name.
    int position = 0;
    for (std::string_view name : IconNames) {
        auto* entry = new QLabel(ui->pnIcons);
        entry->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        const std::string key(name);
        entry->setPixmap(CatalogueIcon(key).pixmap(32, 32));
        // Three icons to a row: position 4 lands in column 1 of row 1, at (32, 32).
        entry->setGeometry((position % 3) * 32, (position / 3) * 32, 32, 32);
        ++position;
    }

    ui->cmbLanguages->setItemDelegate(new TFixedRowDelegate(LanguageRowHeight, ui->cmbLanguages));
    // This signal comes only from the user's choice, not from filling the box or setting its row
    // in code.
    connect(ui->cmbLanguages, &QComboBox::activated, this, [this] { Guarded([this] { cmbLanguagesChange(); }); });
}

TfrmSoftwareInstaller::~TfrmSoftwareInstaller()
{
    // The views' parts live on pnMain: free them while it exists.
    views.clear();
}

void TfrmSoftwareInstaller::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored. Running the show sequence then would reload the project and build all the buttons
    // again.
    if (event->spontaneous())
        return;
    showing = true;
    Guarded([this] { FormShow(); });
}

void TfrmSoftwareInstaller::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // The flag pairs every closing with one showing, so a second hide event does not run FormClose
    // again.
    if (event->spontaneous() || !showing)
        return;
    showing = false;
    Guarded([this] { FormClose(); });
}

void TfrmSoftwareInstaller::keyPressEvent(QKeyEvent* event)
{
    // The menu is a main window: Escape does not close it (nor delete the stored language).
    if (IsPlainEscape(*event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmSoftwareInstaller::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseMove)
        return false;
    // The language box, the catalogue and the title letters take the move without ending a highlight.
    if (watched != ui->cmbLanguages && watched != ui->pnIcons && !watched->property("letter").toBool())
        imBackGroundMouseMove();
    // The move is consumed here, also for the parts that leave the highlight alone; other event
    // types went on to their widget above.
    return true;
}

void TfrmSoftwareInstaller::FormShow()
{
    // The old views refer to buttons that loading the project may free.
    HighlightedLabel = nullptr;
    views.clear();

    bool success = true;
    LoadProject(success);
    if (!success)
        return;
    ShowTitle();
    ui->lblCopyRight->setText(QStringLiteral("Copyright \u00A9 ") + FromAnsi(Project().CopyrightYear));
    ShowIcon();
    FillLanguages();

    const TLanguageList& languages = *Project().ButtonLanguages;
    const int rows = ui->cmbLanguages->count();
    // The stored row wins if it fits the box, then the default language's row, then the first.
    // With seven languages in a file older than version 7 the box has six rows, so a default
    // language at index 6 gives row 0.
    int row = languages.IndexOf(DefaultLanguage());
    if (row < 0 || row >= rows)
        row = 0;
    if (const auto stored = ReadStoredLanguage(); stored && *stored >= 0 && *stored < rows)
        row = *stored;
    ui->cmbLanguages->setCurrentIndex(row);

    ArrangeButtons();
    // Setting the row in code does not emit `activated`, so the texts reach the new views through
    // this direct call. It also stores the row.
    cmbLanguagesChange();
    if (FlagOn(Project().RunAfterReboot))
        SetRunEntry(true);
    ApplyLook(FlagOn(Project().ConvenienceProduct));
}

// The stored row and the run entry outlive the window only if the program ends without hiding it.
// The next showing then starts with the stored row.
void TfrmSoftwareInstaller::FormClose()
{
    EndHighlight();
    DeleteStoredLanguage();
    if (FlagOn(Project().RunAfterReboot))
        SetRunEntry(false);
}

// Only ever sets `success` to false, after showing a message, so the caller must start with true.
// In designer mode no file is read, and without a hook the settings stay as they are.
void TfrmSoftwareInstaller::LoadProject(bool& success)
{
    if (DesignerMode) {
        if (TakeProjectFromDesigner)
            TakeProjectFromDesigner();
        return;
    }
    const std::string path = platform::Platform().SetupDataFilePath();
    if (!platform::Platform().FileExists(path)) {
        success = false;
        Dialogs().Message(this, Caption, QStringLiteral("The file ") + FromPath(path) + QStringLiteral(" does not exist."),
                          QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    try {
        TFileStream stream(path, TFileStream::Mode::Read);
        ReadProject(stream);
    } catch (const std::exception&) {
        // A file that cannot even be opened is reported the same way: it cannot be read.
        success = false;
        Dialogs().Message(this, Caption, QStringLiteral("Error reading file ") + FromPath(path), QMessageBox::NoIcon,
                          QMessageBox::Ok, QMessageBox::Ok);
    }
}

// Makes one label per character so that ArrangeTitle can place each of them. The old labels go
// first, since title and font belong to the project just loaded; the panel stays hidden meanwhile,
// so a half-built row is not seen.
void TfrmSoftwareInstaller::ShowTitle()
{
    ui->pnTitle->hide();
    while (!letters.empty()) {
        delete letters.back();
        letters.pop_back();
    }
    const TFont& titleFont = *Project().TitleFont;
    const QFont font = ToQFont(titleFont);
    const QFontMetrics metrics(font);
    const QString title = FromAnsi(Project().Title, titleFont.Charset);
    for (QChar character : title) {
        auto* letter = new QLabel(ui->pnTitle);
        letter->setObjectName(QStringLiteral("lblLetter%1").arg(letters.size()));
        // This mark is how eventFilter tells a letter from the other watched parts.
        letter->setProperty("letter", true);
        letter->setTextFormat(Qt::PlainText);
        letter->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        letter->setFont(font);
        SetTextColor(letter, ToQColor(titleFont.Color));
        letter->setText(QString(character));
        // ArrangeLetters reads this width back as the letter's share of the row, so it must be set
        // before that call.
        letter->resize(metrics.horizontalAdvance(character), metrics.height());
        letter->setMouseTracking(true);
        letter->installEventFilter(this);
        letter->show();
        letters.push_back(letter);
    }
    if (!letters.empty())
        ArrangeLetters();
    ui->pnTitle->show();
}

// Needs at least one letter, because the line height is taken from the first one's font; ShowTitle
// checks for that.
void TfrmSoftwareInstaller::ArrangeLetters()
{
    std::vector<int> widths;
    for (QLabel* letter : letters)
        widths.push_back(letter->width());
    const std::vector<int> lefts = ArrangeTitle(widths, ui->pnTitle->width());
    const int top = (ui->pnTitle->height() - QFontMetrics(letters.front()->font()).height()) / 2;
    // The places come from the plain advance widths, but each label is made five pixels wider so
    // that a glyph reaching past its advance is not cut off.
    for (std::size_t i = 0; i < letters.size(); ++i)
        letters[i]->setGeometry(lefts[i], top, widths[i] + 5, letters[i]->height());
}

void TfrmSoftwareInstaller::ShowIcon()
{
    QApplication::setWindowIcon(CatalogueIcon(Project().IconName));
}

void TfrmSoftwareInstaller::FillLanguages()
{
    QComboBox* box = ui->cmbLanguages;
    box->clear();
    const TLanguageList& languages = *Project().ButtonLanguages;
    // A list of nine languages gives seven rows from file version 7 on and six before it. The rows
    // keep the list's order, which lets a row serve as an index into the list.
    const int rows = std::min(languages.Count(), VersionReaches(Project().FileVersion, "7") ? 7 : 6);
    for (int i = 0; i < rows; ++i)
        box->addItem(FromAnsi(LanguageName(languages.Items(i))));
}

void TfrmSoftwareInstaller::ArrangeButtons()
{
    EndHighlight();
    HighlightedLabel = nullptr;
    LitPicture = nullptr;
    views.clear();

    const TButtonList& buttons = *Project().Buttons;
    const int n = static_cast<int>(buttons.size());
    if (n > 0) {
        QWidget* bevel1 = ui->Bevel1;
        QWidget* bevel2 = ui->Bevel2;
        const QRect title = ui->pnTitle->geometry();
        int rowsInFirst = n;
        if (n >= 8) {
            bevel1->move(title.left() + 8, bevel1->y());
            bevel2->move(title.left() + (title.width() - 16) / 2 + 12, bevel2->y());
            // The first column takes the odd button: nine buttons give 4 + 1 = 5 on the left and
            // four on the right.
            rowsInFirst = n / 2 + n % 2;
        } else {
            bevel1->move(title.width() / 6 + title.left(), bevel1->y());
        }
        // Spreads the first column over the bevel, leaving 46 pixels for the last button. With a
        // height of 246, six buttons get (246 - 46) / 5 = 40, while two would get 200 and are held
        // to 46 below. A single button is taken apart because it would divide by zero.
        double step = n == 1 ? 0.0 : (bevel1->height() - 46.0) / (rowsInFirst - 1);
        step = std::min(step, 46.0);

        int x = bevel1->x();
        // The position stays fractional and is rounded for each button, so errors do not add up:
        // from 0 with a step of 40.4 the buttons land at 0, 40, 81 and 121.
        double y = bevel1->y();
        for (int i = 0; i < n; ++i) {
            auto view = std::make_unique<TMenuButtonView>(*buttons[static_cast<std::size_t>(i)], i, ClickHandler,
                                                           MouseDownHandler);
            view->StepFocus = [this](TMenuButtonView& from, int by) { StepFocus(from, by); };
            view->PlaceOn(ui->pnMain, x, static_cast<int>(std::nearbyint(y)));
            views.push_back(std::move(view));
            y += step;
            // The second column starts at its own top, whatever the step just added. With a single
            // column this is reached only after the last button and changes nothing.
            if (i == rowsInFirst - 1) {
                x = bevel2->x();
                y = bevel2->y();
            }
        }
    }
    // Has to come after the loop: each PlaceOn lowers its frame picture to the very bottom, which
    // would leave the frames behind the background.
    ui->imBackGround->lower();
}

void TfrmSoftwareInstaller::cmbLanguagesChange()
{
    // An empty box has no current row; nothing is then applied or stored.
    const int row = ui->cmbLanguages->currentIndex();
    if (row < 0)
        return;
    // A button without this language refuses it and keeps the texts it had; the others still
    // change.
    const std::uint8_t language = Project().ButtonLanguages->Items(row);
    for (auto& view : views)
        view->SetLanguage(language);
    WriteStoredLanguage(row);
}

void TfrmSoftwareInstaller::imBackGroundMouseMove()
{
    EndHighlight();
}

void TfrmSoftwareInstaller::ApplyLook(bool convenience)
{
    // Every showing sets the look of its own project, so a preview does not keep an earlier one's.
    const QColor color = convenience ? ConvenienceGreen : Red;
    for (QWidget* panel : {ui->pnTop, ui->pnTitle, ui->pnVerticalLine})
        SetBackground(panel, color);
    for (TShape* shape : {ui->Shape1, ui->Shape2, ui->Shape3})
        shape->SetFillColor(color);
    ui->lblComputerProducts->setText(convenience ? QStringLiteral("Velmo Conv. Products")
                                                 : QStringLiteral("Velmo Computer Products"));
}

void TfrmSoftwareInstaller::StepFocus(TMenuButtonView& from, int step)
{
    const int n = static_cast<int>(views.size());
    for (int i = 0; i < n; ++i) {
        if (views[static_cast<std::size_t>(i)].get() == &from) {
            // Adding n before the remainder keeps the index from going negative, so the focus
            // wraps: with three buttons, a step of -1 from the first gives (0 - 1 + 3) % 3 = 2,
            // the last.
            views[static_cast<std::size_t>((i + step + n) % n)]->TakeFocus();
            return;
        }
    }
}
