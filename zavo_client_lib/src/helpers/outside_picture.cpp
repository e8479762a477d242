#include "helpers/outside_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QXmlStreamReader>

namespace zavo {

namespace {

// Inline pictures inside inline pictures: past this depth none is drawn.
constexpr int kDeepestInlinePicture = 4;

bool isSelfContainedAs(const QByteArray &format, const QByteArray &bytes, int depth);

QByteArray formatOf(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

// Whether the SVG reader, following `reference` of an `element`, stays within
// the bytes. Only an <image> reads a picture, and then only an inline one
// (read from the text after its last "base64,", as the reader does) that is
// self-contained in turn; any other element names a part of the document.
bool staysInside(QStringView element, QStringView reference, int depth)
{
    if (reference.isEmpty())
        return true;
    if (element != u"image")
        return reference.startsWith(u'#');
    if (!reference.startsWith(u"data:"))
        return false;
    const qsizetype marker = reference.lastIndexOf(u"base64,");
    if (marker < 0)
        return true; // the reader draws no inline picture of another form
    if (depth >= kDeepestInlinePicture)
        return false;
    const QByteArray inner = QByteArray::fromBase64(reference.mid(marker + 7).toLatin1());
    return isSelfContainedAs(formatOf(inner), inner, depth + 1);
}

bool isSelfContainedSvg(const QByteArray &bytes, int depth)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A link is followed by no one when the picture is drawn.
        if (xml.name() == u"a")
            continue;
        for (const QXmlStreamAttribute &attribute : xml.attributes())
            if (attribute.name() == u"href" && !staysInside(xml.name(), attribute.value(), depth))
                return false;
    }
    return !xml.hasError();
}

// `format` as QImageReader finds it in `bytes`.
bool isSelfContainedAs(const QByteArray &format, const QByteArray &bytes, int depth)
{
    if (format == "svgz")
        return false;
    if (format == "svg")
        return isSelfContainedSvg(bytes, depth);
    return true;
}

} // namespace

std::optional<QImage> decodedOutsidePicture(const QByteArray &bytes)
{
    const QByteArray format = formatOf(bytes);
    if (format.isEmpty() || !isSelfContainedAs(format, bytes, 0))
        return std::nullopt;
    QImage image;
    if (!image.loadFromData(bytes, format.constData()))
        return std::nullopt;
    return image;
}

} // namespace zavo
