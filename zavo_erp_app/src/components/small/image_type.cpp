#include "components/small/image_type.h"

#include <QRegularExpression>

namespace zavo {

std::optional<ImageSource> getImageType(const std::optional<QString> &path)
{
    if (!path || path->isEmpty())
        return std::nullopt;
    const qsizetype dot = path->lastIndexOf(QLatin1Char('.'));
    const QString extension = (dot < 0 ? *path : path->mid(dot + 1)).toLower();
    static const QRegularExpression scheme(QStringLiteral("^https?://"));
    ImageSource source;
    source.kind = extension == QLatin1String("svg") ? ImageSource::Kind::vector
                                                    : ImageSource::Kind::raster;
    source.network = scheme.match(*path).hasMatch();
    source.path = *path;
    return source;
}

} // namespace zavo
