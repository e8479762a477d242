#include "components/files/file_thumbnail.h"

#include "components/files/file_icons.h"
#include "helpers/answer_limit.h"
#include "helpers/direct_address.h"
#include "helpers/outside_picture.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zavo {

namespace {

constexpr QRgb kThumbnailBrand = 0xFF1E4E7B;
// The most device pixels a screen gives each of the thumbnail's pixels.
constexpr int kDensestPixelRatio = 4;

// What a thumbnail keeps of its picture: the middle, cut to its square, no
// larger than the square on the densest screen. A photo kept whole held its
// 48 MB of pixels for as long as its panel was open, for each photo shown.
QImage keptForSquare(const QImage &picture, int side)
{
    const int cut = std::min(picture.width(), picture.height());
    QImage square
        = picture.copy((picture.width() - cut) / 2, (picture.height() - cut) / 2, cut, cut);
    const int largest = side * kDensestPixelRatio;
    if (cut > largest)
        square = square.scaled(largest, largest, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return square;
}

} // namespace

QNetworkAccessManager *FileThumbnail::pictureClient()
{
    static QPointer<QNetworkAccessManager> client;
    if (!client)
        client = new QNetworkAccessManager(QCoreApplication::instance());
    return client;
}

FileThumbnail::FileThumbnail(QFuture<std::optional<QString>> address, int size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
{
    setFixedSize(size, size);
    address.then(this, [this](const std::optional<QString> &url) {
        if (url && !url->isEmpty())
            fetch(*url);
        else
            setState(State::failed);
    });
}

FileThumbnail::~FileThumbnail()
{
    if (m_reply)
        m_reply->abort();
}

// The address is a direct address of the server, and so is every place it
// redirects to: https, or http on this computer.
void FileThumbnail::fetch(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!isFetchableDirectAddress(url)) {
        setState(State::failed);
        return;
    }
    setState(State::loading);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    m_reply = pictureClient()->get(request);
    QNetworkReply *reply = m_reply;
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
        if (isFetchableDirectAddress(target))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        m_received = total > 0 ? double(received) / double(total) : -1;
        update();
    });
    // A picture past the answer limit is given up as it comes.
    const auto body = collectBody(reply, ReadAhead::limitedFromTheStart);
    connect(reply, &QNetworkReply::finished, this, [this, reply, body] {
        reply->deleteLater();
        std::optional<QImage> picture;
        if (!body->tooLarge && reply->error() == QNetworkReply::NoError)
            picture = decodedOutsidePicture(takeBody(*body, reply));
        if (picture) {
            m_picture = QPixmap::fromImage(keptForSquare(*picture, m_size));
            m_shown = QPixmap();
            setState(State::shown);
        } else {
            setState(State::failed);
        }
    });
}

void FileThumbnail::setState(State state)
{
    m_state = state;
    update();
    emit stateChanged(state);
}

// The middle of the picture, cut to the thumbnail's shape before it is
// scaled: scaled whole to cover the square, a picture 10 pixels wide and
// 270 000 high would take a gigabyte.
QPixmap FileThumbnail::shownPicture()
{
    const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
    if (m_shown.size() == pixels)
        return m_shown;
    const QSizeF middle = QSizeF(pixels).scaled(QSizeF(m_picture.size()), Qt::KeepAspectRatio);
    const QRect cut(QPointF((m_picture.width() - middle.width()) / 2,
                            (m_picture.height() - middle.height()) / 2)
                        .toPoint(),
                    middle.toSize().expandedTo(QSize(1, 1)));
    m_shown = m_picture.copy(cut).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return m_shown;
}

void FileThumbnail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_state == State::shown) {
        QPainterPath clip;
        clip.addRoundedRect(box, 4, 4);
        painter.setClipPath(clip);
        painter.drawPixmap(rect(), shownPicture());
        painter.setClipping(false);
        painter.setPen(QPen(QColor(0xFFBDBDBD), 1));
        painter.drawRoundedRect(box, 4, 4);
        return;
    }
    if (m_state == State::failed) {
        paintFileIcon(painter, QRectF(rect()), FileIconKind::image, QColor(kThumbnailBrand));
        return;
    }
    // Waiting: an endless ring, or the share of bytes received.
    const QRectF ring = box.adjusted(width() * 0.3, height() * 0.3, -width() * 0.3, -height() * 0.3);
    painter.setPen(QPen(QColor(kThumbnailBrand), 2, Qt::SolidLine, Qt::RoundCap));
    const int span = m_received >= 0 ? int(m_received * 360 * 16) : 90 * 16;
    painter.drawArc(ring, 90 * 16, -span);
}

} // namespace zavo

#include "moc_file_thumbnail.cpp"
