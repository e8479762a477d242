#pragma once

// Picture bytes for tests: PNGs of one colour, and for the pictures that come
// from outside, a red picture file of the machine and SVGs that name it, which
// Qt's SVG reader would draw.
#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zavo::test {

inline QByteArray pngOf(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

inline int redPixels(const QImage &image)
{
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
    return red;
}

inline QByteArray svgOf(const QByteArray &body, const QByteArray &doctype = {})
{
    return doctype
           + "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
             " width=\"8\" height=\"8\">"
           + body + "</svg>";
}

inline QByteArray imageNaming(const QByteArray &reference)
{
    return "<image x=\"0\" y=\"0\" width=\"8\" height=\"8\" xlink:href=\"" + reference + "\"/>";
}

// A red PNG in a folder of its own, removed with it.
class LocalRedPicture
{
public:
    LocalRedPicture()
    {
        EXPECT_TRUE(m_folder.isValid());
        m_path = m_folder.filePath(QStringLiteral("local.png")).toUtf8();
        QFile file(QString::fromUtf8(m_path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pngOf(QSize(8, 8), Qt::red));
    }
    const QByteArray &path() const { return m_path; }
    // An SVG whose one picture is this file.
    QByteArray svgNamingIt() const { return svgOf(imageNaming(m_path)); }

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
};

} // namespace zavo::test
