#pragma once

// The pictures of a delivery report: one 88 x 88 tile per stored photo,
// downloaded when the tile is made and opened full screen on a click.
#include "models/file/file_information.h"

#include <QFuture>
#include <QImage>
#include <QWidget>

class QPushButton;

namespace zavo {

class ZavoZoomableImage;

class DeliveryReportPhotoTile : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTileSize = 88;

    // `entityType` is the domain the photo is kept under ("DELIVERY_ORDER",
    // "DELIVERY_ORDER_DETAIL").
    DeliveryReportPhotoTile(FileInformation file, QString entityType, QWidget *parent = nullptr);

    const FileInformation &file() const { return m_file; }
    bool isLoading() const { return m_loading; }
    bool hasImage() const { return !m_image.isNull(); }
    const QImage &image() const { return m_image; }
    // The full-screen view of the picture; ends when it is closed.
    QFuture<void> showFullscreen();

    QSize sizeHint() const override;

signals:
    void loaded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void download();

    FileInformation m_file;
    QString m_entityType;
    QImage m_image;
    bool m_loading = true;
    QWidget *m_spinner = nullptr;
};

// The black full-screen view of one picture, zoomable and pannable, with
// its white close button in the top right corner.
class DeliveryPhotoFullscreen : public QWidget
{
    Q_OBJECT
public:
    explicit DeliveryPhotoFullscreen(const QImage &image, QWidget *parent = nullptr);

    ZavoZoomableImage *viewer() const { return m_viewer; }
    QPushButton *closeButton() const { return m_close; }

    static QFuture<void> show(QWidget *context, const QImage &image);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ZavoZoomableImage *m_viewer = nullptr;
    QPushButton *m_close = nullptr;
    QSize m_preferred{800, 600};
};

} // namespace zavo
