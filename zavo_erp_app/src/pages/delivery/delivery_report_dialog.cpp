#include "pages/delivery/delivery_report_dialog.h"

#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "pages/delivery/delivery_today_parts.h"
#include "services/print/print_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

QLabel *reportLabel(const QString &text, bool bold = false, bool wrap = true)
{
    auto *label = new QLabel(text);
    label->setWordWrap(wrap);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// A bordered box whose lines stack in `column`.
QWidget *reportBox(QVBoxLayout *&column, const QColor &border, const std::optional<QColor> &fill = std::nullopt)
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("reportBox"));
    box->setStyleSheet(QStringLiteral("QFrame#reportBox { border: 1px solid %1; border-radius: 8px; background: %2; }"
                                      "QFrame#reportBox QLabel { border: none; background: transparent; }")
                           .arg(border.name(QColor::HexArgb),
                                fill ? fill->name(QColor::HexArgb) : QStringLiteral("transparent")));
    column = new QVBoxLayout(box);
    return box;
}

QWidget *headingLine(KitIcon icon, const QString &text, const QColor &colour)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new KitIconWidget(icon, colour, 18));
    QLabel *label = reportLabel(text, true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    row->addWidget(label, 1);
    return line;
}

} // namespace

DeliveryReportView::DeliveryReportView(DeliveryRoundInstanceOrder log, QWidget *parent)
    : QWidget(parent)
    , m_log(std::move(log))
{
    setObjectName(QStringLiteral("DeliveryReportView"));
    setMinimumWidth(760);
    auto *column = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    const DeliveryChipInfo badge = delivery_today::orderStatusInfo(m_log, std::nullopt);
    QLabel *status = reportLabel(badge.label, true, false);
    status->setObjectName(QStringLiteral("reportStatus"));
    status->setStyleSheet(QStringLiteral("color: %1; border: 1px solid %1; border-radius: 8px; padding: 2px 10px;")
                              .arg(badge.colour.name()));
    top->addWidget(status);
    if (m_log.header) {
        QLabel *number = reportLabel(m_log.header->header, false, false);
        number->setFont(QFont(QStringLiteral("monospace")));
        top->addWidget(number);
    }
    top->addStretch(1);
    column->addLayout(top);
    auto *panes = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    QLabel *intro = reportLabel(tx("Information transmitted by the deliverer from the mobile app.",
                                   "Informations transmises par le livreur depuis l'application mobile."));
    intro->setStyleSheet(QStringLiteral("color: %1;").arg(ZavoTheme::current().outline.name()));
    left->addWidget(intro);
    left->addWidget(buildCustomerCard());
    left->addWidget(buildMetaGrid());
    if (QWidget *incident = buildIncidentSection())
        left->addWidget(incident);
    if (QWidget *notes = buildObservationsSection())
        left->addWidget(notes);
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    if (QWidget *signature = buildSignatureSection())
        right->addWidget(signature);
    right->addStretch(1);
    panes->addLayout(left, 3);
    panes->addLayout(right, 2);
    column->addLayout(panes, 1);
    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    m_print = new QPushButton(tx("Print", "Imprimer"));
    m_print->setObjectName(QStringLiteral("reportPrint"));
    m_print->setEnabled(m_log.id != 0);
    connect(m_print, &QPushButton::clicked, this, &DeliveryReportView::printDeliveryProof);
    footer->addWidget(m_print);
    column->addLayout(footer);
}

QWidget *DeliveryReportView::buildCustomerCard()
{
    QVBoxLayout *lines = nullptr;
    QWidget *card = reportBox(lines, ZavoTheme::current().outline);
    if (!m_log.header) {
        lines->addWidget(reportLabel(QStringLiteral("—")));
        return card;
    }
    const SaleHeader &header = *m_log.header;
    QString name = QStringLiteral("—");
    for (const auto &candidate : {header.customerCompanyName, header.customerCommercialName})
        if (candidate && !candidate->isEmpty()) {
            name = *candidate;
            break;
        }
    lines->addWidget(reportLabel(name, true));
    QStringList address;
    for (const QString &part : {header.deliveryAddress1, header.deliveryZipCode, header.deliveryCity})
        if (!part.isEmpty())
            address.append(part);
    if (!address.isEmpty())
        lines->addWidget(reportLabel(address.join(QLatin1Char(' '))));
    const QString phone = !header.contactPhone.isEmpty() ? header.contactPhone : header.contactMobilePhone;
    if (!phone.isEmpty())
        lines->addWidget(headingLine(KitIcon::phone, phone, ZavoTheme::current().onSurface));
    if (header.totalAmount)
        lines->addWidget(reportLabel(tx("Amount", "Montant") + QStringLiteral(" ")
                                         + QLocale(QLocale::French, QLocale::France)
                                               .toCurrencyString(*header.totalAmount, QStringLiteral("€"), 2),
                                     true));
    return card;
}

QString DeliveryReportView::gpsText(const DeliveryRoundInstanceOrder &log)
{
    if (!log.latitude || !log.longitude)
        return QStringLiteral("—");
    return QString::number(*log.latitude, 'f', 4) + QStringLiteral(", ") + QString::number(*log.longitude, 'f', 4);
}

QWidget *DeliveryReportView::buildMetaGrid()
{
    auto *grid = new QWidget;
    auto *row = new QHBoxLayout(grid);
    row->setContentsMargins(0, 0, 0, 0);
    const QString round = m_log.roundName && !m_log.roundName->isEmpty() ? *m_log.roundName
                                                                         : m_log.roundCode.value_or(QStringLiteral("—"));
    const QList<std::pair<QString, QString>> cells{
        {tx("Deliverer", "Livreur"), m_log.delivererName.value_or(QStringLiteral("—"))},
        {tx("Round", "Tournée"), round},
        {QStringLiteral("GPS"), gpsText(m_log)}};
    for (const auto &[label, value] : cells) {
        QVBoxLayout *lines = nullptr;
        QWidget *cell = reportBox(lines, ZavoTheme::current().outline);
        lines->addWidget(reportLabel(label));
        lines->addWidget(reportLabel(value, true, false));
        row->addWidget(cell, 1);
    }
    return grid;
}

std::optional<QString> DeliveryReportView::incidentReasonLabel(const DeliveryRoundInstanceOrder &log)
{
    if (!log.reason)
        return std::nullopt;
    if (*log.reason == QLatin1String("UNABLE_TO_ACCESS"))
        return tx("Access impossible", "Accès impossible");
    if (*log.reason == QLatin1String("REFUSED"))
        return log.refusedDetails.isEmpty() ? tx("Full delivery refusal", "Refus total de livraison")
                                            : tx("Partial delivery refusal", "Refus partiel de livraison");
    return *log.reason;
}

QWidget *DeliveryReportView::buildIncidentSection()
{
    if (m_log.status != QLatin1String("NOT_DELIVERED") || (!m_log.reason && !m_log.comment))
        return nullptr;
    const QColor error = ZavoTheme::current().error;
    QColor fill = error;
    fill.setAlphaF(0.12);
    QColor border = error;
    border.setAlphaF(0.4);
    QVBoxLayout *lines = nullptr;
    QWidget *box = reportBox(lines, border, fill);
    lines->addWidget(headingLine(KitIcon::warning, tx("Reported incident", "Incident déclaré"), error));
    if (const auto reason = incidentReasonLabel(m_log))
        lines->addWidget(reportLabel(*reason, true));
    if (!m_log.refusedDetails.isEmpty()) {
        const qsizetype n = m_log.refusedDetails.size();
        lines->addWidget(reportLabel(n == 1 ? tx("1 refused line", "1 ligne refusée")
                                            : QString::number(n) + tx(" refused lines", " lignes refusées")));
        for (const auto &detail : m_log.refusedDetails) {
            QString text = QStringLiteral("—");
            if (detail.salDetail) {
                text = detail.salDetail->productCode;
                if (detail.salDetail->label1)
                    text += QStringLiteral(" — ") + *detail.salDetail->label1;
            }
            lines->addWidget(headingLine(KitIcon::cross, text, error));
        }
    }
    if (m_log.comment && !m_log.comment->isEmpty()) {
        QLabel *comment = reportLabel(QStringLiteral("« ") + *m_log.comment + QStringLiteral(" »"));
        QFont italic = comment->font();
        italic.setItalic(true);
        comment->setFont(italic);
        lines->addWidget(comment);
    }
    return box;
}

QWidget *DeliveryReportView::buildObservationsSection()
{
    if (!m_log.comment || m_log.status == QLatin1String("NOT_DELIVERED"))
        return nullptr;
    QVBoxLayout *lines = nullptr;
    QWidget *box = reportBox(lines, ZavoTheme::current().outline);
    lines->addWidget(headingLine(KitIcon::list,
                                 tx("Deliverer observations", "Observations du livreur"),
                                 ZavoTheme::current().onSurface));
    lines->addWidget(reportLabel(*m_log.comment));
    return box;
}

QWidget *DeliveryReportView::buildSignatureSection()
{
    if (!m_log.signatureRefused && !m_log.signerName)
        return nullptr;
    QVBoxLayout *lines = nullptr;
    QWidget *box = reportBox(lines, ZavoTheme::current().outline);
    lines->addWidget(headingLine(KitIcon::pencil,
                                 tx("Recipient signature", "Signature du destinataire"),
                                 ZavoTheme::current().onSurface));
    if (m_log.signatureRefused)
        lines->addWidget(headingLine(KitIcon::cross,
                                     tx("Signature refused by the customer", "Signature refusée par le client"),
                                     ZavoTheme::current().error));
    else
        lines->addWidget(headingLine(KitIcon::person,
                                     tx("Signatory", "Signataire") + QStringLiteral(" : ") + *m_log.signerName,
                                     ZavoTheme::current().onSurface));
    return box;
}

void DeliveryReportView::printDeliveryProof()
{
    if (m_log.id == 0)
        return;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    const QString title = QStringLiteral("Preuve de livraison - ") + (m_log.header ? m_log.header->header : QString());
    QPointer<DeliveryReportView> self(this);
    PrintService::printDeliveryProof(m_log.id).then(this, [self, ticket, title](const ZavoResponseDTO<FileResponse> &reply) {
        DialogHelper::hideLoadingDialog(ticket);
        if (!self)
            return;
        if (const auto file = ApiHelpers::readResponse(reply, self.data(), false, true).result())
            Utils::displayPdfView(self.data(), title, file->content, file->filename);
    });
}

QStringList DeliveryReportView::shownTexts() const
{
    QStringList texts;
    for (const QLabel *label : findChildren<QLabel *>())
        if (!label->text().isEmpty())
            texts.append(label->text());
    return texts;
}

QFuture<void> DeliveryReportDialog::show(QWidget *context, const DeliveryRoundInstanceOrder &log)
{
    auto *view = new DeliveryReportView(log);
    return DialogHelper::customDialog(context,
                                      new ZavoDialogModalHeader(tx("Delivery declaration", "Déclaration de livraison")),
                                      view)
        .then([](const std::optional<QVariant> &) {});
}

} // namespace zavo
