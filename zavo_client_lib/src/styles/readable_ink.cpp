#include "styles/readable_ink.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zavo {

namespace {

double linearChannel(double v)
{
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Painted components judge their colours on every paint: the channels of
// 8-bit colours, nearly all of them, are looked up instead of raised to a
// power each time.
double linearChannel16(quint16 value)
{
    static const std::array<double, 256> eightBit = [] {
        std::array<double, 256> table{};
        for (int i = 0; i < 256; ++i)
            table[i] = linearChannel(i / 255.0);
        return table;
    }();
    return value % 257 == 0 ? eightBit[value / 257] : linearChannel(value / 65535.0);
}

double inkLuminance(const QColor &c)
{
    const QRgba64 rgb = c.rgba64();
    return 0.2126 * linearChannel16(rgb.red()) + 0.7152 * linearChannel16(rgb.green())
           + 0.0722 * linearChannel16(rgb.blue());
}

// Rounded to whole 8-bit channels: the shade is judged as style sheets and
// images will show it, not as a finer colour that rounds to a paler one.
QColor inkMix(const QColor &from, const QColor &to, double t)
{
    auto channel = [t](double a, double b) { return int(std::lround((a + (b - a) * t) * 255)); };
    return QColor(channel(from.redF(), to.redF()),
                  channel(from.greenF(), to.greenF()),
                  channel(from.blueF(), to.blueF()));
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = inkLuminance(a), lb = inkLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &ink, const QColor &background, double minimum)
{
    if (contrastRatio(ink, background) >= minimum)
        return ink;
    const QColor end = inkLuminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    for (int step = 1; step <= 20; ++step) {
        const QColor shade = inkMix(ink, end, step / 20.0);
        if (contrastRatio(shade, background) >= minimum)
            return shade;
    }
    return end;
}

QColor colourOver(const QColor &fill, const QColor &behind)
{
    QColor opaque = fill;
    opaque.setAlpha(255);
    return inkMix(behind, opaque, fill.alphaF());
}

} // namespace zavo
