#pragma once

// Pictures whose bytes come from outside (the server, a file host, a map
// service), drawn only when they hold all they draw.
#include <QByteArray>
#include <QImage>

#include <optional>

namespace zavo {

// The picture of `bytes` when they decode and draw nothing but themselves:
// any raster picture, and an SVG whose references all point inside the
// document ("#id") or are inline pictures ("data:") that hold all they draw
// in turn. Qt's SVG reader loads the file an <image> names: a picture of the
// machine, a network share, a pipe that never ends. A compressed SVG cannot
// be looked into here, so it is not drawn either.
std::optional<QImage> decodedOutsidePicture(const QByteArray &bytes);

} // namespace zavo
