/*
 * Asks for a new customer and delivery date for an existing order and returns the choices to
 * whoever opened the dialog. Picking a customer starts a read of the full record, whose reply
 * updates the card, the date check and the confirm button. m_readGeneration ties a reply to the
 * latest pick, and m_loading blocks confirming until that reply is in. Changes of customer or date
 * end in refresh(), which derives what is shown from the members, and confirm() closes the dialog
 * with parameters().
 */
#include "pages/sale/sale_detail_view/change_customer/sale_change_customer_view.h"

#include "components/selectors/zavo_customer_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_date_form_field.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "models/customer/customer_address.h"
#include "models/customer/customer_delivery_day.h"
#include "services/customer/customer_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/widgets/summary_cards.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

SaleChangeCustomerView::SaleChangeCustomerView(qint64 headerId,
                                               std::optional<ZavoDateTime> deliveryDate,
                                               QWidget *parent)
    : QWidget(parent)
    , m_headerId(headerId)
    , m_deliveryDate(std::move(deliveryDate))
{
    setObjectName(QStringLiteral("saleChangeCustomerView"));
    const Scale scale = Scale::of(this);
    setFixedWidth(int(scale.sw(440)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(scale.sh(12)));

    CustomerSelectorOptions options;
    m_selector = new ZavoCustomerSelector(options,
                                          [this](const std::optional<Customer> &customer) {
                                              onCustomerChanged(customer);
                                          },
                                          this);
    m_selector->setObjectName(QStringLiteral("saleChangeCustomerSelector"));
    layout->addWidget(m_selector);

    // Holds the customer card's place between the selector and the checkbox, so refresh() can swap
    // cards without touching the outer layout.
    m_cardSlot = new QWidget(this);
    auto *slotLayout = new QVBoxLayout(m_cardSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    m_cardSlot->setVisible(false);
    layout->addWidget(m_cardSlot);

    m_keep = new ZavoCheckbox(tx("Keep the order's delivery address",
                                 "Conserver l'adresse de livraison de la commande"),
                              false,
                              this);
    m_keep->setObjectName(QStringLiteral("saleChangeCustomerKeepAddress"));
    connect(m_keep, &ZavoCheckbox::toggled, this, [this](bool checked) {
        m_keepDeliveryAddress = checked;
    });
    layout->addWidget(m_keep);

    m_date = new ZavoDateFormField(this);
    m_date->setObjectName(QStringLiteral("saleChangeCustomerDate"));
    m_date->setLabel(tx("Delivery date", "Date livraison"));
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    if (m_deliveryDate)
        m_date->setValue(m_deliveryDate->toLocal().toQDateTime());
    // Connected after the initial value is set, so filling the field does not run
    // onDateSelected().
    connect(m_date, &ZavoDateFormField::dateCommitted, this, &SaleChangeCustomerView::onDateSelected);
    layout->addWidget(m_date);

    m_warning = new QLabel(tx("The delivery date is incompatible with the selected customer's "
                              "delivery days.",
                              "La date de livraison est incompatible avec les jours de livraison "
                              "du client sélectionné."),
                           this);
    m_warning->setObjectName(QStringLiteral("saleChangeCustomerWarning"));
    m_warning->setWordWrap(true);
    m_warning->setStyleSheet(QStringLiteral("color: #E53935;"));
    layout->addWidget(m_warning);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_confirm = new ZavoElevatedButton(tx("Confirm", "Valider"), this);
    TypedDataGuard::markSaves(m_confirm);
    m_confirm->setObjectName(QStringLiteral("saleChangeCustomerConfirm"));
    connect(m_confirm, &ZavoElevatedButton::clicked, this, &SaleChangeCustomerView::confirm);
    buttons->addWidget(m_confirm);
    layout->addLayout(buttons);
    refresh();
}

QFuture<std::optional<SaleChangeCustomerParameters>> SaleChangeCustomerView::show(
    QWidget *context, qint64 headerId, std::optional<ZavoDateTime> deliveryDate)
{
    auto *header = new ZavoDialogModalHeader(tx("Change the order's customer",
                                                "Changer le client de la commande"));
    auto *view = new SaleChangeCustomerView(headerId, std::move(deliveryDate));
    CustomDialogOptions options;
    // The dark theme keeps its own dialog surface so texts stay readable.
    options.background = lightThemeFill(QColor(Qt::white));
    return DialogHelper::custom<SaleChangeCustomerParameters>(context, header, view, options);
}

// The first entry for the weekday decides, and later ones for the same day are not looked at. A
// weekday without an entry counts as not deliverable.
bool SaleChangeCustomerView::isDeliverable(const CustomerAddress &address, const QDate &date)
{
    const int weekday = CustomerDeliveryDay::dayOf(date);
    for (const CustomerDeliveryDay &day : address.deliveryDays)
        if (day.day == weekday)
            return day.value == CustomerDeliveryDay::kDeliver;
    return false;
}

void SaleChangeCustomerView::onCustomerChanged(const std::optional<Customer> &customer)
{
    // Raised on every change, a cleared selection included. If A is picked (1) and then B (2), A's
    // late reply carries 1, differs from 2 and is dropped.
    const int generation = ++m_readGeneration;
    if (!customer) {
        m_customer.reset();
        // A read still pending will be dropped by its generation, so its reply would not end the
        // loading state.
        m_loading = false;
        m_dateIncompatible = false;
        refresh();
        return;
    }
    // m_customer still holds the previous pick until the reply arrives; the flag hides its card
    // and blocks confirming meanwhile.
    m_loading = true;
    refresh();
    const Customer reported = *customer;
    QPointer<SaleChangeCustomerView> self(this);
    CustomerService::getCustomerById(reported.id)
        .then(this, [self, generation, reported](const ZavoResponseDTO<Customer> &envelope) {
            if (!self || generation != self->m_readGeneration)
                return;
            const std::optional<Customer> read
                = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
            self->m_loading = false;
            // A failed read keeps the record the selector gave, so the dialog stays usable.
            self->m_customer = read ? *read : reported;
            // Must come before refresh(), which shows the warning from the flag computed here.
            self->recomputeDateValidity();
            self->refresh();
        });
}

void SaleChangeCustomerView::onDateSelected(const std::optional<QDateTime> &date)
{
    if (!date)
        return;
    m_deliveryDate = ZavoDateTime::fromQDateTime(*date);
    recomputeDateValidity();
    refresh();
}

// The flag is set only when there is enough to judge by: a customer, a date, a main delivery
// address and exactly seven day entries. Otherwise no warning shows; with five entries, say, no
// date is flagged.
void SaleChangeCustomerView::recomputeDateValidity()
{
    m_dateIncompatible = false;
    if (!m_customer || !m_deliveryDate)
        return;
    const CustomerAddress *address = m_customer->mainDeliveryAddress();
    // The weekday is taken in local time: 22:30 UTC on a Monday is 00:30 on Tuesday at UTC+2, so
    // Tuesday's entry is tested.
    if (address && address->deliveryDays.size() == 7)
        m_dateIncompatible = !isDeliverable(*address,
                                            m_deliveryDate->toLocal().toQDateTime().date());
}

SaleChangeCustomerParameters SaleChangeCustomerView::parameters() const
{
    SaleChangeCustomerParameters parameters;
    parameters.headerId = m_headerId;
    // 0 stands for no customer; confirm() returns early in that case, so it does not close the
    // dialog with a 0 here.
    parameters.newCustomerId = m_customer ? m_customer->id : 0;
    parameters.desiredDeliveryDate = m_deliveryDate;
    parameters.keepDeliveryAddress = m_keepDeliveryAddress;
    return parameters;
}

void SaleChangeCustomerView::confirm()
{
    // Repeats the button's enabled conditions. During a load m_customer may be the earlier pick,
    // and closing then would return that customer's id. An incompatible date does not stop the
    // confirmation; it only shows the warning.
    if (!m_customer || m_loading)
        return;
    DialogHelper::closeWith(this, parameters());
}

void SaleChangeCustomerView::refresh()
{
    if (m_card) {
        // deleteLater() keeps the old card alive until control returns to the event loop, and
        // clearing the pointer keeps later calls from touching it again.
        m_card->deleteLater();
        m_card = nullptr;
    }
    if (m_customer && !m_loading) {
        m_card = new CustomerCardWidget(*m_customer, m_cardSlot);
        m_cardSlot->layout()->addWidget(m_card);
    }
    m_cardSlot->setVisible(m_card != nullptr);
    m_date->setEnabled(m_customer.has_value());
    m_warning->setVisible(m_dateIncompatible);
    m_confirm->setText(m_loading ? QStringLiteral("…") : tx("Confirm", "Valider"));
    m_confirm->setEnabled(m_customer.has_value() && !m_loading);
}

} // namespace zavo

#include "moc_sale_change_customer_view.cpp"
