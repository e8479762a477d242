#pragma once

// What the deliverer reported from the phone for one order of a run, read
// only: the outcome, the customer and amount, who delivered it on which
// round and where, the incident or the observations, the signer; and the
// delivery proof the server prints.
#include "models/delivery/delivery_round_instance_order.h"
#include "models/file/file_information.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QWidget>

#include <utility>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zavo {

class DeliveryReportPhotoTile;
class ZavoTileMap;

class DeliveryReportView : public QWidget
{
    Q_OBJECT
public:
    explicit DeliveryReportView(DeliveryRoundInstanceOrder log, QWidget *parent = nullptr);

    const DeliveryRoundInstanceOrder &log() const { return m_log; }
    QPushButton *printButton() const { return m_print; }
    // The texts of the report, for tests.
    QStringList shownTexts() const;

    // "48.8566, 2.3522"; "—" without both coordinates.
    static QString gpsText(const DeliveryRoundInstanceOrder &log);
    static std::optional<QString> incidentReasonLabel(const DeliveryRoundInstanceOrder &log);
    // The caption of a refused line's photos: its label, else its product
    // code, else "Article #" and the refused line's id.
    static QString detailCaption(const DeliveryRoundInstanceOrder &log, qint64 detailId);

    // Null without both coordinates.
    ZavoTileMap *map() const { return m_map; }
    const QByteArray &signature() const { return m_signature; }
    bool isLoading() const { return m_signatureLoading || m_photosLoading || m_detailPhotosLoading; }
    const QList<FileInformation> &photoFiles() const { return m_photoFiles; }
    // Refused line id to its photos, in the order the answers came.
    const QList<std::pair<qint64, QList<FileInformation>>> &detailPhotoFiles() const { return m_detailPhotoFiles; }
    // The tiles of the order's photos, then those of the refused lines.
    QList<DeliveryReportPhotoTile *> photoTiles() const;

private:
    QWidget *buildCustomerCard();
    QWidget *buildMetaGrid();
    QWidget *buildGpsSection();
    QWidget *buildIncidentSection();
    QWidget *buildObservationsSection();
    QWidget *buildRightPane();
    void refreshSignatureSection();
    void refreshPhotosSection();
    void refreshDetailPhotosSection();
    void loadSignature();
    void signatureLoaded(QByteArray bytes, bool unread = false);
    void loadPhotoFiles();
    void loadDetailPhotoFiles();
    void printDeliveryProof();

    DeliveryRoundInstanceOrder m_log;
    QPushButton *m_print = nullptr;
    ZavoTileMap *m_map = nullptr;
    QWidget *m_signatureHost = nullptr;
    QWidget *m_photosHost = nullptr;
    QWidget *m_detailPhotosHost = nullptr;
    QByteArray m_signature;
    bool m_signatureLoading = false;
    // A read that failed is said in its section: it is no signature or photo.
    bool m_signatureUnread = false;
    QList<FileInformation> m_photoFiles;
    bool m_photosLoading = false;
    bool m_photosUnread = false;
    QList<std::pair<qint64, QList<FileInformation>>> m_detailPhotoFiles;
    bool m_detailPhotosLoading = false;
    bool m_detailPhotosUnread = false;
};

class DeliveryReportDialog
{
public:
    // Opens the report of `log`; ends when it is closed.
    static QFuture<void> show(QWidget *context, const DeliveryRoundInstanceOrder &log);
};

} // namespace zavo
