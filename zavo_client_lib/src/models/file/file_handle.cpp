/*
 * Makes file handles from a path or from bytes and reads them back; an empty path is what marks a
 * file as held in memory.
 */
#include "models/file/file_handle.h"

#include <QFile>
#include <QFileInfo>

namespace zavo {

// The disk is not touched here, so a missing file shows up only in readAll() or size().
FileHandle FileHandle::fromPath(const QString &path, std::optional<QString> contentType)
{
    FileHandle handle;
    handle.m_path = path;
    handle.m_name = QFileInfo(path).fileName();
    handle.m_contentType = std::move(contentType);
    return handle;
}

FileHandle FileHandle::fromBytes(const QString &name,
                                 QByteArray bytes,
                                 std::optional<QString> contentType)
{
    FileHandle handle;
    handle.m_name = name;
    handle.m_bytes = std::move(bytes);
    handle.m_contentType = std::move(contentType);
    return handle;
}

std::optional<QByteArray> FileHandle::readAll() const
{
    if (isInMemory())
        return m_bytes;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

qint64 FileHandle::size() const
{
    if (isInMemory())
        return m_bytes.size();
    // This asks whether the file exists, not whether it can be opened: size() may give a number
    // where readAll() gives none.
    const QFileInfo info(m_path);
    return info.exists() ? info.size() : -1;
}

} // namespace zavo
