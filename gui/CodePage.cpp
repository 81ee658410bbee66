/*
 * Converts between Qt's UTF-16 strings and the 8-bit texts of a character set, and keeps a line
 * edit to what its owner accepts. The conversions turn the character set into a code page and
 * leave the mapping to the project's functions. KeepToCodePage joins a validator, which asks the
 * owner about each edited text, to a tooltip that shows the answer it kept.
 */
#include "gui/CodePage.h"

#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

namespace velmo {

namespace {

std::u16string Utf16(const QString& text)
{
    // Both sides count UTF-16 units, so a character outside the basic plane counts as two.
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

// Accepts a text its owner does not refuse; remembers the message of the last refusal.
class TCodePageValidator : public QValidator {
public:
    TCodePageValidator(std::function<std::optional<std::string>(const std::string&)> refusal, QObject* parent)
        : QValidator(parent), refusalOf(std::move(refusal))
    {}

    State validate(QString& input, int&) const override
    {
        // Kept because inputRejected carries no reason; validate is const, hence the mutable
        // field. An accepted text clears the message.
        refused = refusalOf(input.toStdString());
        return refused ? Invalid : Acceptable;
    }

    const std::optional<std::string>& Refused() const { return refused; }

private:
    std::function<std::optional<std::string>(const std::string&)> refusalOf;
    mutable std::optional<std::string> refused;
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
    return FirstUnstorable(Utf16(text), CodePageOfCharset(charset));
}

void KeepToCodePage(QLineEdit* box, std::function<std::optional<std::string>(const std::string&)> refusal)
{
    // The box is the validator's parent and the connection's context, so the captured pointers
    // last as long as the slot can run.
    auto* validator = new TCodePageValidator(std::move(refusal), box);
    box->setValidator(validator);
    QObject::connect(box, &QLineEdit::inputRejected, box, [box, validator] {
        if (const auto& message = validator->Refused())
            QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), QString::fromStdString(*message), box);
    });
}

} // namespace velmo
