#pragma once

// How a picture path is loaded: vector or raster, from the network or the
// application's assets.
#include <QColor>
#include <QString>

#include <optional>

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

} // namespace zavo
