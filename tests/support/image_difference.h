#pragma once

#include <QImage>

namespace zavo::test {

// Where strokes overlap, one image blended once and strokes blended one
// after the other round differently: by a level or two of one channel.
constexpr int kImperceptible = 2;

// The largest difference of one channel between two images of one size;
// 255 for images of different sizes.
int largestDifference(const QImage &a, const QImage &b);

} // namespace zavo::test
