/*
 * Builds the entry row, steers the focus through it and reports the input as signals; prices are
 * not computed here. Data comes in through refresh, which takes texts and formatters from the
 * ArrivalFastEntry and stores the facts that other methods consult. Keyed fields report through
 * fieldSubmitted, the code input and the button through signals of their own. m_fields maps a key
 * to its widget for refresh, focusKey and focusedKey; the submit button is not in that map and is
 * handled apart under the addButton key.
 */
#include "pages/arrival/arrival_detail_view/fast_view/arrival_fast_entry_row.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/code_input_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "helpers/discount_range.h"
#include "l10n/tx.h"
#include "pages/arrival/arrival_detail_view/arrival_entry_inputs.h"
#include "pages/arrival/arrival_detail_view/fast_view/arrival_fast_entry.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>

namespace zavo {

namespace {

namespace fastKeys = arrival_fast_keys;

// The entry returns its formatters by value, so each is copied into a shared_ptr that can be
// handed to a number form.
std::shared_ptr<const ZavoNumberTextInputFormatter> arrivalFastRule(const ZavoNumberTextInputFormatter &formatter)
{
    return std::make_shared<const ZavoNumberTextInputFormatter>(formatter);
}

} // namespace

ArrivalFastEntryRow::ArrivalFastEntryRow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("arrivalFastEntryRow"));
    const Scale scale = Scale::of(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(scale.sw(8)));

    // Built by hand instead of with addText, because its keys are handled by connectCode and not
    // by onEnter and onEscape.
    m_code = new ZavoTextForm(QString(), this);
    m_code->setObjectName(QStringLiteral("arrivalFast_code"));
    m_code->setFormatters({std::make_shared<UpperCaseTextFormatter>(), std::make_shared<CodeInputFormatter>()});
    m_code->setApplyValidators(false);
    m_code->setSubmitOnFocusChange(true);
    m_fields.insert(fastKeys::code, m_code);
    // connectCode gets the address of m_facts. refresh assigns to that same member, so the address
    // stays valid and shows the current facts.
    arrival_entry_inputs::connectCode(m_code, this, &m_facts);
    layout->addWidget(m_code, 1);

    layout->addWidget(addText(fastKeys::label1, 50), 2);
    ZavoTextForm *lot = addText(fastKeys::lot);
    lot->setReadOnly(true);
    // NoFocus keeps the field out of the Tab chain and makes focusKey refuse it; setReadOnly alone
    // would do neither.
    lot->lineEdit()->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(lot, 1);
    layout->addWidget(addNumber(fastKeys::quantity, true), 1);
    ZavoTextForm *unit = addText(fastKeys::buyUnit);
    unit->setReadOnly(true);
    unit->lineEdit()->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(unit, 1);
    layout->addWidget(addNumber(fastKeys::unitPrice, true), 1);
    layout->addWidget(addNumber(fastKeys::discount, true), 1);
    layout->addWidget(addNumber(fastKeys::netPrice, false), 1);
    layout->addWidget(addNumber(fastKeys::totalPrice, false), 1);

    m_submit = new ZavoElevatedButton(QString(), this);
    m_submit->setObjectName(QStringLiteral("arrivalFast_addButton"));
    m_submit->setFocusPolicy(Qt::StrongFocus);
    m_submit->setForegroundColor(Qt::white);
    m_submit->setFixedButtonSize(QSizeF(scale.sw(124), scale.sh(32)));
    connect(m_submit, &QAbstractButton::clicked, this, &ArrivalFastEntryRow::submitClicked);
    connect(m_submit, &ZavoElevatedButton::enterPressed, this, &ArrivalFastEntryRow::submitEntered);
    connect(m_submit, &ZavoElevatedButton::escapePressed, this, [this] { focusKey(fastKeys::discount); });
    layout->addWidget(m_submit, 0, Qt::AlignVCenter);

    // Only the widgets that take input, in the order Enter follows. They must all have been added
    // by now, as operator[] on a missing key would insert a null pointer.
    const QList<QWidget *> order{m_code->lineEdit(), m_fields[fastKeys::label1]->lineEdit(),
                                 m_fields[fastKeys::quantity]->lineEdit(),
                                 m_fields[fastKeys::unitPrice]->lineEdit(),
                                 m_fields[fastKeys::discount]->lineEdit(), m_submit};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    retranslate();
}

// A maxLength of 0, the default, leaves the field's own limit alone.
ZavoTextForm *ArrivalFastEntryRow::addText(const QString &key, int maxLength)
{
    auto *field = new ZavoTextForm(QString(), this);
    field->setObjectName(QStringLiteral("arrivalFast_") + key);
    if (maxLength > 0)
        field->setMaxLength(maxLength);
    field->setApplyValidators(false);
    field->setSubmitOnFocusChange(true);
    arrival_entry_inputs::connectKeyed(field, key, this, &ArrivalFastEntryRow::onEnter,
                                       &ArrivalFastEntryRow::onEscape);
    m_fields.insert(key, field);
    return field;
}

ZavoNumberForm *ArrivalFastEntryRow::addNumber(const QString &key, bool editable)
{
    auto *field = new ZavoNumberForm(QString(), this);
    field->setObjectName(QStringLiteral("arrivalFast_") + key);
    field->setApplyValidators(false);
    field->setTextAlign(Qt::AlignRight);
    m_fields.insert(key, field);
    // A computed field is only shown, so it returns here before the submit and key handlers are
    // connected.
    if (!editable) {
        field->setReadOnly(true);
        field->lineEdit()->setFocusPolicy(Qt::NoFocus);
        return field;
    }
    field->setSubmitOnFocusChange(true);
    arrival_entry_inputs::connectKeyed(field, key, this, &ArrivalFastEntryRow::onEnter,
                                       &ArrivalFastEntryRow::onEscape);
    return field;
}

void ArrivalFastEntryRow::onEnter(const QString &key)
{
    // Enter submits the field first, as leaving it would.
    if (ZavoTextForm *field = m_fields.value(key))
        emit fieldSubmitted(key, field->text());
    // When the next field cannot take the focus, focusKey returns false and the focus stays where
    // it is.
    if (key == fastKeys::label1)
        focusKey(fastKeys::quantity);
    else if (key == fastKeys::quantity)
        focusKey(fastKeys::unitPrice);
    else if (key == fastKeys::unitPrice)
        focusKey(fastKeys::discount);
    else if (key == fastKeys::discount)
        focusKey(fastKeys::addButton);
}

void ArrivalFastEntryRow::onEscape(const QString &key)
{
    if (key == fastKeys::label1)
        emit resetAsked();
    else if (key == fastKeys::quantity)
        focusKey(fastKeys::label1);
    else if (key == fastKeys::unitPrice)
        focusKey(fastKeys::quantity);
    else if (key == fastKeys::discount)
        focusKey(fastKeys::unitPrice);
}

bool ArrivalFastEntryRow::focusKey(const QString &key)
{
    QWidget *target = nullptr;
    if (key == fastKeys::addButton)
        target = m_submit;
    else if (ZavoTextForm *field = m_fields.value(key))
        target = field->lineEdit();
    // Turns down an unknown key, the display-only fields through their NoFocus policy, and a
    // disabled target, such as the code input while a line is loaded.
    if (!target || !target->isEnabled() || target->focusPolicy() == Qt::NoFocus)
        return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

QString ArrivalFastEntryRow::focusedKey() const
{
    QWidget *focused = QApplication::focusWidget();
    if (arrival_entry_inputs::holdsFocus(m_submit, focused))
        return fastKeys::addButton;
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        if (arrival_entry_inputs::holdsFocus(it.value(), focused))
            return it.key();
    return QString();
}

// With a line loaded the field shows that line's product code, which nobody typed, so the answer
// is empty.
QString ArrivalFastEntryRow::codeInput() const
{
    return m_facts.hasLine ? QString() : m_code->text();
}

void ArrivalFastEntryRow::clearCodeInput()
{
    m_code->setText(QString());
}

void ArrivalFastEntryRow::refresh(const ArrivalFastEntry &entry, const ArrivalFastRowFacts &facts)
{
    // Compared before m_facts is overwritten; the other way round no change would ever be seen.
    const bool lineChanged = facts != m_facts;
    m_facts = facts;
    // With the quantity focused and "12" typed, a refresh with the same facts keeps "12", while a
    // lineId going from 7 to 8 overwrites it. Any other difference in the facts, selectionMode
    // included, overwrites it too. With no focus in the row the key is empty and matches no field.
    const QString focused = focusedKey();
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it) {
        if (it.key() == fastKeys::code && !facts.hasLine)
            continue; // the code input stays as typed
        // What is being typed stays until the field submits it.
        if (it.key() == focused && !lineChanged)
            continue;
        const QString text = entry.text(it.key());
        if (it.value()->text() != text)
            it.value()->setText(text);
    }
    // The loop may have skipped a focused code field; with a line loaded it must show the line's
    // code all the same.
    if (facts.hasLine && m_code->text() != entry.text(fastKeys::code))
        m_code->setText(entry.text(fastKeys::code));

    // The cast relies on addNumber having created this field, as it did for the price, discount
    // and total fields cast below.
    auto *quantity = static_cast<ZavoNumberForm *>(m_fields[fastKeys::quantity]);
    // A buy unit that names no quantity field has no formatter of its own, so the price formatter
    // is used instead.
    quantity->setFormatter(
        arrivalFastRule(entry.quantityFormatter().value_or(entry.priceFormatter())));
    for (const QString &key : {fastKeys::unitPrice, fastKeys::netPrice})
        static_cast<ZavoNumberForm *>(m_fields[key])
            ->setFormatter(arrivalFastRule(entry.priceFormatter()));
    static_cast<ZavoNumberForm *>(m_fields[fastKeys::discount])
        ->setFormatter(arrivalFastRule(discountFormatter(entry.priceFormatter())));
    static_cast<ZavoNumberForm *>(m_fields[fastKeys::totalPrice])
        ->setFormatter(arrivalFastRule(ArrivalFastEntry::totalFormatter()));

    m_code->setReadOnly(facts.hasLine);
    // A code can be typed only while no line is loaded and selection mode is off.
    m_code->setEnabled(!facts.hasLine && !facts.selectionMode);
    m_submit->setBackgroundColor(facts.hasLine ? QColor(0x4C, 0xAF, 0x50) : QColor(0xC8, 0xE6, 0xC9));
    retranslate();
}

void ArrivalFastEntryRow::retranslate()
{
    m_code->setLabel(QStringLiteral("Code"));
    m_fields[fastKeys::label1]->setLabel(tx("Designation", "Désignation"));
    m_fields[fastKeys::lot]->setLabel(QStringLiteral("Lot"));
    m_fields[fastKeys::quantity]->setLabel(tx("Quantity", "Quantité"));
    m_fields[fastKeys::buyUnit]->setLabel(tx("Unit", "Unité"));
    m_fields[fastKeys::unitPrice]->setLabel(tx("Unit Price", "Prix Unitaire"));
    m_fields[fastKeys::discount]->setLabel(tx("Discount", "Remise"));
    m_fields[fastKeys::netPrice]->setLabel(tx("Net U.P.", "P.U. Net"));
    m_fields[fastKeys::totalPrice]->setLabel(tx("Total Amount", "Montant Total"));
    // "Update" appears only for a line that already has an id; a new line and an empty row both
    // show "Submit". Because this depends on m_facts, refresh calls retranslate after storing
    // them.
    m_submit->setText(m_facts.hasLine && !m_facts.isNew ? tx("Update", "Modifier") : tx("Submit", "Valider"));
}

void ArrivalFastEntryRow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace zavo

#include "moc_arrival_fast_entry_row.cpp"
