#pragma once

// What the deliverer reported from the phone for one order of a run, read
// only: the outcome, the customer and amount, who delivered it on which
// round and where, the incident or the observations, the signer; and the
// delivery proof the server prints.
#include "models/delivery/delivery_round_instance_order.h"

#include <QFuture>
#include <QWidget>

class QLabel;
class QPushButton;

namespace zavo {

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

private:
    QWidget *buildCustomerCard();
    QWidget *buildMetaGrid();
    QWidget *buildIncidentSection();
    QWidget *buildObservationsSection();
    QWidget *buildSignatureSection();
    void printDeliveryProof();

    DeliveryRoundInstanceOrder m_log;
    QPushButton *m_print = nullptr;
};

class DeliveryReportDialog
{
public:
    // Opens the report of `log`; ends when it is closed.
    static QFuture<void> show(QWidget *context, const DeliveryRoundInstanceOrder &log);
};

} // namespace zavo
