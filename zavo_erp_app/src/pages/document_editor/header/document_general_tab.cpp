/*
 * Supplies the widgets and refresh logic shared by the document header tabs. The build methods
 * create widgets and keep pointers to them; the show methods later write document values into
 * those widgets, so a tab has to build a part before it shows or locks it. A refresh enters
 * through updateControllersValue, which runs the tab's own steps, while edits go the other way
 * through valueOnChange. Several show methods first compare with what is on screen, so a refresh
 * does not disturb typing or rebuild equal widgets.
 */
#include "pages/document_editor/header/document_general_tab.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/tax_panel.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/discount_range.h"
#include "l10n/tx.h"
#include "models/json/zavo_date_time.h"
#include "pages/document_editor/header/delivery_map_view.h"
#include "pages/document_editor/header/document_header_texts.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/info_mark.h"
#include "theme/surface_scroll.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace zavo {

DocumentGeneralTab::~DocumentGeneralTab() = default;

QHBoxLayout *DocumentGeneralTab::cardRow(int gap, const QList<CardItem> &items)
{
    auto *row = new QHBoxLayout;
    fillCardBox(row, gap, items);
    return row;
}

QVBoxLayout *DocumentGeneralTab::cardColumn(int gap, const QList<CardItem> &items)
{
    auto *column = new QVBoxLayout;
    fillCardBox(column, gap, items);
    return column;
}

// An item with neither widget nor layout becomes an empty stretch: CardItem::space(2) adds a
// stretch of 2. A null widget passed by a caller ends up the same way.
void DocumentGeneralTab::fillCardBox(QBoxLayout *box, int gap, const QList<CardItem> &items)
{
    box->setSpacing(gap);
    for (const CardItem &item : items) {
        if (item.widget)
            box->addWidget(item.widget, item.stretch);
        else if (item.layout)
            box->addLayout(item.layout, item.stretch);
        else
            box->addStretch(item.stretch);
    }
}

// The lock comes last, after the other steps have written their values. The method is final, so a
// tab decides what a step does but not when it runs.
void DocumentGeneralTab::updateControllersValue()
{
    setHeaderControllers();
    refreshGeneral();
    refreshCreditNote();
    refreshTaxPanel();
    refreshLock();
}

// Call once, as it installs the tab's own layout. Setting `content` on the body also reparents the
// widgets laid out in it, so cards created with the tab as parent move into the scrolled body.
void DocumentGeneralTab::setScrolledBody(QLayout *content, const QString &bodyName)
{
    auto *body = new QWidget;
    body->setObjectName(bodyName);
    content->setContentsMargins(0, 0, 0, 0);
    body->setLayout(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surfaceScroll(body, this));
}

// Only fields registered here or added to m_fields by the tab follow the lock; one made with
// textField alone stays as it is when lockFields runs.
ZavoTextForm *DocumentGeneralTab::lockedTextField(const QString &path, const QString &label, int maxLength)
{
    ZavoTextForm *field = textField(path, label, maxLength);
    m_fields << field;
    return field;
}

// The lists hold QPointers, which turn null when a field is deleted, hence the checks. The
// delivery date and the discount are used unchecked, so buildDateFields and buildDiscountField
// must have run.
void DocumentGeneralTab::lockFields(bool readOnly)
{
    m_readOnly = readOnly;
    for (const QPointer<ZavoTextForm> &field : std::as_const(m_fields))
        if (field)
            field->setReadOnly(m_readOnly);
    for (const QPointer<ZavoTextFormSelector> &selector : std::as_const(m_selectors))
        if (selector)
            selector->setReadOnlyField(m_readOnly);
    m_deliveryDate->setLocked(m_readOnly);
    m_discount->setReadOnly(m_readOnly);
}

// Reads the line edits rather than the document, so text not yet submitted counts too. A path
// without a controller gives an empty part.
QStringList DocumentGeneralTab::typedDeliveryParts(const std::optional<QString> &countryName) const
{
    const auto text = [this](const char *path) {
        QLineEdit *edit = controllers.value(QString::fromLatin1(path));
        return edit ? edit->text() : QString();
    };
    return DocumentHeaderTexts::geocodingParts(text("deliveryAddress1"),
                                               text("deliveryZipCode"),
                                               text("deliveryCity"),
                                               countryName);
}

void DocumentGeneralTab::updateMapFromAddress()
{
    m_mapView->locate(deliveryAddressParts());
}

void DocumentGeneralTab::buildDateFields()
{
    m_invoiceDate = new ZavoDateFormField(this);
    m_invoiceDate->setObjectName(QStringLiteral("invoice.invoiceDate"));
    m_invoiceDate->setLabel(tx("Invoice date", "Date facture"));
    // lockFields frees the delivery date only, so the invoice date stays locked and disabled
    // whatever the document's state.
    m_invoiceDate->setLocked(true);
    m_invoiceDate->setEnabled(false);
    m_deliveryDate = new ZavoDateFormField(this);
    m_deliveryDate->setObjectName(QStringLiteral("deliveryDate"));
    m_deliveryDate->setLabel(tx("Delivery date", "Date livraison"));
    m_deliveryDate->setShowErrorText(false);
}

void DocumentGeneralTab::showDates(const std::optional<ZavoDateTime> &delivery,
                                   const std::optional<ZavoDateTime> &invoiceDate)
{
    const auto shown = [](const std::optional<ZavoDateTime> &value) {
        return value ? std::optional<QDateTime>(value->toLocal().toQDateTime()) : std::nullopt;
    };
    // Days are compared after conversion to local time: 29/12 23:30 UTC counts as 30/12 at UTC+1.
    // With no date on either side both days are null QDates, which are equal, and the field is
    // left alone.
    const std::optional<QDateTime> deliveryShown = shown(delivery);
    const QDate shownDay = m_deliveryDate->date() ? m_deliveryDate->date()->date() : QDate();
    // The day held is kept while typed into, and not reset for its time of day.
    if (!m_deliveryDate->lineEdit()->hasFocus() && (deliveryShown ? deliveryShown->date() : QDate()) != shownDay)
        m_deliveryDate->setInitialDate(deliveryShown);
    m_invoiceDate->setInitialDate(shown(invoiceDate));
}

void DocumentGeneralTab::buildDiscountField(const QString &label)
{
    m_discount = new ZavoNumberForm(label, this);
    m_discount->setObjectName(QStringLiteral("discount"));
    // Seven integer digits let a figure such as 150 be typed, so the percentage limit is left to
    // the validator below.
    m_discount->setFormatter(std::make_shared<const ZavoNumberTextInputFormatter>(
        2, ZavoNumberFormatterOptions{}.integerDigits(7)));
    m_discount->setSubmitOnFocusChange(true);
    m_discount->setShowErrorText(true);
    // Over 100 % the field says so under itself and keeps what was typed; the
    // document keeps its discount until the value is one a user can mean.
    m_discount->setValidator([this](const std::optional<QString> &text) -> std::optional<QString> {
        const std::optional<double> value = m_discount->formatter().formatToDouble(text.value_or(QString()), true);
        if (value && !isDiscountInRange(*value))
            return discountRangeMessage();
        return std::nullopt;
    });
    // A typed 150 makes validate() return the range message, and nothing is written. 12.5 is
    // written as a number; blank text yields no number, so an empty FormValue clears the discount.
    connect(m_discount, &ZavoTextForm::submitted, this, [this](const QString &text) {
        if (m_discount->validate())
            return;
        const std::optional<double> value = m_discount->formatter().formatToDouble(text, true);
        valueOnChange(value ? FormValue(*value) : FormValue(), QStringLiteral("discount"));
    });
}

// A focused field is skipped, so a refresh caused by another field cannot replace a discount being
// typed.
void DocumentGeneralTab::showDiscount(const std::optional<double> &discount)
{
    if (m_discount->lineEdit()->hasFocus())
        return;
    // A stored discount of more decimals than the field's shows as it is.
    const QString text = discount ? m_discount->completedText(
                             ZavoDoubleExtension::storedNumberText(*discount, m_discount->formatter()))
                                  : QString();
    if (m_discount->text() != text)
        m_discount->setText(text);
}

QWidget *DocumentGeneralTab::buildPrintChips()
{
    m_chips = new QWidget(this);
    m_chips->setObjectName(QStringLiteral("printChips"));
    auto *chipRow = new QHBoxLayout(m_chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(int(Scale::of(this).sf(6)));
    // This stretch has to remain the row's last item, because showPrintChips inserts in front of
    // it.
    chipRow->addStretch(1);
    return m_chips;
}

// The same texts in the same order leave the chips untouched; a mere change of order rebuilds them
// all. Deleting a chip also takes it out of the layout, so only the stretch is left before the new
// ones go in.
void DocumentGeneralTab::showPrintChips(const QStringList &chips)
{
    if (chips == printChipTexts())
        return;
    qDeleteAll(m_chipList);
    m_chipList.clear();
    auto *row = static_cast<QHBoxLayout *>(m_chips->layout());
    for (const QString &text : chips) {
        auto *chip = new ZavoChip(text, QColor(Palette::kPositive), ZavoChipStyle::tinted, m_chips);
        // With only the stretch, count() is 1 and the first chip goes to index 0, the second to
        // index 1: the chips keep the order of the list and the stretch stays behind them.
        row->insertWidget(row->count() - 1, chip);
        m_chipList << chip;
    }
}

QStringList DocumentGeneralTab::printChipTexts() const
{
    QStringList texts;
    for (ZavoChip *chip : m_chipList)
        texts << chip->label();
    return texts;
}

// The order of the labels is a contract with showCreditNoteTexts, which matches texts to values by
// position: type, reason, origin document, origin invoice. Values are appended to
// m_creditNoteValues, so this runs once per tab.
QList<QWidget *> DocumentGeneralTab::buildCreditNoteLines(const QString &labelSuffix,
                                                          int labelStretch,
                                                          int valueStretch)
{
    const QString labels[] = {tx("Credit note type", "Type d'avoir"),
                              tx("Reason", "Motif"),
                              tx("Origin document", "Document d'origine"),
                              tx("Origin invoice", "Facture d'origine")};
    QList<QWidget *> lines;
    for (const QString &text : labels) {
        auto *line = new QWidget(this);
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(text + labelSuffix, line), labelStretch);
        auto *value = new QLabel(line);
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        // In a Qt layout an explicit minimum above 0 replaces the label's own minimum size hint,
        // so a long word cannot force the card wider; 0 would leave the hint in force.
        value->setMinimumWidth(1);
        // A narrow card wraps a long value ("FA000261 — 30/12/2026") rather than cut it.
        value->setWordWrap(true);
        row->addWidget(value, valueStretch);
        m_creditNoteValues << value;
        lines << line;
    }
    return lines;
}

// `texts` needs an entry for each value label, four after buildCreditNoteLines, since it is
// indexed without a check; further entries are ignored. Without the lines built, nothing happens.
void DocumentGeneralTab::showCreditNoteTexts(const QStringList &texts)
{
    for (int i = 0; i < m_creditNoteValues.size(); ++i) {
        QLabel *label = m_creditNoteValues[i];
        label->setToolTip(texts[i]);
        label->setText(texts[i]);
        // creditNoteTexts reads this property back rather than the label's text.
        label->setProperty("fullText", texts[i]);
    }
}

QStringList DocumentGeneralTab::creditNoteTexts() const
{
    QStringList texts;
    for (QLabel *label : m_creditNoteValues)
        texts << label->property("fullText").toString();
    return texts;
}

ZavoShadowContainer *DocumentGeneralTab::buildMapCard()
{
    m_mapView = new DeliveryMapView(this);
    ZavoShadowContainer *card = section(tx("Map", "Carte"), m_mapView);
    card->setObjectName(QStringLiteral("mapCard"));
    card->setHeaderShown(false);
    return card;
}

// The card starts without a panel: m_taxHolder stays empty until showTaxPanel fills it. `openInfo`
// is kept by the button's connection and called unchecked on a click, so it must hold a function.
ZavoShadowContainer *DocumentGeneralTab::buildTaxCard(std::function<void()> openInfo)
{
    auto *content = new QWidget(this);
    m_taxHolder = new QVBoxLayout(content);
    m_taxHolder->setContentsMargins(0, 0, 0, 0);
    ZavoShadowContainer *card = section(QStringLiteral("Taxes"), content);
    card->setObjectName(QStringLiteral("taxCard"));
    auto *info = new QToolButton(card);
    info->setObjectName(QStringLiteral("taxInformation"));
    setInfoMarkIcon(info, int(Scale::of(card).sf(18)));
    info->setToolTip(tx("Tax information", "Informations sur les taxes"));
    info->setAccessibleName(info->toolTip());
    info->setAutoRaise(true);
    connect(info, &QAbstractButton::clicked, this, [openInfo = std::move(openInfo)] { openInfo(); });
    card->setHeaderTrailing(info);
    m_taxInfo = info;
    return card;
}

// Does nothing in a tab without a tax card. `vatUnread` wins over a given VAT, and the first call
// builds a panel even when both VAT and profile are missing.
void DocumentGeneralTab::showTaxPanel(const std::optional<ValueItem> &vatAppliance,
                                      bool vatUnread,
                                      const std::optional<TaxPanelProfile> &profile)
{
    if (!m_taxHolder)
        return;
    const std::optional<QString> vat = vatUnread ? std::optional<QString>(
                                           tx("Could not be read", "Lecture impossible"))
                                       : vatAppliance ? std::optional<QString>(vatAppliance->name)
                                                      : std::nullopt;
    // The panel carries the VAT text and profile name it was built from as properties, and a call
    // with equal ones keeps it. A missing value is stored as an empty string, so it compares equal
    // to an empty name.
    if (m_taxPanel && m_taxPanel->property("vat").toString() == vat.value_or(QString())
        && m_taxPanel->property("profile").toString() == (profile ? profile->name : QString()))
        return;
    // Deleting the old panel at once also removes it from the holder, so two panels never stand
    // together; on the first call the pointer is null and delete does nothing.
    delete m_taxPanel;
    m_taxPanel = new ZavoTaxPanel(vat, profile);
    m_taxPanel->setObjectName(QStringLiteral("taxPanel"));
    m_taxPanel->setProperty("vat", vat.value_or(QString()));
    m_taxPanel->setProperty("profile", profile ? profile->name : QString());
    // The panel was created without a parent; adding it to the holder gives it to the card's
    // content widget, which then owns it.
    m_taxHolder->addWidget(m_taxPanel);
}

} // namespace zavo
