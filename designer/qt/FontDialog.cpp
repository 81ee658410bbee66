/*
 * Lets the user change a stored font through the toolkit's chooser while keeping what was not
 * touched. SetFont must come first: it keeps the stored font and records in offered what the
 * chooser made of it on this machine. Chosen then passes the stored font, the offered parts, the
 * current parts and the selected colour to MergeFontChoice. Leaving with OK, or from inside the
 * embedded chooser, goes through accept, which can refuse a newly picked face.
 */
#include "designer/qt/FontDialog.h"

#include "designer/core/FontChoice.h"
#include "designer/core/FontDescription.h"
#include "gui/CodePage.h"
#include "gui/Dialogs.h"
#include "gui/QtFont.h"
#include "project/Languages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace velmo {

namespace {

QIcon Swatch(std::int32_t color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(ToQColor(color));
    return QIcon(pixmap);
}

// "Black", "Maroon", ... for the standard colours; the summary's description for any other.
QString ColorName(std::int32_t color)
{
    // The first two characters of the identifier are dropped, so one of seven characters leaves
    // five. An identifier of two or fewer, the empty one included, would leave nothing and takes
    // the description instead.
    const std::string ident = ColorIdent(color);
    return QString::fromStdString(ident.size() > 2 ? ident.substr(2) : ColorDescription(color));
}

// The toolkit's chooser inside this dialog: what would end it (Enter, Escape, a double-click)
// ends the whole dialog instead, as in every dialog, and never hides the chooser alone.
class TEmbeddedFontChooser : public QFontDialog {
public:
    explicit TEmbeddedFontChooser(QDialog* outer) : QFontDialog(outer), dialog(outer) {}

    // Does not call QFontDialog::done, which would hide the chooser. The outer accept() is
    // virtual, so the face check applies on this path too.
    void done(int result) override
    {
        if (result == QDialog::Accepted)
            dialog->accept();
        else
            dialog->reject();
    }

private:
    QDialog* dialog;
};

} // namespace

TfrmFont::TfrmFont(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFont"));
    setWindowTitle(QStringLiteral("Font"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The toolkit's chooser, inside this dialog rather than in a window of its own.
    picker = new TEmbeddedFontChooser(this);
    picker->setObjectName(QStringLiteral("FontPicker"));
    // A dialog is a window of its own even with a parent; this flag makes it an ordinary child
    // that the layout can place.
    picker->setWindowFlags(Qt::Widget);
    // The outer dialog has its own buttons, and a native chooser could not be embedded.
    picker->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);

    auto* colorLabel = new QLabel(QStringLiteral("&Color:"), this);
    cmbColor = new QComboBox(this);
    cmbColor->setObjectName(QStringLiteral("cmbColor"));
    colorLabel->setBuddy(cmbColor);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(cmbColor);
    colorRow->addStretch();

    lblStored = new QLabel(this);
    lblStored->setObjectName(QStringLiteral("lblStoredFace"));
    lblStored->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("FontButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmFont::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmFont::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picker);
    layout->addWidget(lblStored);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
    // Keeps the dialog at the layout's size, so it adapts when the note about the stored face
    // appears or goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmFont::SetFont(const TFont& font)
{
    stored = font;
    // The face this machine draws the stored one with, which the chooser lists.
    QFont shown = ToQFont(font);
    const QString drawn = QFontInfo(shown).family();
    shown.setFamily(drawn);
    picker->setCurrentFont(shown);
    // Read back rather than copied from shown: anything the chooser itself adjusts is then part of
    // the starting point and not mistaken for the user's change.
    offered = picker->currentFont();
    const std::string note = velmo::StoredFaceNote(FromAnsi(font.Name).toStdString(), drawn.toStdString());
    lblStored->setText(QString::fromStdString(note));
    lblStored->setVisible(!note.empty());

    cmbColor->clear();
    for (std::int32_t color : StandardColors())
        cmbColor->addItem(Swatch(color), ColorName(color), color);
    // A colour outside the standard list gets a row of its own, so the selection below finds the
    // stored colour in either case.
    if (cmbColor->findData(font.Color) < 0)
        cmbColor->addItem(Swatch(font.Color), ColorName(font.Color), font.Color);
    cmbColor->setCurrentIndex(cmbColor->findData(font.Color));
}

namespace {

// A font sized in pixels reports a point size of -1. Both sides of the comparison in Chosen pass
// through here, so they are measured alike.
TFontParts PartsOf(const QFont& font)
{
    return {
        font.family().toStdString(), font.pointSize(), font.bold(), font.italic(), font.underline(), font.strikeOut()};
}

} // namespace

TFont TfrmFont::Chosen() const
{
    // With Arial stored and Liberation Sans offered, picking only bold gives Arial in bold,
    // because the face still equals the offered one.
    return MergeFontChoice(stored, PartsOf(offered), PartsOf(picker->currentFont()), cmbColor->currentData().toInt());
}

void TfrmFont::accept()
{
    // The file keeps the face name as Windows-1252 text.
    const QFont now = picker->currentFont();
    // An unchanged face is not checked, since the stored name is kept for it. After a refusal the
    // return skips QDialog::accept, so the dialog stays open for another choice.
    if (now.family() != offered.family()) {
        if (const auto refused = FontNameRefusal(now.family().toStdString())) {
            Dialogs().Message(this, windowTitle(), QString::fromStdString(*refused), QMessageBox::Warning,
                              QMessageBox::Ok, QMessageBox::Ok);
            return;
        }
    }
    QDialog::accept();
}

} // namespace velmo
