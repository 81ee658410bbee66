/*
 * Writes a byte buffer to disk through a temporary file that takes the target's name only at
 * commit, so a failed save leaves the old file as it was; each failing step throws EFCreateError.
 */
#include "designer/uSaveFile.h"

#include <QDir>
#include <QSaveFile>

namespace {

[[noreturn]] void Fail(const char* what, const QString& path, const QString& reason)
{
    QString message = QString::fromLatin1(what) + QStringLiteral(" \"") + QDir::toNativeSeparators(path)
                      + QStringLiteral("\". ") + reason;
    throw EFCreateError(message.toLocal8Bit().toStdString());
}

} // namespace

void SaveBytesToFile(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Fail("Cannot create file", path, file.errorString());
    // An empty buffer skips the write, and the commit still leaves an empty file at the path.
    const auto size = static_cast<qint64>(bytes.size());
    // The destructor of an uncommitted QSaveFile removes its temporary file.
    if (size > 0 && file.write(reinterpret_cast<const char*>(bytes.data()), size) != size)
        Fail("Cannot write file", path, file.errorString());
    if (!file.flush())
        Fail("Cannot write file", path, file.errorString());
    if (!file.commit())
        Fail("Cannot write file", path, file.errorString());
}
