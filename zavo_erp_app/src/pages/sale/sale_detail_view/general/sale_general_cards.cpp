// The cards of the header tab that carry the document's own data: general
// information, credit note origin, order reference, contact and delivery
// information.
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/read_failure_panel.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/translation_languages.h"
#include "l10n/tx.h"
#include "models/module/module_code.h"
#include "notifier/providers/module_provider.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/general/sale_general_view.h"
#include "pages/sale/sale_detail_view/general/sale_header_rules.h"
#include "services/app_config.h"
#include "theme/components/zavo_shadow_container.h"
#include "validators/zavo_validators.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace sale_general_cards_detail {

// Stacks the lines vertically and gives the widgets of one line equal stretch: three widgets get
// about a third of the width each, a single one the whole line. Null widgets are not filtered out,
// so callers leave an absent field out of the list. The result has no parent until the caller
// places it.
QWidget *rows(const QList<QList<QWidget *>> &lines, int gap)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gap);
    for (const QList<QWidget *> &line : lines) {
        auto *row = new QHBoxLayout;
        row->setSpacing(gap);
        for (QWidget *widget : line)
            row->addWidget(widget, 1);
        column->addLayout(row);
    }
    return content;
}

} // namespace sale_general_cards_detail

using sale_general_cards_detail::rows;

// The order of the steps matters. buildDateFields() and buildDiscountField() have to run before
// m_deliveryDate and m_discount are used, and the language field has to be built before the lines
// are put together, since it also decides whether the unread panel exists.
ZavoShadowContainer *SaleGeneralView::buildGeneralPart()
{
    const int gap = int(Scale::of(this).sf(12));
    buildDateFields();
    m_deliveryDate->setAutovalidateMode(ZavoAutovalidateMode::OnUnfocus);
    // An optional that holds a text counts as an error even if the text is empty, so a missing
    // date makes the field invalid without giving a message.
    m_deliveryDate->setValidator([](const ZavoDateFormField::Date &date) -> std::optional<QString> {
        return date ? std::nullopt : std::optional<QString>(QString());
    });
    // Required: the editor does not save a document without delivery date.
    checkOther([this]() -> QWidget * {
        // A read-only document skips the check, so a missing date is not reported where the user
        // could not fill it in. Otherwise the failing input is returned, and null means there is
        // nothing to report.
        if (m_readOnly)
            return nullptr;
        return m_deliveryDate->validate().has_value() ? m_deliveryDate->lineEdit() : nullptr;
    });
    connect(m_deliveryDate, &ZavoDateFormField::dateCommitted, this,
            [this](const std::optional<QDateTime> &date) { deliveryDateReported(date); });

    auto *representative = selectorField(QStringLiteral("representativeId"),
                                         ETypeList::customerRepresentative,
                                         tx("Representative", "Représentant"),
                                         {});
    auto *segment = selectorField(QStringLiteral("segmentId"),
                                  ETypeList::saleSegment,
                                  QStringLiteral("Segment"),
                                  {});
    m_selectors << representative << segment;
    // The line holds two fields, or three with the language, so each takes a half or a third of
    // the width. A null language field must not reach rows().
    QList<QWidget *> second{representative, segment};
    if (QWidget *language = buildDocumentLanguageForm())
        second << language;

    buildDiscountField(tx("Discount (%)", "Remise (%)"));
    m_figured = new ZavoSwitch(QStringLiteral("BL chiffré"), false, [this](bool on) {
        if (m_readOnly) {
            // The switch has already flipped when the callback runs, so the negated value puts it
            // back: a click that gives true is followed by setValue(false), and the return keeps
            // the header unchanged.
            m_figured->setValue(!on); // inert while invoiced
            return;
        }
        valueOnChange(FormValue(on), QStringLiteral("isFigured"));
    }, this);
    m_figured->setObjectName(QStringLiteral("isFigured"));

    QWidget *chips = buildPrintChips();

    // Discount and switch share one container, which rows() then treats as a single widget over
    // the full width.
    auto *third = new QWidget(this);
    auto *thirdRow = new QHBoxLayout(third);
    thirdRow->setContentsMargins(0, 0, 0, 0);
    thirdRow->setSpacing(gap);
    thirdRow->addWidget(m_discount, 1);
    thirdRow->addWidget(m_figured, 1);

    QList<QList<QWidget *>> lines{{m_invoiceDate, m_deliveryDate}, second};
    // Set by buildDocumentLanguageForm() above, and only when the languages could not be read;
    // otherwise the line is left out rather than added empty.
    if (m_languagesUnread)
        lines.append({m_languagesUnread}); // under the fields, whose labels stay in line
    lines.append({third});
    lines.append({chips});
    QWidget *content = rows(lines, gap);
    ZavoShadowContainer *card = section(tx("General information", "Informations générales"), content);
    card->setObjectName(QStringLiteral("generalCard"));
    return card;
}

// Offered only with the supply-input module, whose documents are printed
// in the customer's language.
QWidget *SaleGeneralView::buildDocumentLanguageForm()
{
    // Returning null leaves m_language null too, which showDocumentLanguage() relies on to do
    // nothing. A missing module provider counts as an inactive module.
    if (!m_modules || !m_modules->isActive(ModuleCode::supplyInput))
        return nullptr;
    m_language = new ZavoDropdownButton(this);
    m_language->setObjectName(QStringLiteral("docLanguageIdentifier"));
    showLanguageEntries();
    connect(m_language, &ZavoDropdownButton::chosen, this, [this](const QVariant &value) {
        // Identifier 0 is the "Par défaut" entry and is stored as no value: choosing 3 writes 3,
        // choosing the default clears the field. Reading goes the other way with value_or(0).
        const qint64 identifier = value.toLongLong();
        valueOnChange(identifier == 0 ? FormValue() : FormValue(identifier),
                      QStringLiteral("docLanguageIdentifier"));
    });
    if (AppConfig::availableLanguagesUnread()) {
        // The member is cleared first so that it no longer points to the panel. The entries are
        // then rebuilt and the document's language selected again, and the focus moves to the
        // dropdown only when the flag asks for it.
        m_languagesUnread = translationLanguagesUnreadPanel(this, [this](bool keys) {
            m_languagesUnread = nullptr;
            showDocumentLanguage();
            if (keys)
                m_language->setFocus(Qt::OtherFocusReason);
        });
        m_languagesUnread->setObjectName(QStringLiteral("docLanguagesUnread"));
    }
    return m_language;
}

// While the languages could not be read, the document's own language is
// offered under its identifier, so that it shows and is kept as stored.
void SaleGeneralView::showLanguageEntries()
{
    // The default entry is there even when no language is available, so the dropdown is not empty.
    // With the languages unread, none listed and 7 stored, the entries are "Par défaut" and "#7".
    QList<DropdownEntry> entries{{QVariant(qint64(0)), QStringLiteral("Par défaut")}};
    for (const Language &language : AppConfig::availableLanguages())
        entries.append({QVariant(language.identifier), language.name});
    const auto &header = m_provider.object();
    const qint64 stored = header ? header->docLanguageIdentifier.value_or(0) : 0;
    if (AppConfig::availableLanguagesUnread() && stored != 0)
        entries.append({QVariant(stored), QStringLiteral("#%1").arg(stored)});
    // Labels are compared as well as values: when the languages become readable, "#7" has to give
    // way to the language's name although the identifier stays 7.
    const auto same = [](const DropdownEntry &a, const DropdownEntry &b) {
        return a.value == b.value && a.label == b.label;
    };
    // Set again only when they change: setting them closes an open menu.
    if (!std::ranges::equal(entries, m_language->entries(), same))
        m_language->setEntries(entries);
}

// The entries are refreshed before the selection, because the stored identifier is looked up among
// them. A stored 7 that is listed selects 7; one that is not listed shows the default entry, while
// this method itself leaves the header's value alone.
void SaleGeneralView::showDocumentLanguage()
{
    const auto &header = m_provider.object();
    if (!m_language || !header)
        return;
    showLanguageEntries();
    const qint64 stored = header->docLanguageIdentifier.value_or(0);
    qint64 selected = 0;
    for (const DropdownEntry &entry : m_language->entries())
        if (entry.value.toLongLong() == stored) {
            selected = stored;
            break;
        }
    m_language->setValue(QVariant(selected));
}

// The order reference is the only text the user types in this card. It is submitted when the focus
// leaves as well, and textOrNull() turns the text into the value to store.
ZavoShadowContainer *SaleGeneralView::buildOrderReferencePart()
{
    const int gap = int(Scale::of(this).sf(12));
    m_orderReference = new ZavoTextForm(tx("Order reference", "Référence commande"), this);
    m_orderReference->setObjectName(QStringLiteral("orderReference"));
    m_orderReference->setMaxLength(50);
    m_orderReference->setSubmitOnFocusChange(true);
    m_orderReference->setApplyValidators(false);
    controllers.insert(QStringLiteral("orderReference"), m_orderReference->lineEdit());
    connect(m_orderReference, &ZavoTextForm::submitted, this, [this](const QString &text) {
        valueOnChange(textOrNull(text), QStringLiteral("orderReference"));
    });
    m_fields << m_orderReference;

    // The invoice number is display only, so no submitted signal is connected. Its key is a dotted
    // path, since the reference belongs to the header's invoice and not to the header itself.
    auto *invoice = new ZavoTextForm(tx("Invoice N.", "Facture N."), this);
    invoice->setObjectName(QStringLiteral("invoice.invoiceReference"));
    invoice->setReadOnly(true);
    invoice->setEnabled(false);
    controllers.insert(QStringLiteral("invoice.invoiceReference"), invoice->lineEdit());

    auto *billingSegment = selectorField(QStringLiteral("billingSegmentId"),
                                         ETypeList::saleBillingSegment,
                                         QStringLiteral("Segment de facturation"),
                                         {});
    m_selectors << billingSegment;
    ZavoShadowContainer *card = section(tx("Order reference", "Référence commande"),
                                        rows({{m_orderReference}, {invoice}, {billingSegment}}, gap));
    card->setObjectName(QStringLiteral("orderReferenceCard"));
    return card;
}

// Builds the lines without their values; refreshCreditNote() fills them and decides whether the
// card is visible.
ZavoShadowContainer *SaleGeneralView::buildCreditNoteInfoPart()
{
    const int gap = int(Scale::of(this).sf(8));
    QList<QList<QWidget *>> lines;
    for (QWidget *line : buildCreditNoteLines(QStringLiteral(" :"), 0, 1))
        lines.append({line});
    ZavoShadowContainer *card = section(tx("Credit note information", "Informations de l'avoir"),
                                        rows(lines, gap));
    card->setObjectName(QStringLiteral("creditNoteCard"));
    return card;
}

ZavoShadowContainer *SaleGeneralView::buildContactPart()
{
    const int gap = int(Scale::of(this).sf(12));
    // The path serves as the field's key, and the five contact fields share the limit of 50
    // characters.
    auto field = [this](const char *path, const QString &label) {
        return lockedTextField(QString::fromLatin1(path), label, 50);
    };
    // Created in reading order, which is the Tab order.
    QList<QWidget *> first{field("contactLastname", tx("Lastname", "Nom")),
                           field("contactFirstname", tx("Firstname", "Prénom")),
                           field("contactPhone", tx("Phone", "Téléphone")),
                           field("contactMobilePhone", tx("Mobile phone", "Mobile"))};
    ZavoTextForm *email = field("contactEmail", QStringLiteral("Email"));
    // An address that cannot receive the documents mailed to the contact is
    // refused; a document without contact e-mail is fine.
    email->setApplyValidators(true);
    // The text already stored in the document passes unchecked, so an old malformed address does
    // not hold up other edits. If "abc" is stored, leaving it is accepted, but changing it to
    // "abcd" sends it to the e-mail check.
    email->setValidator([this](const std::optional<QString> &text) -> std::optional<QString> {
        if (!text || text->isEmpty() || holdsStoredValue(QStringLiteral("contactEmail"), *text))
            return std::nullopt;
        return ZavoValidators::isEmailValidator(text);
    });
    email->setShowErrorText(true);
    checkField(email);
    // The four short fields share the first line, a quarter each, and the e-mail has the second to
    // itself.
    QWidget *content = rows({first, {email}}, gap);
    ZavoShadowContainer *card = section(QStringLiteral("Contact"), content);
    card->setObjectName(QStringLiteral("contactCard"));
    return card;
}

// The instructions go through lockedTextField() like the address fields, while the remark is set
// up by hand because it has its own way into the header.
ZavoShadowContainer *SaleGeneralView::buildDeliveryInfosPart()
{
    const int gap = int(Scale::of(this).sf(12));
    ZavoTextForm *instructions = lockedTextField(QStringLiteral("deliveryInstructions"),
                                                 tx("Delivery infos", "Infos livraison"),
                                                 100);
    // The remark is written straight into the document, empty as none.
    m_remark = new ZavoTextForm(tx("Notes", "Remarque(s)"), this);
    m_remark->setObjectName(QStringLiteral("remark"));
    m_remark->setMaxLength(400);
    m_remark->setSubmitOnFocusChange(true);
    m_remark->setApplyValidators(false);
    // Two lines each; Enter submits, as in the tab's other fields.
    for (ZavoTextForm *lines : {instructions, m_remark}) {
        lines->setMaxLines(2);
        lines->setEnterSubmits(true);
    }
    // This bypasses valueOnChange(), so checkState() has to be called here for the change to be
    // noticed. Without an editable header the text is dropped.
    connect(m_remark, &ZavoTextForm::submitted, this, [this](const QString &text) {
        if (SaleHeader *header = m_provider.editObject()) {
            header->remark = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
            m_provider.checkState();
        }
    });
    m_fields << m_remark;
    auto *content = new QWidget(this);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);
    // The stretch of 2 to 1 gives the instructions about two thirds of the width and the remark
    // one third.
    row->addWidget(instructions, 2);
    row->addWidget(m_remark, 1);
    ZavoShadowContainer *card = section(tx("Delivery information", "Informations livraison"), content);
    card->setObjectName(QStringLiteral("deliveryInfosCard"));
    return card;
}

// Brings the card in line with the document and does nothing while there is none. The card must
// have been built before, as m_figured is used unchecked; the language field may be missing, which
// showDocumentLanguage() handles itself.
void SaleGeneralView::refreshGeneral()
{
    const auto &header = m_provider.object();
    if (!header)
        return;
    // A document without invoice passes an empty invoice date, so the date of a document shown
    // earlier does not stay in the field.
    showDates(header->deliveryDate,
              header->invoice ? std::optional<ZavoDateTime>(header->invoice->invoiceDate) : std::nullopt);
    showDiscount(header->discount);
    // The switch is touched only when its value differs from the header's.
    if (m_figured->value() != header->isFigured)
        m_figured->setValue(header->isFigured);
    showDocumentLanguage();

    showPrintChips(SaleHeaderRules::printDateChips(*header));
}

// Without a document, or with one of another type, the card is hidden and its texts are left as
// they were; they are written again before they matter, when a credit note is shown.
void SaleGeneralView::refreshCreditNote()
{
    const auto &header = m_provider.object();
    const bool creditNote = header && header->type == QStringLiteral("CREDIT_NOTE");
    m_creditNoteCard->setVisible(creditNote);
    if (!creditNote)
        return;
    // The texts are matched to the lines by position, so their order has to follow that of
    // buildCreditNoteLines(). A missing reason gives an empty text instead of being skipped, which
    // would shift the two origin texts up a line.
    const QStringList texts{SaleHeaderRules::creditNoteTypeLabel(header->creditNoteType),
                            header->creditNoteReasonName.value_or(QString()),
                            SaleHeaderRules::originDocumentText(*header),
                            SaleHeaderRules::originInvoiceText(*header)};
    showCreditNoteTexts(texts);
}

} // namespace zavo
