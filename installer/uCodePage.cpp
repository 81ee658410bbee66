/*
 * Converts between 8-bit texts and QString through one of two Windows code pages, picked by
 * character set.
 */
#include "installer/uCodePage.h"

#include "project/uLanguages.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
const char* CodecName(std::uint8_t charset)
{
    // Both directions ask here, so a text decoded and encoded with the same character set goes
    // through the same code page.
    return charset == BalticCharset ? "windows-1257" : "windows-1252";
}
} // namespace

QString FromAnsi(const std::string& bytes, std::uint8_t charset)
{
    QStringDecoder decoder(CodecName(charset));
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ToAnsi(const QString& text, std::uint8_t charset)
{
    QStringEncoder encoder(CodecName(charset));
    QByteArray bytes = encoder.encode(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::uint8_t CharsetOfLanguage(std::uint8_t language)
{
    return language == PolishLanguage ? BalticCharset : DefaultCharset;
}
