/*
 * Shows a report's stored photos as small tiles and opens one of them on a black full-screen page.
 * A tile starts its download in the constructor, keeps the decoded picture in m_image and then
 * emits loaded(), whether or not a picture came. Painting, clicks and keys all test or use that
 * one image, so a tile still loading has nothing to open. A click or key passes the image to
 * DeliveryPhotoFullscreen::show(), which wraps the view in a dialog and returns a future that ends
 * with it.
 */
#include "pages/delivery/delivery_report_photos.h"

#include "components/zavo_loader.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/outside_picture.h"
#include "l10n/tx.h"
#include "services/file/file_service.h"
#include "styles/zavo_input_styles.h"
#include "theme/components/zavo_zoomable_image.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zavo {

DeliveryReportPhotoTile::DeliveryReportPhotoTile(FileInformation file, QString entityType, QWidget *parent)
    : QWidget(parent)
    , m_file(std::move(file))
    , m_entityType(std::move(entityType))
{
    setObjectName(QStringLiteral("reportPhoto%1").arg(m_file.id));
    setFixedSize(kTileSize, kTileSize);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip(m_file.filename);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_spinner = new ZavoLoader(this, std::nullopt, std::nullopt, 28.0, 28.0);
    column->addWidget(m_spinner, 0, Qt::AlignCenter);
    download();
}

QSize DeliveryReportPhotoTile::sizeHint() const
{
    return {kTileSize, kTileSize};
}

// Runs once, from the constructor. The answer is handled with the tile as context, and the
// QPointer guards it as well, because the tile can be destroyed before the answer comes.
void DeliveryReportPhotoTile::download()
{
    const FileDownloadRequest request{m_entityType, m_file.id, true};
    QPointer<DeliveryReportPhotoTile> self(this);
    FileService::downloadFile(request).then(this, [self](const ZavoResponseDTO<FileResponse> &reply) {
        if (!self)
            return;
        // Read without a context: a photo that cannot be had simply is not shown.
        const auto file = ApiHelpers::readResponse(reply).result();
        // A missing file and bytes that do not decode end alike: m_image stays or becomes null,
        // and the tile is hidden below.
        if (file)
            self->m_image = decodedOutsidePicture(file->content).value_or(QImage());
        self->m_loading = false;
        self->m_spinner->hide();
        // A tile without a picture takes no room in its row.
        self->setVisible(!self->m_image.isNull());
        self->update();
        // Comes last, so a listener already sees isLoading() false and the final hasImage().
        emit self->loaded();
    });
}

void DeliveryReportPhotoTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(rect()), 8, 8);
    if (m_image.isNull()) {
        painter.fillPath(rounded, ZavoTheme::current().outline.lighter(160));
        return;
    }
    painter.setClipPath(rounded);
    // Cropped to fill the square: the middle of the picture.
    const QSizeF size = QSizeF(m_image.size()).scaled(QSizeF(this->size()), Qt::KeepAspectRatioByExpanding);
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
    if (hasFocus()) {
        // The ring is drawn unclipped, otherwise the rounded clip would cut its outer half at the
        // corners.
        painter.setClipping(false);
        painter.setPen(QPen(ZavoInputStyles::focusColour(), 2));
        painter.drawPath(rounded);
    }
}

void DeliveryReportPhotoTile::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the tile opens nothing, so a press can still be cancelled by dragging
    // away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        showFullscreen();
}

void DeliveryReportPhotoTile::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        showFullscreen();
        return;
    }
    // Other keys go to the base class, which leaves them for the parent widget to handle.
    QWidget::keyPressEvent(event);
}

QFuture<void> DeliveryReportPhotoTile::showFullscreen()
{
    // While loading, or after a failed read, the caller gets a future that has already finished.
    if (m_image.isNull())
        return QtFuture::makeReadyFuture();
    return DeliveryPhotoFullscreen::show(this, m_image);
}

DeliveryPhotoFullscreen::DeliveryPhotoFullscreen(const QImage &image, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("photoFullscreen"));
    // A QWidget subclass paints its style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#photoFullscreen { background: black; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_viewer = new ZavoZoomableImage(image, this);
    column->addWidget(m_viewer);
    // Kept out of the layout so that it floats over the picture; resizeEvent() places it.
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("photoFullscreenClose"));
    m_close->setIcon(kitIcon(KitIcon::cross, Qt::white, 24));
    m_close->setIconSize({24, 24});
    m_close->setFixedSize(40, 40);
    m_close->setFlat(true);
    m_close->setToolTip(tx("Close", "Fermer"));
    m_close->setStyleSheet(QStringLiteral("QPushButton { border: none; background: rgba(0,0,0,0.5);"
                                          " border-radius: 20px; }"
                                          "QPushButton:focus { border: 2px solid white; }"));
    connect(m_close, &QPushButton::clicked, this, [this] { DialogHelper::close(this); });
}

QSize DeliveryPhotoFullscreen::sizeHint() const
{
    return m_preferred;
}

void DeliveryPhotoFullscreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // In a view 800 wide the 40-pixel button lands at x = 752, 8 pixels from the right edge.
    m_close->move(width() - m_close->width() - 8, 8);
    m_close->raise();
}

QFuture<void> DeliveryPhotoFullscreen::show(QWidget *context, const QImage &image)
{
    auto *view = new DeliveryPhotoFullscreen(image);
    // As large as the window: the dialog layer keeps its margin all round.
    view->m_preferred = context->window()->size();
    CustomDialogOptions options;
    options.background = [] { return QColor(Qt::black); };
    options.contentPadding = QMargins(0, 0, 0, 0);
    options.cornerRadius = 0;
    options.initialFocus = view->closeButton();
    // The dialog's result is dropped: callers learn only that the view was closed.
    return DialogHelper::customDialog(context, nullptr, view, options).then([](const std::optional<QVariant> &) {});
}

} // namespace zavo

#include "moc_delivery_report_photos.cpp"
