#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zavo {

// A file the user chose in the file picker or dropped on the window: known by
// its path on disk or by its bytes in memory, with a name and, when known, a
// content type. Uploads read it whole.
class FileHandle
{
public:
    FileHandle() = default;
    static FileHandle fromPath(const QString &path,
                               std::optional<QString> contentType = std::nullopt);
    static FileHandle fromBytes(const QString &name,
                                QByteArray bytes,
                                std::optional<QString> contentType = std::nullopt);

    const QString &name() const { return m_name; }
    const QString &path() const { return m_path; } // empty for a file in memory
    const std::optional<QString> &contentType() const { return m_contentType; }
    bool isInMemory() const { return m_path.isEmpty(); }

    // All its bytes; none when the file on disk cannot be read.
    std::optional<QByteArray> readAll() const;
    // The file's size in bytes, -1 when unknown.
    qint64 size() const;

private:
    QString m_name;
    QString m_path;
    QByteArray m_bytes;
    std::optional<QString> m_contentType;
};

} // namespace zavo
