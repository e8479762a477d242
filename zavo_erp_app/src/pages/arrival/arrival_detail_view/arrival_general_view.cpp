/*
 * Keeps the arrival editor's header form in step with the header held by the change notifier. The
 * constructor builds the cards, lays them out and passes the notifier to initFormViewPage. The
 * refresh methods here read m_notifier.object() and push its values into the widgets, while
 * writeHeaderText and deliveryDateCommitted take the header from editObject(), change it and then
 * call checkState(). With no header, the write methods do nothing and the credit note card is
 * hidden.
 */
#include "pages/arrival/arrival_detail_view/arrival_general_view.h"

#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "pages/document_editor/header/delivery_map_view.h"
#include "pages/document_editor/header/document_header_texts.h"
#include "theme/components/zavo_shadow_container.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

ArrivalGeneralView::ArrivalGeneralView(ArrivalDetailChangeNotifier &notifier, QWidget *parent)
    : DocumentGeneralTab(notifier, parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("ArrivalGeneralView"));
    const int gap = int(Scale::of(this).sf(12));

    // Created in reading order, which is the Tab order.
    QWidget *general = buildGeneralPart();
    QWidget *orderReference = buildOrderReferencePart();
    QWidget *delivery = buildDeliveryAddressPart();
    // refreshCreditNote uses this pointer without a null test, so the card has to exist before a
    // refresh can run.
    m_creditNoteCard = buildCreditNotePart();
    QWidget *contact = buildContactPart();
    QWidget *map = buildMapCard();
    QWidget *taxes = buildTaxPart();
    QWidget *reception = buildReceptionPart();

    auto *left = cardColumn(gap,
                            {cardRow(gap, {{general, 2}, {orderReference, 1}}),
                             cardRow(gap, {{delivery, 2}, {m_creditNoteCard, 1}}),
                             {cardRow(gap, {{contact, 1}, {map, 1}}), 1}});
    auto *right = cardColumn(gap, {{taxes, 1}, {reception, 1}});
    setScrolledBody(cardRow(gap, {{left, 2}, {right, 1}}), QStringLiteral("arrivalGeneralBody"));

    initFormViewPage(&notifier);
    // After the first frame the delivery address is looked up once.
    QTimer::singleShot(0, this, [this] {
        // The view is the timer's context object, so this lambda is dropped if the view is
        // destroyed before the event loop reaches it.
        m_mapView->locateNow(deliveryAddressParts());
        setHeaderControllers();
    });
}

ArrivalGeneralView::~ArrivalGeneralView() = default;

// Pushes the document's texts into the fields listed in m_headerFields. A key other than "header"
// and "receptionInfo" falls through to the remark, so a new key needs its own branch both here and
// in writeHeaderText.
void ArrivalGeneralView::setHeaderControllers()
{
    const auto &header = m_notifier.object();
    if (!header)
        return;
    for (const auto &[key, field] : std::as_const(m_headerFields)) {
        QString text;
        if (key == QLatin1String("header"))
            text = header->header;
        else if (key == QLatin1String("receptionInfo"))
            text = header->receptionInfo.value_or(QString());
        else
            text = header->remark.value_or(QString());
        // A focused field is left alone so that a refresh cannot overwrite what the user is
        // typing; equal text is skipped as well.
        if (field->text() != text && !field->lineEdit()->hasFocus())
            field->setText(text);
    }
}

void ArrivalGeneralView::writeHeaderText(const QString &key, const QString &text)
{
    ArrivalHeader *header = m_notifier.editObject();
    if (!header)
        return;
    // The two optional texts store an emptied field as none, so clearing the remark gives nullopt
    // and not "". The header text is a plain string and stays "".
    const std::optional<QString> orNone = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    if (key == QLatin1String("header"))
        header->header = text;
    else if (key == QLatin1String("receptionInfo"))
        header->receptionInfo = orNone;
    else
        header->remark = orNone;
    m_notifier.checkState();
}

void ArrivalGeneralView::refreshLock()
{
    const auto &header = m_notifier.object();
    // Without a header the lock condition is false. An invoice id or status "V" is enough on its
    // own to lock the fields.
    lockFields(header && (header->invoiceId.has_value() || header->status == QLatin1String("V")));
    m_changeAddress->setEnabled(!m_readOnly);
}

void ArrivalGeneralView::deliveryDateCommitted(const std::optional<QDateTime> &date)
{
    ArrivalHeader *header = m_notifier.editObject();
    if (!header)
        return;
    // The stored moment is turned into local time before its day is taken: 23:30 UTC on 4 March is
    // 5 March at UTC+1, so choosing 5 March there counts as no change.
    const std::optional<QDate> before = header->deliveryDate
                                            ? std::optional<QDate>(header->deliveryDate->toLocal().toQDateTime().date())
                                            : std::nullopt;
    // An invalid date is treated like a missing one, so it clears the delivery date. If there was
    // none before, both sides are none and the method returns below.
    const std::optional<QDate> chosen = date && date->isValid() ? std::optional<QDate>(date->date()) : std::nullopt;
    // The same day is no change, whatever its time of day.
    if (before == chosen)
        return;
    // Dereferencing date is valid here because chosen is only set when date holds a valid value.
    // The time of day passed in is stored with it.
    header->deliveryDate = chosen ? std::optional<ZavoDateTime>(ZavoDateTime::fromQDateTime(*date)) : std::nullopt;
    m_notifier.checkState();
}

void ArrivalGeneralView::refreshGeneral()
{
    const auto &header = m_notifier.object();
    if (!header)
        return;
    showDates(header->deliveryDate,
              header->invoice ? std::optional<ZavoDateTime>(header->invoice->invoiceDate) : std::nullopt);
    showDiscount(header->discount);
    showPrintChips(DocumentHeaderTexts::printDateChips({{"ARRIVAL_QUOTE", header->printQuoteDate},
                                                        {"ARRIVAL_ORDER", header->printOrderDate},
                                                        {"ARRIVAL_DELIVERY_NOTE", header->printDeliveryNoteDate},
                                                        {"ARRIVAL_INVOICE", header->printInvoiceDate}}));
}

void ArrivalGeneralView::refreshCreditNote()
{
    const auto &header = m_notifier.object();
    const bool creditNote = header && header->type == QLatin1String("CREDIT_NOTE");
    m_creditNoteCard->setVisible(creditNote);
    if (!creditNote)
        return;
    // The double dereference goes through the optional and then the pointer it holds, giving a
    // plain pointer that is null when there is no parent document.
    const ArrivalHeader *parent = header->parentDocument ? &**header->parentDocument : nullptr;
    // The list has four entries in a fixed order, with an empty string for a missing value, so the
    // later texts keep their positions.
    const QStringList texts{DocumentHeaderTexts::creditNoteTypeLabel(header->creditNoteType),
                            header->creditNoteReasonName.value_or(QString()),
                            parent ? parent->header : QString(),
                            parent ? DocumentHeaderTexts::invoiceText(parent->invoice) : QString()};
    showCreditNoteTexts(texts);
}

QWidget *ArrivalGeneralView::creditNoteCard() const
{
    return m_creditNoteCard;
}

} // namespace zavo

#include "moc_arrival_general_view.cpp"
