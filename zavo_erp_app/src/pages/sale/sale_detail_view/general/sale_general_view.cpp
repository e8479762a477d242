#include "pages/sale/sale_detail_view/general/sale_general_view.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "components/zavo_tile_map.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/document_editor/header/delivery_map_view.h"
#include "pages/sale/sale_detail_view/general/sale_header_rules.h"
#include "theme/components/zavo_shadow_container.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

SaleGeneralView::SaleGeneralView(SaleDetailChangeNotifier &provider,
                                 const ModuleProvider *modules,
                                 QWidget *parent)
    : DocumentGeneralTab(provider, parent)
    , m_provider(provider)
    , m_modules(modules)
{
    setObjectName(QStringLiteral("SaleGeneralView"));
    const Scale scale = Scale::of(this);
    const int gap = int(scale.sf(12));

    ZavoShadowContainer *general = buildGeneralPart();
    m_creditNoteCard = buildCreditNoteInfoPart();
    ZavoShadowContainer *orderReference = buildOrderReferencePart();
    ZavoShadowContainer *taxes = buildTaxPart();
    ZavoShadowContainer *billing = buildBillingAddressPart();
    ZavoShadowContainer *delivery = buildDeliveryAddressPart();
    ZavoShadowContainer *contact = buildContactPart();
    ZavoShadowContainer *deliveryInfos = buildDeliveryInfosPart();
    ZavoShadowContainer *mapCard = buildMapCard();

    auto *contactColumn = cardColumn(gap, {contact, deliveryInfos, CardItem::space(1)});
    auto *column = cardColumn(
        gap,
        {cardRow(gap, {{general, 2}, {m_creditNoteCard, 1}, {orderReference, 1}, {taxes, 1}}),
         cardRow(gap, {{billing, 1}, {delivery, 1}}),
         cardRow(gap, {{contactColumn, 7}, {mapCard, 3}}),
         CardItem::space(1)});
    setScrolledBody(column, QStringLiteral("saleGeneralBody"));

    initFormViewPage(&provider);
    startUp();
}

SaleGeneralView::~SaleGeneralView() = default;

// After the first frame: the delivery date takes the focus on an editable
// document, and the map opens on the delivery address.
void SaleGeneralView::startUp()
{
    if (m_started)
        return;
    m_started = true;
    QTimer::singleShot(0, this, [this] {
        if (!m_readOnly && isVisible())
            m_deliveryDate->lineEdit()->setFocus(Qt::OtherFocusReason);
        m_mapView->locateNow(deliveryAddressParts());
        setHeaderControllers();
    });
}

void SaleGeneralView::showEvent(QShowEvent *event)
{
    DocumentGeneralTab::showEvent(event);
}

void SaleGeneralView::setHeaderControllers()
{
    const auto &header = m_provider.object();
    const QString remark = header ? header->remark.value_or(QString()) : QString();
    if (m_remark && m_remark->text() != remark)
        m_remark->setText(remark);
}

void SaleGeneralView::refreshLock()
{
    const auto &header = m_provider.object();
    lockFields(header && header->invoiceId.has_value());
    if (m_language)
        m_language->setEnabled(!m_readOnly);
    m_changeAddress->setVisible(!m_readOnly);
}

void SaleGeneralView::deliveryDateReported(const std::optional<QDateTime> &date)
{
    const auto &header = m_provider.object();
    if (!date || !date->isValid() || !header)
        return;
    const std::optional<QDateTime> previous
        = header->deliveryDate ? std::optional<QDateTime>(header->deliveryDate->toLocal().toQDateTime())
                               : std::nullopt;
    // Leaving the field without changing its day is no new choice: a stored
    // date on a closed day is not questioned each time the focus passes by.
    if (previous && previous->date() == date->date())
        return;
    QPointer<SaleGeneralView> self(this);
    checkDeliveryDateValidity(previous, *date).then(this, [self](const QDateTime &kept) {
        if (!self)
            return;
        SaleHeader *edited = self->m_provider.editObject();
        if (!edited)
            return;
        // A refused date with no previous one leaves the document without date.
        edited->deliveryDate = kept.isValid() ? std::optional<ZavoDateTime>(ZavoDateTime::fromQDateTime(kept))
                                              : std::nullopt;
        self->m_provider.checkState();
        self->updateControllers();
    });
}

QFuture<QDateTime> SaleGeneralView::checkDeliveryDateValidity(const std::optional<QDateTime> &previous,
                                                              const QDateTime &chosen)
{
    using SaleHeaderRules::DeliveryDayCheck;
    const QDateTime kept = previous.value_or(QDateTime());
    const auto &header = m_provider.object();
    const DeliveryDayCheck check = header ? SaleHeaderRules::deliveryDayCheck(*header,
                                                                              m_provider.customer,
                                                                              chosen.date())
                                          : DeliveryDayCheck::accept;
    if (check == DeliveryDayCheck::closed)
        return DialogHelper::error(this,
                                   tx("Customer closed, delivery date invalid.",
                                      "Client fermé, jour de livraison invalide."),
                                   tx("Error", "Erreur"))
            .then([kept] { return kept; });
    if (check == DeliveryDayCheck::askForce) {
        ConfirmOptions options;
        options.confirmText = tx("Yes", "Oui");
        options.cancelText = tx("No", "Non");
        options.raisedByData = true;
        const QString message = tx("Customer undeliverable, invalid delivery date.",
                                   "Client non livrable, jour de livraison invalide.")
                                + QLatin1Char('\n')
                                + tx("Do you want to force the delivery date ?",
                                     "Voulez-vous forcer la date de livraison ?");
        return DialogHelper::confirm(this, message, tx("Warning", "Attention"), options)
            .then([kept, chosen](std::optional<bool> answer) { return answer == true ? chosen : kept; });
    }
    return QtFuture::makeReadyFuture(chosen);
}

std::optional<qint64> SaleGeneralView::getCustomerDeliveryRound(const CustomerAddress &address) const
{
    const auto &header = m_provider.object();
    return header ? SaleHeaderRules::customerDeliveryRound(*header, address) : address.deliveryRoundId;
}

} // namespace zavo

#include "moc_sale_general_view.cpp"
