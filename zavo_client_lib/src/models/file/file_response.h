#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace zavo {

// One file made or kept by the server: a printed document, a download, an
// export. The content travels as Base64 text and is held here as bytes.
struct FileResponse
{
    QString filename;
    QString contentType;
    QByteArray content;

    bool operator==(const FileResponse &) const = default;
};

QString toString(const FileResponse &value);

inline size_t qHash(const FileResponse &value, size_t seed = 0)
{
    return qHashMulti(seed,
                      QStringLiteral("FileResponse"),
                      value.filename,
                      value.contentType,
                      value.content);
}

} // namespace zavo
