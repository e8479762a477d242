/*
 * Compares two images pixel by pixel and keeps the widest gap found in any channel, alpha
 * included.
 */
#include "image_difference.h"

#include <algorithm>
#include <cstdlib>

namespace zavo::test {

int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 255;
    // Both go to one format of 32 bits a pixel, so that the QRgb casts below fit whatever format
    // came in.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            // (10, 20, 30, 255) against (10, 25, 28, 255) gives 5, from green.
            largest = std::max({largest,
                                std::abs(qRed(p[col]) - qRed(q[col])),
                                std::abs(qGreen(p[col]) - qGreen(q[col])),
                                std::abs(qBlue(p[col]) - qBlue(q[col])),
                                std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
        }
    }
    return largest;
}

} // namespace zavo::test
