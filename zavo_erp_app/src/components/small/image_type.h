#pragma once

// How a picture path is loaded: vector or raster, from the network or the
// application's assets.
#include <QColor>
#include <QFuture>
#include <QImage>
#include <QString>

#include <chrono>
#include <optional>

class QObject;

namespace zavo {

struct ImageSource
{
    enum class Kind { vector, raster };
    Kind kind = Kind::raster;
    bool network = false;
    QString path;
    bool operator==(const ImageSource &) const = default;
};

// None for an absent or empty path. The extension is the text after the last
// "." in lower case; a path is a network address when it starts with
// "http://" or "https://" written in lower case.
std::optional<ImageSource> getImageType(const std::optional<QString> &path);

// What a picture from the network may cost: past the time or the size the
// fetch is given up and the picture counts as failed.
struct ImageFetchLimits
{
    std::chrono::milliseconds timeout{10000};
    qint64 maxBytes = 8 * 1024 * 1024;
};

// The picture of a source: read at once from a file or the assets, fetched
// asynchronously from a network address (plain GET, no session headers).
// None when it cannot be read, is not a picture, or breaks the limits. The
// fetch is aborted when `context` goes.
QFuture<std::optional<QImage>> loadImage(const ImageSource &source,
                                         QObject *context,
                                         ImageFetchLimits limits = {});

} // namespace zavo
