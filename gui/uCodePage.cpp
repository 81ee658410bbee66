/*
 * Converts between QString and 8-bit text, going through UTF-16 and the code page of a character
 * set, and holds line edits to what that code page can store. KeepToCodePage puts a validator on
 * the box; the validator remembers the character it refused, and the box's inputRejected signal
 * then reads it back for the tooltip.
 */
#include "gui/uCodePage.h"

#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

namespace {

std::u16string Utf16(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

QString Quoted(char32_t character)
{
    // A char32_t may lie outside the 16-bit range, where fromUcs4 makes a surrogate pair.
    return QStringLiteral("\u201C") + QString::fromUcs4(&character, 1) + QStringLiteral("\u201D");
}

// Accepts a text when its code page can store every character; remembers the one it refused.
class TCodePageValidator : public QValidator {
public:
    TCodePageValidator(std::function<std::uint8_t()> charset, QObject* parent)
        : QValidator(parent), charsetOf(std::move(charset))
    {}

    State validate(QString& input, int&) const override
    {
        // Overwritten at each validation, so an accepted text clears the earlier refusal. The
        // member is mutable because QValidator declares validate const.
        refused = FirstUnstorable(input, charsetOf());
        // Never Intermediate: the line edit would let such a text stand while it is typed.
        return refused ? Invalid : Acceptable;
    }

    std::optional<char32_t> Refused() const { return refused; }
    TCodePage Page() const { return CodePageOfCharset(charsetOf()); }

private:
    std::function<std::uint8_t()> charsetOf;
    mutable std::optional<char32_t> refused;
};

} // namespace

QString FromAnsi(const std::string& bytes, std::uint8_t charset)
{
    const std::u16string text = AnsiToUtf16(bytes, CodePageOfCharset(charset));
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::string ToAnsi(const QString& text, std::uint8_t charset)
{
    return Utf16ToAnsi(Utf16(text), CodePageOfCharset(charset));
}

std::optional<char32_t> FirstUnstorable(const QString& text, std::uint8_t charset)
{
    // The UTF-16 overload does the search; this is not a recursion.
    return FirstUnstorable(Utf16(text), CodePageOfCharset(charset));
}

void KeepToCodePage(QLineEdit* box, const QString& field, std::function<std::uint8_t()> charset)
{
    // The box is the validator's parent and deletes it, so the pointer the lambda holds lasts as
    // long as the connection.
    auto* validator = new TCodePageValidator(std::move(charset), box);
    box->setValidator(validator);
    QObject::connect(box, &QLineEdit::inputRejected, box, [box, validator, field] {
        const auto refused = validator->Refused();
        // The signal also comes for other refusals, such as a text over the maximum length, with
        // no character to name.
        if (!refused)
            return;
        const QString text = Quoted(*refused) + QStringLiteral(" cannot be stored in ") + field +
                             QStringLiteral(": the setup data file keeps it in ") +
                             QString::fromLatin1(CodePageName(validator->Page())) + QStringLiteral(".");
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), text, box);
    });
}
