/*
 * Hands the bytes to the platform's ReplaceFile and turns a failed result into an exception that
 * tells a failed creation from a failed write.
 */
#include "designer/qt/SaveFile.h"

#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>

namespace velmo {

void SaveBytesToFile(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    const auto result = platform::ReplaceFile(QFile::encodeName(path).toStdString(), bytes.data(), bytes.size());
    if (result.Ok())
        return;
    const char* what =
        result.FailedAt == platform::TReplaceResult::Step::Create ? "Cannot create file" : "Cannot write file";
    const QString message = QString::fromLatin1(what) + QStringLiteral(" \"") + QDir::toNativeSeparators(path) +
                            QStringLiteral("\". ") + QString::fromLocal8Bit(result.Reason);
    // The text is in the local 8-bit encoding, so whoever catches it must decode what() with
    // fromLocal8Bit.
    throw EFCreateError(message.toLocal8Bit().toStdString());
}

} // namespace velmo
