// The cards of the header tab that carry the document's own data: general
// information, credit note origin, order reference, contact and delivery
// information.
#include "pages/sale/sale_detail_view/general/sale_general_view.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "models/module/module_code.h"
#include "notifier/providers/module_provider.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/general/sale_header_rules.h"
#include "services/app_config.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_shadow_container.h"
#include "validators/zavo_validators.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace zavo {

namespace sale_general_cards_detail {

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

ZavoShadowContainer *SaleGeneralView::buildGeneralPart()
{
    const int gap = int(Scale::of(this).sf(12));
    m_invoiceDate = new ZavoDateFormField(this);
    m_invoiceDate->setObjectName(QStringLiteral("invoice.invoiceDate"));
    m_invoiceDate->setLabel(tx("Invoice date", "Date facture"));
    m_invoiceDate->setLocked(true);
    m_invoiceDate->setEnabled(false);

    m_deliveryDate = new ZavoDateFormField(this);
    m_deliveryDate->setObjectName(QStringLiteral("deliveryDate"));
    m_deliveryDate->setLabel(tx("Delivery date", "Date livraison"));
    m_deliveryDate->setShowErrorText(false);
    m_deliveryDate->setAutovalidateMode(ZavoAutovalidateMode::OnUnfocus);
    m_deliveryDate->setValidator([](const ZavoDateFormField::Date &date) -> std::optional<QString> {
        return date ? std::nullopt : std::optional<QString>(QString());
    });
    // Required: the editor does not save a document without delivery date.
    checkOther([this]() -> QWidget * {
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
    QList<QWidget *> second{representative, segment};
    if (QWidget *language = buildDocumentLanguageForm())
        second << language;

    m_discount = new ZavoNumberForm(tx("Discount (%)", "Remise (%)"), this);
    m_discount->setObjectName(QStringLiteral("discount"));
    m_discount->setFormatter(std::make_shared<const ZavoNumberTextInputFormatter>(
        2, ZavoNumberFormatterOptions{}.integerDigits(7)));
    m_discount->setSubmitOnFocusChange(true);
    connect(m_discount, &ZavoTextForm::submitted, this, [this](const QString &text) {
        const std::optional<double> value = m_discount->formatter().formatToDouble(text, true);
        valueOnChange(value ? FormValue(*value) : FormValue(), QStringLiteral("discount"));
    });
    m_figured = new ZavoSwitch(QStringLiteral("BL chiffré"), false, [this](bool on) {
        if (m_readOnly) {
            m_figured->setValue(!on); // inert while invoiced
            return;
        }
        valueOnChange(FormValue(on), QStringLiteral("isFigured"));
    }, this);
    m_figured->setObjectName(QStringLiteral("isFigured"));

    m_chips = new QWidget(this);
    m_chips->setObjectName(QStringLiteral("printChips"));
    auto *chipRow = new QHBoxLayout(m_chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(int(Scale::of(this).sf(6)));
    chipRow->addStretch(1);

    auto *third = new QWidget(this);
    auto *thirdRow = new QHBoxLayout(third);
    thirdRow->setContentsMargins(0, 0, 0, 0);
    thirdRow->setSpacing(gap);
    thirdRow->addWidget(m_discount, 1);
    thirdRow->addWidget(m_figured, 1);

    QWidget *content = rows({{m_invoiceDate, m_deliveryDate}, second, {third}, {m_chips}}, gap);
    ZavoShadowContainer *card = section(tx("General information", "Informations générales"), content);
    card->setObjectName(QStringLiteral("generalCard"));
    return card;
}

// Offered only with the supply-input module, whose documents are printed
// in the customer's language.
QWidget *SaleGeneralView::buildDocumentLanguageForm()
{
    if (!m_modules || !m_modules->isActive(ModuleCode::supplyInput))
        return nullptr;
    m_language = new ZavoDropdownButton(this);
    m_language->setObjectName(QStringLiteral("docLanguageIdentifier"));
    QList<DropdownEntry> entries{{QVariant(qint64(0)), QStringLiteral("Par défaut")}};
    for (const Language &language : AppConfig::availableLanguages())
        entries.append({QVariant(language.identifier), language.name});
    m_language->setEntries(entries);
    connect(m_language, &ZavoDropdownButton::chosen, this, [this](const QVariant &value) {
        const qint64 identifier = value.toLongLong();
        valueOnChange(identifier == 0 ? FormValue() : FormValue(identifier),
                      QStringLiteral("docLanguageIdentifier"));
    });
    return m_language;
}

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

ZavoShadowContainer *SaleGeneralView::buildCreditNoteInfoPart()
{
    const int gap = int(Scale::of(this).sf(8));
    const QString labels[] = {tx("Credit note type", "Type d'avoir"),
                              tx("Reason", "Motif"),
                              tx("Origin document", "Document d'origine"),
                              tx("Origin invoice", "Facture d'origine")};
    QList<QList<QWidget *>> lines;
    for (const QString &text : labels) {
        auto *line = new QWidget(this);
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(text + QStringLiteral(" :"), line));
        auto *value = new QLabel(line);
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        value->setMinimumWidth(1);
        row->addWidget(value, 1);
        m_creditNoteValues << value;
        lines.append({line});
    }
    ZavoShadowContainer *card = section(tx("Credit note information", "Informations de l'avoir"),
                                        rows(lines, gap));
    card->setObjectName(QStringLiteral("creditNoteCard"));
    return card;
}

ZavoShadowContainer *SaleGeneralView::buildContactPart()
{
    const int gap = int(Scale::of(this).sf(12));
    auto field = [this](const char *path, const QString &label) {
        ZavoTextForm *form = textField(QString::fromLatin1(path), label, 50);
        m_fields << form;
        return form;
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
    email->setValidator([](const std::optional<QString> &text) -> std::optional<QString> {
        if (!text || text->isEmpty())
            return std::nullopt;
        return ZavoValidators::isEmailValidator(text);
    });
    email->setShowErrorText(true);
    checkField(email);
    QWidget *content = rows({first, {email}}, gap);
    ZavoShadowContainer *card = section(QStringLiteral("Contact"), content);
    card->setObjectName(QStringLiteral("contactCard"));
    return card;
}

ZavoShadowContainer *SaleGeneralView::buildDeliveryInfosPart()
{
    const int gap = int(Scale::of(this).sf(12));
    ZavoTextForm *instructions = textField(QStringLiteral("deliveryInstructions"),
                                           tx("Delivery infos", "Infos livraison"),
                                           100);
    m_fields << instructions;
    // The remark is written straight into the document, empty as none.
    m_remark = new ZavoTextForm(tx("Notes", "Remarque(s)"), this);
    m_remark->setObjectName(QStringLiteral("remark"));
    m_remark->setMaxLength(400);
    m_remark->setSubmitOnFocusChange(true);
    m_remark->setApplyValidators(false);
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
    row->addWidget(instructions, 2);
    row->addWidget(m_remark, 1);
    ZavoShadowContainer *card = section(tx("Delivery information", "Informations livraison"), content);
    card->setObjectName(QStringLiteral("deliveryInfosCard"));
    return card;
}

void SaleGeneralView::refreshGeneral()
{
    const auto &header = m_provider.object();
    if (!header)
        return;
    const auto shown = [](const std::optional<ZavoDateTime> &value) {
        return value ? std::optional<QDateTime>(value->toLocal().toQDateTime()) : std::nullopt;
    };
    const std::optional<QDateTime> delivery = shown(header->deliveryDate);
    if (!m_deliveryDate->lineEdit()->hasFocus()
        && (delivery ? delivery->date() : QDate()) != (m_deliveryDate->date() ? m_deliveryDate->date()->date() : QDate()))
        m_deliveryDate->setInitialDate(delivery);
    m_invoiceDate->setInitialDate(header->invoice ? shown(header->invoice->invoiceDate) : std::nullopt);

    if (!m_discount->lineEdit()->hasFocus()) {
        const QString text = header->discount ? m_discount->completedText(
                                 QString::number(*header->discount, 'f', 2).replace(QLatin1Char('.'), ZavoNumberTextInputFormatter::shownSeparator()))
                                              : QString();
        if (m_discount->text() != text)
            m_discount->setText(text);
    }
    if (m_figured->value() != header->isFigured)
        m_figured->setValue(header->isFigured);
    if (m_language) {
        qint64 selected = 0;
        for (const Language &language : AppConfig::availableLanguages())
            if (header->docLanguageIdentifier == language.identifier) {
                selected = language.identifier;
                break;
            }
        m_language->setValue(QVariant(selected));
    }

    const QStringList chips = SaleHeaderRules::printDateChips(*header);
    if (chips != printChipTexts()) {
        qDeleteAll(m_chipList);
        m_chipList.clear();
        auto *row = static_cast<QHBoxLayout *>(m_chips->layout());
        for (const QString &text : chips) {
            auto *chip = new ZavoChip(text, QColor(Palette::kPositive), ZavoChipStyle::tinted, m_chips);
            row->insertWidget(row->count() - 1, chip);
            m_chipList << chip;
        }
    }
}

void SaleGeneralView::refreshCreditNote()
{
    const auto &header = m_provider.object();
    const bool creditNote = header && header->type == QStringLiteral("CREDIT_NOTE");
    m_creditNoteCard->setVisible(creditNote);
    if (!creditNote)
        return;
    const QStringList texts{SaleHeaderRules::creditNoteTypeLabel(header->creditNoteType),
                            header->creditNoteReasonName.value_or(QString()),
                            SaleHeaderRules::originDocumentText(*header),
                            SaleHeaderRules::originInvoiceText(*header)};
    for (int i = 0; i < m_creditNoteValues.size(); ++i) {
        QLabel *label = m_creditNoteValues[i];
        label->setToolTip(texts[i]);
        label->setText(label->fontMetrics().elidedText(texts[i], Qt::ElideRight, std::max(label->width(), 160)));
        label->setProperty("fullText", texts[i]);
    }
}

QStringList SaleGeneralView::creditNoteTexts() const
{
    QStringList texts;
    for (QLabel *label : m_creditNoteValues)
        texts << label->property("fullText").toString();
    return texts;
}

QStringList SaleGeneralView::printChipTexts() const
{
    QStringList texts;
    for (ZavoChip *chip : m_chipList)
        texts << chip->label();
    return texts;
}

} // namespace zavo
