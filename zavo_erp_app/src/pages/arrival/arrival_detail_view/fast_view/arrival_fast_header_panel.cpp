/*
 * Lays out the arrival's header in two grids and lets three of its texts be edited until the
 * document is locked. Fields made with textField are named by a header path and belong to the
 * RecordFormTab form; those made with shownField are filled by updateControllersValue from the
 * notifier's header. retranslate sets the labels by position in m_all and then runs
 * updateControllersValue, so the constructor creates the fields and fills m_all before calling it.
 * The notifier is kept by reference and must outlive the panel.
 */
#include "pages/arrival/arrival_detail_view/fast_view/arrival_fast_header_panel.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "theme/components/zavo_shadow_container.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Converts to local time before taking the day: a UTC value of 23:30 shows the next day's date at
// UTC+1. No date gives an empty text.
QString arrivalFastDay(const std::optional<ZavoDateTime> &date)
{
    return date ? date->toLocal().toQDateTime().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// ClickFocus still lets the user click in to select and copy, while Tab passes the field by.
void arrivalFastReadOnly(ZavoTextForm *field)
{
    field->setReadOnly(true);
    field->lineEdit()->setFocusPolicy(Qt::ClickFocus);
}

} // namespace

ArrivalFastHeaderPanel::ArrivalFastHeaderPanel(ArrivalDetailChangeNotifier &notifier, QWidget *parent)
    : RecordFormTab(notifier, parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("arrivalFastHeaderPanel"));
    const Scale scale = Scale::of(this);

    // Shown from the document, never written.
    ZavoTextForm *supplierCode = textField(QStringLiteral("supplierCode"), QString(), 100);
    ZavoTextForm *supplierName = textField(QStringLiteral("supplierCompanyName"), QString(), 200);
    ZavoTextForm *number = textField(QStringLiteral("header"), QString(), 100);
    for (ZavoTextForm *field : {supplierCode, supplierName, number})
        arrivalFastReadOnly(field);
    m_deliveryDate = shownField(QStringLiteral("arrivalFastDeliveryDate"));
    m_invoiceNumber = shownField(QStringLiteral("arrivalFastInvoiceNumber"));
    m_invoiceDate = shownField(QStringLiteral("arrivalFastInvoiceDate"));
    m_state = shownField(QStringLiteral("arrivalFastState"));

    // Edited here, saved with the document.
    ZavoTextForm *reference = textField(QStringLiteral("orderReference"), QString(), 50);
    ZavoTextForm *reception = textField(QStringLiteral("receptionInfo"), QString(), 250);
    ZavoTextForm *remark = textField(QStringLiteral("remark"), QString(), 500);
    // These are the fields updateControllersValue locks and unlocks; the other seven stay
    // read-only.
    m_editable = {reference, reception, remark};
    // The order must match the labels in retranslate: index 5, for instance, is m_deliveryDate
    // here and "Delivery date" there. A field added or moved has to be added or moved in both
    // lists.
    m_all = {supplierCode, supplierName, number, reference, reception,
             m_deliveryDate, remark, m_invoiceNumber, m_invoiceDate, m_state};

    auto *left = new QGridLayout;
    left->setHorizontalSpacing(int(scale.sw(8)));
    left->setVerticalSpacing(int(scale.sh(6)));
    left->addWidget(supplierCode, 0, 0);
    left->addWidget(supplierName, 0, 1, 1, 2);
    left->addWidget(number, 1, 0);
    left->addWidget(reference, 1, 1, 1, 2);
    left->addWidget(reception, 2, 0, 1, 3);
    for (int column = 0; column < 3; ++column)
        left->setColumnStretch(column, 1);

    auto *right = new QGridLayout;
    right->setHorizontalSpacing(int(scale.sw(8)));
    right->setVerticalSpacing(int(scale.sh(6)));
    right->addWidget(m_deliveryDate, 0, 0, 1, 3);
    right->addWidget(remark, 1, 0, 1, 3);
    right->addWidget(m_invoiceNumber, 2, 0);
    right->addWidget(m_invoiceDate, 2, 1);
    right->addWidget(m_state, 2, 2);
    for (int column = 0; column < 3; ++column)
        right->setColumnStretch(column, 1);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(scale.sw(16)));
    row->addLayout(left, 5);
    row->addLayout(right, 3);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(section(tx("Header", "Entête"), content));
    // Tab goes through the three editable fields, crossing from the left grid to the remark in the
    // right one.
    setTabOrder(reference->lineEdit(), reception->lineEdit());
    setTabOrder(reception->lineEdit(), remark->lineEdit());
    retranslate();
    initFormViewPage(&notifier);
}

ZavoTextForm *ArrivalFastHeaderPanel::shownField(const QString &name)
{
    auto *field = new ZavoTextForm(QString(), this);
    field->setObjectName(name);
    field->setApplyValidators(false);
    arrivalFastReadOnly(field);
    return field;
}

// Compares object names, so the fields from shownField are found under names such as
// "arrivalFastState". An unknown name gives null.
ZavoTextForm *ArrivalFastHeaderPanel::field(const QString &path) const
{
    for (ZavoTextForm *field : m_all)
        if (field->objectName() == path)
            return field;
    return nullptr;
}

void ArrivalFastHeaderPanel::updateControllersValue()
{
    const auto &header = m_notifier.object();
    // An invoice id or status "V" locks the editable fields. Without a header nothing is locked.
    const bool locked = header && (header->invoiceId.has_value() || header->status == u"V");
    for (ZavoTextForm *field : m_editable)
        field->setReadOnly(locked);
    m_deliveryDate->setText(header ? arrivalFastDay(header->deliveryDate) : QString());
    // Tests the invoice object and not invoiceId: a header with the id but without the object is
    // locked and shows empty invoice fields.
    const bool invoiced = header && header->invoice;
    // The number the invoice is printed and listed under.
    m_invoiceNumber->setText(invoiced ? header->invoice->invoiceReference : QString());
    m_invoiceDate->setText(invoiced ? arrivalFastDay(std::optional<ZavoDateTime>(header->invoice->invoiceDate)) : QString());
    // Status "V" counts as confirmed and is also locked above; "C" is confirmed but stays editable
    // as long as there is no invoice id. Any other status, or no header, reads as unconfirmed.
    const bool received = header && (header->status == u"C" || header->status == u"V");
    m_state->setText(received ? tx("Confirmed", "Confirmée") : tx("Unconfirmed", "Non confirmée"));
}

void ArrivalFastHeaderPanel::retranslate()
{
    const QStringList labels{tx("Supplier code", "Code fournisseur"),
                             tx("Supplier", "Fournisseur"),
                             tx("Order number", "Numéro de commande"),
                             tx("Order reference", "Référence commande"),
                             tx("Reception information", "Informations de réception"),
                             tx("Delivery date", "Date de livraison"),
                             tx("Add. info", "Infos suppl."),
                             tx("Invoice number", "Num. facture"),
                             tx("Invoice date", "Date facture"),
                             tx("State", "État")};
    for (int i = 0; i < m_all.size(); ++i)
        m_all[i]->setLabel(labels[i]);
    // The state text is translated too, so it has to be written again after a language change.
    updateControllersValue();
}

void ArrivalFastHeaderPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    RecordFormTab::changeEvent(event);
}

} // namespace zavo

#include "moc_arrival_fast_header_panel.cpp"
