/*
 * Builds and runs the form that creates, edits and deletes one conditional price. The draft,
 * m_draft, is the shared state: it is filled from the record if there is one, the fields are built
 * from it, their signals write back to it, and the request bodies are made from it. Choosing a
 * type can drop values that no longer fit and rebuild the customer or product side from the draft.
 * Saving first commits and checks the fields; m_sending then blocks further requests until
 * finishSend runs, which closes the dialog on success and leaves it open otherwise.
 */
#include "pages/tariff/views/tariff_conditional_price_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/small/zavo_info_button.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/code_input_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "helpers/api_helpers.h"
#include "helpers/commit_on_press.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/discount_range.h"
#include "helpers/row_stops.h"
#include "helpers/tariff_helper.h"
#include "l10n/tx.h"
#include "pages/tariff/tariff_conditional_labels.h"
#include "pages/tariff/tariff_page_parts.h"
#include "services/tariff/tariff_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Gives the text form of an id, and an empty string when there is none, so that an unset id shows
// as an empty field and not as 0.
QString conditionDigits(const std::optional<qint64> &id)
{
    return id ? QString::number(*id) : QString();
}

std::optional<QString> conditionRequired(const std::optional<QString> &text)
{
    // A returned text is the error and nullopt means valid. Text made only of spaces counts as
    // missing: "   " is refused, " A " passes.
    if (!text || text->trimmed().isEmpty())
        return tx("Please enter a value", "Veuillez rentrer une valeur");
    return std::nullopt;
}

// The field gives back a stored moment it was not made to change as it was
// given, a UTC one among them: its day is the one the field shows.
ZavoDateTime conditionDayOf(const QDateTime &date)
{
    // The day is taken after the change to local time, since the UTC day can differ: in a zone two
    // hours ahead, 31 March 22:00 UTC is 1 April. Only the day is kept, the time of day is
    // dropped.
    const QDate day = date.toLocalTime().date();
    return ZavoDateTime::local(day.year(), day.month(), day.day());
}

void conditionClearSide(QWidget *widget)
{
    // Only direct children are listed, because deleting one also deletes its own children, and a
    // full list would then hold dangling pointers. The layout of the widget is not a QWidget, so
    // it stays and can take the next fields.
    const auto children = widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        delete child;
}

} // namespace

// ---- the form ------------------------------------------------------------------

TariffConditionalPriceView::TariffConditionalPriceView(std::optional<TariffConditionalPrice> record,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_record(std::move(record))
    , m_valueFormat(std::make_shared<ZavoNumberTextInputFormatter>(2))
    , m_priorityFormat(std::make_shared<ZavoNumberTextInputFormatter>(0))
{
    Scale::follow(this); // its width follows the window's
    setObjectName(QStringLiteral("TariffConditionalPriceView"));
    // The draft has to be filled before any field is made, since the code below and the three
    // build methods read their first values from it. For a new price it keeps its defaults.
    if (m_record)
        m_draft = TariffConditionalDraft::fromRecord(*m_record);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(int(Scale::of(this).sh(10)));

    auto *top = new QHBoxLayout;
    m_code = new ZavoTextForm(QString(), this);
    m_code->setObjectName(QStringLiteral("conditionalCode"));
    m_code->setFormatters(
        {std::make_shared<UpperCaseTextFormatter>(), std::make_shared<CodeInputFormatter>()});
    m_code->setMaxLength(15);
    m_code->setValidator(conditionRequired);
    m_code->setText(m_draft.code);
    // The code can be typed only while the price is new; for a stored one it is shown but locked,
    // as is the type in buildPricePart.
    m_code->setEnabled(isNew());
    m_name = new ZavoTextForm(QString(), this);
    m_name->setObjectName(QStringLiteral("conditionalName"));
    m_name->setMaxLength(50);
    m_name->setValidator(conditionRequired);
    m_name->setText(m_draft.name);
    // Code and name reach the draft at each edit, unlike the number fields, which write to it only
    // when submitted. That is why validateFields commits the focused field before it checks
    // anything.
    connect(m_code, &ZavoTextForm::textEdited, this, [this](const QString &t) { m_draft.code = t; });
    connect(m_name, &ZavoTextForm::textEdited, this, [this](const QString &t) { m_draft.name = t; });
    top->addWidget(new TextFieldLabelWrapper(QStringLiteral("Code"), m_code, this));
    top->addWidget(new TextFieldLabelWrapper(tx("Name", "Nom"), m_name, this));
    column->addLayout(top);
    // The parts are built in the order Tab should take. While they are built m_save is still null,
    // so chainSideStops returns early and the order in which the widgets were made holds until a
    // side is rebuilt.
    column->addWidget(buildPricePart());
    auto *sides = new QHBoxLayout;
    sides->addWidget(buildCustomerPart(), 1);
    sides->addWidget(buildProductPart(), 1);
    column->addLayout(sides);

    auto *buttons = new QHBoxLayout;
    m_history = new ZavoElevatedButton(tx("Tariff history", "Historique tarif"), this);
    m_history->setObjectName(QStringLiteral("conditionalHistory"));
    // The button is made for a new price too, only hidden, because chainSideStops passes it on
    // along with the save and delete buttons.
    m_history->setVisible(!isNew());
    connect(m_history, &QAbstractButton::clicked, this, &TariffConditionalPriceView::showTariffAudit);
    buttons->addWidget(m_history);
    buttons->addStretch(1);
    m_save = new ZavoElevatedButton(isNew() ? tx("Add", "Ajouter") : tx("Update", "Modifier"), this);
    m_save->setObjectName(QStringLiteral("conditionalSave"));
    m_save->setBackgroundColor(QColor(DialogHelper::kSuccessColour));
    m_save->setForegroundColor(QColor(Qt::white));
    // One button serves both cases, and the choice between creating and updating is made at the
    // click.
    connect(m_save, &QAbstractButton::clicked, this, [this] {
        if (isNew())
            onNewConditionalPrice();
        else
            onUpdateConditionalPrice();
    });
    m_delete = new ZavoElevatedButton(tx("Delete", "Supprimer"), this);
    m_delete->setObjectName(QStringLiteral("conditionalDelete"));
    m_delete->setBackgroundColor(QColor(DialogHelper::kErrorColour));
    m_delete->setForegroundColor(QColor(Qt::white));
    m_delete->setVisible(!isNew());
    connect(m_delete, &QAbstractButton::clicked, this, &TariffConditionalPriceView::onDeleteConditionalPrice);
    buttons->addWidget(m_save);
    buttons->addWidget(m_delete);
    column->addLayout(buttons);
    // Comes after the parts are built because it fills the price type list, which buildPricePart
    // leaves empty, and sets the value label and the state of the priority field.
    refreshPrice();
    // Keeps a copy of the draft as it stands when the form opens, before the user can change it.
    // Anything that alters the draft during construction has to come before this line.
    m_opened = m_draft;
}

bool TariffConditionalPriceView::event(QEvent *event)
{
    // The width is fixed, so it has to be worked out again when the form is shown and whenever the
    // scale changes. The event still goes on to QWidget, which needs it for its own handling.
    if (event->type() == QEvent::Show || event->type() == Scale::rescaleEventType())
        setFixedWidth(int(Scale::of(this).sw(800)));
    return QWidget::event(event);
}

QStringList TariffConditionalPriceView::offeredPriceTypes(const std::optional<QString> &type)
{
    QStringList codes;
    // Only ADDITIONAL loses the FIX price type. With no type chosen yet the comparison is also
    // true, as an empty optional differs from any value, so the full list is offered.
    for (const auto &[code, label] : conditionalPriceTypes())
        if (type != QStringLiteral("ADDITIONAL") || code != QLatin1String("FIX"))
            codes << code;
    return codes;
}

QWidget *TariffConditionalPriceView::buildPricePart()
{
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(tx("Conditional price", "Prix conditionnel"));
    auto *body = new QWidget(card);
    auto *grid = new QVBoxLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *first = new QHBoxLayout;
    m_type = new TariffChoiceField(QStringLiteral("Type de prix conditionnel"),
                                   codeEntries({{QStringLiteral("BASE"),
                                                 TariffHelper::getConditionalTypeLabel("BASE")},
                                                {QStringLiteral("ADDITIONAL"),
                                                 TariffHelper::getConditionalTypeLabel("ADDITIONAL")}}),
                                   body);
    m_type->setObjectName(QStringLiteral("conditionalType"));
    // Without a type the field is left unset, so that validateFields can ask for one.
    if (m_draft.type)
        m_type->setValue(*m_draft.type);
    m_type->setEnabled(isNew());
    connect(m_type, &TariffChoiceField::chosen, this, [this](const QVariant &v) {
        setType(v.toString());
    });
    m_priority = tariffNumberField(m_priorityFormat, body);
    m_priority->setObjectName(QStringLiteral("conditionalPriority"));
    m_priority->setText(m_draft.priority ? QString::number(*m_draft.priority) : QString());
    // Blank text means no priority and is kept as nullopt, which differs from 0: the info text
    // below says that leaving it out gives the lowest priority. Text that the format cannot read
    // as a number becomes 0.
    connect(m_priority, &ZavoTextForm::submitted, this, [this](const QString &text) {
        m_draft.priority = text.trimmed().isEmpty()
                               ? std::nullopt
                               : std::optional<int>(int(m_priorityFormat->formatToDouble(text).value_or(0)));
    });
    auto *priorityLabel = new QWidget(body);
    auto *priorityRow = new QHBoxLayout(priorityLabel);
    priorityRow->setContentsMargins(0, 0, 0, 0);
    priorityRow->addWidget(new QLabel(tx("Priority", "Priorité"), priorityLabel));
    auto *info = new ZavoInfoButton(
        tx("Define the priority for applying the specific condition, with 1 being the highest "
           "priority. If you do not enter a value, the lowest possible priority will be "
           "applied.",
           "Définie la priorité d'application de la condition spécifique, 1 étant la plus "
           "haute priorité. Ne pas en saisir revient à mettre la priorité la plus basse "
           "possible."),
        priorityLabel);
    info->setObjectName(QStringLiteral("conditionalPriorityInfo"));
    priorityRow->addWidget(info);
    priorityRow->addStretch(1);
    // Starts with no entries; refreshPrice fills them, since what is offered depends on the type.
    m_priceType = new TariffChoiceField(tx("Condition type", "Type condition"), {}, body);
    m_priceType->setObjectName(QStringLiteral("conditionalPriceType"));
    connect(m_priceType, &TariffChoiceField::chosen, this, [this](const QVariant &v) {
        setPriceType(v.toString());
    });
    first->addWidget(m_type, 1);
    first->addWidget(new TextFieldLabelWrapper(priorityLabel, m_priority, body), 1);
    first->addWidget(m_priceType, 1);
    grid->addLayout(first);

    auto *second = new QHBoxLayout;
    // Chosen from the draft before the field is made, because the stored value is written as text
    // with this same format a few lines below. A different format here could show the value with
    // other rules than those it is read back with.
    m_valueFormat = valueFormatOf(m_draft.priceType);
    m_value = tariffNumberField(m_valueFormat, body);
    m_value->setObjectName(QStringLiteral("conditionalValue"));
    m_value->setValidator([](const std::optional<QString> &text) {
        return ZavoValidators::isNumberValidator(text);
    });
    m_value->setApplyValidators(true);
    m_value->setShowErrorText(false);
    if (m_draft.value)
        m_value->setText(m_value->completedText(
            ZavoDoubleExtension::toStringFromFormatter(*m_draft.value, *m_valueFormat)));
    // The format is read through the member at each submit and not captured, so after setPriceType
    // has replaced it the text is parsed with the new one. Text that gives no number is stored as
    // 0.
    connect(m_value, &ZavoTextForm::submitted, this, [this](const QString &text) {
        m_draft.value = m_valueFormat->formatToDouble(text).value_or(0);
    });
    m_valueLabel = new QLabel(body);
    m_valueRow = new TextFieldLabelWrapper(m_valueLabel, m_value, body);
    m_from = new ZavoDateFormField(body);
    m_from->setObjectName(QStringLiteral("conditionalFrom"));
    m_from->setLabel(tx("Start date", "Date de début"));
    m_from->setClearOnInvalid(true);
    m_to = new ZavoDateFormField(body);
    m_to->setObjectName(QStringLiteral("conditionalTo"));
    m_to->setLabel(tx("End date", "Date de fin"));
    m_to->setClearOnInvalid(true);
    // The stored dates are set before the commit handlers are connected, so filling the form
    // cannot write them back to the draft through those handlers.
    if (m_draft.validFrom)
        m_from->setValue(m_draft.validFrom->toQDateTime());
    if (m_draft.validTo)
        m_to->setValue(m_draft.validTo->toQDateTime());
    // Each date bounds the other: with an end date of 31 December the start field gets that day as
    // its last date, and with a start date of 1 June the end field gets that day as its first. A
    // missing date lifts the bound on the other field.
    const auto limits = [this] {
        m_from->setLastDate(m_draft.validTo ? std::optional<QDateTime>(m_draft.validTo->toQDateTime())
                                            : std::nullopt);
        m_to->setFirstDate(m_draft.validFrom
                               ? std::optional<QDateTime>(m_draft.validFrom->toQDateTime())
                               : std::nullopt);
    };
    // Called once here for the dates of a stored record, then after each commit. The lambda
    // captures only the view, so the copies held by the two handlers read the current draft.
    limits();
    // The draft is updated before the bounds are set, as they are computed from it. A cleared date
    // arrives as nullopt and is stored as no date.
    connect(m_from, &ZavoDateFormField::dateCommitted, this, [this, limits](const std::optional<QDateTime> &date) {
        m_draft.validFrom = date ? std::optional<ZavoDateTime>(conditionDayOf(*date)) : std::nullopt;
        limits();
    });
    connect(m_to, &ZavoDateFormField::dateCommitted, this, [this, limits](const std::optional<QDateTime> &date) {
        m_draft.validTo = date ? std::optional<ZavoDateTime>(conditionDayOf(*date)) : std::nullopt;
        limits();
    });
    second->addWidget(m_valueRow, 1);
    second->addWidget(m_from, 1);
    second->addWidget(m_to, 1);
    grid->addLayout(second);
    card->setContent(body);
    return card;
}

void TariffConditionalPriceView::refreshPrice()
{
    QList<std::pair<QString, QString>> offered;
    // Asks the same rule that setType follows, so the list never offers FIX while the type is
    // ADDITIONAL.
    const QStringList codes = offeredPriceTypes(m_draft.type);
    for (const auto &[code, label] : conditionalPriceTypes())
        if (codes.contains(code))
            offered.append({code, label});
    // The entries go in before the value, so that the value is set against the list it belongs to.
    // An invalid QVariant clears the choice when the draft has no price type.
    m_priceType->setEntries(codeEntries(offered));
    m_priceType->setValue(m_draft.priceType ? QVariant(*m_draft.priceType) : QVariant());
    const bool base = m_draft.type == QStringLiteral("BASE");
    // A BASE price has no priority, so the field is locked; setType has emptied it when the user
    // switched to BASE. With no type chosen the field stays open.
    m_priority->setEnabled(!base);
    // The label helper takes a whole price, so an otherwise default one is made that carries only
    // the price type. Only the first part of the answer, the label, is used; without a price type
    // the label is empty.
    TariffConditionalPrice probe;
    probe.priceType = m_draft.priceType.value_or(QString());
    m_valueLabel->setText(m_draft.priceType ? TariffHelper::getConditionalPriceValueAndLabel(probe).first
                                            : QString());
}

void TariffConditionalPriceView::setType(const std::optional<QString> &type)
{
    // The draft changes first and refreshPrice runs last, as it reads the type and price type from
    // the draft.
    m_draft.type = type;
    if (type == QStringLiteral("BASE")) {
        // Both the draft and the visible text are emptied, so that no priority entered for an
        // ADDITIONAL price is left behind in either.
        m_draft.priority.reset();
        m_priority->setText(QString());
    } else if (type == QStringLiteral("ADDITIONAL") && m_draft.priceType == QStringLiteral("FIX")) {
        // FIX is not offered for ADDITIONAL, so it is dropped together with its value. Other price
        // types keep theirs: a DISCOUNT_PERCENT of 10 survives the switch. The format need not
        // change, since FIX and no price type both use the amounts format.
        m_draft.priceType.reset();
        m_draft.value.reset();
        m_value->setText(QString());
    }
    m_type->setValue(type ? QVariant(*type) : QVariant());
    refreshPrice();
}

void TariffConditionalPriceView::setPriceType(const std::optional<QString> &priceType)
{
    m_draft.priceType = priceType;
    // The old value is dropped because its number means something else under the new price type:
    // an amount of 150 would be beyond the limit of a percentage discount.
    m_draft.value.reset();
    m_value->setText(QString());
    // The member and the field must get the same format, since the field formats typing with it
    // and the submit handler parses with the member. The text is emptied before the change, so no
    // old text meets the new rules.
    m_valueFormat = valueFormatOf(priceType);
    m_value->setFormatter(m_valueFormat);
    refreshPrice();
}

std::shared_ptr<const ZavoNumberTextInputFormatter> TariffConditionalPriceView::valueFormatOf(
    const std::optional<QString> &priceType)
{
    // No value below zero, and a percentage of discount up to 100: over it
    // the price paid would be below zero.
    const ZavoNumberTextInputFormatter amounts(2);
    // A missing price type fails this comparison too and so gets the plain amounts format with two
    // decimals.
    if (priceType == QStringLiteral("DISCOUNT_PERCENT"))
        return std::make_shared<ZavoNumberTextInputFormatter>(discountFormatter(amounts));
    return std::make_shared<ZavoNumberTextInputFormatter>(amounts);
}

// ---- the sides --------------------------------------------------------------------

ZavoTextFormSelector *TariffConditionalPriceView::selector(
    QWidget *parent,
    const QString &label,
    ETypeList kind,
    std::optional<qint64> id,
    std::optional<qint64> parentId,
    bool needsParent,
    std::function<void(const std::optional<ValueItem> &)> chosen,
    bool required)
{
    // A hidden line edit carries the id as text for the selector. Its parent is the side widget,
    // so conditionClearSide removes it together with the field that uses it.
    auto *holder = new QLineEdit(parent);
    holder->hide();
    holder->setText(conditionDigits(id));
    ZavoTextFormSelectorOptions options;
    options.label = label;
    options.listType = kind;
    options.idController = holder;
    // A required field left empty is marked, without a message, until an
    // item is chosen in it.
    options.validator = &ZavoValidators::isNullOrEmptyValidatorNoMessage;
    options.applyValidators = required;
    options.requiresParent = needsParent;
    // A field that needs a parent but has none yet gets -1, which keeps it apart from a field that
    // needs no parent and gets nullopt. With a family id of 7 it gets 7.
    options.parentId = needsParent ? std::optional<qint64>(parentId.value_or(-1)) : std::nullopt;
    options.onItemSubmitted = std::move(chosen);
    auto *field = new ZavoTextFormSelector(options, parent);
    // The parent must already have a layout. The side widgets get theirs in buildApplicationPart,
    // and fields appear in the order of the calls to this method.
    parent->layout()->addWidget(field);
    return field;
}

QWidget *TariffConditionalPriceView::buildApplicationPart(const ApplicationPart &part)
{
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(part.title);
    auto *body = new QWidget(card);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    // The part names its members through member pointers, and this reference makes the assignment
    // below fill the real member, such as m_customerType or m_productType. One method can thus
    // build both cards.
    TariffChoiceField *&type = this->*part.type;
    type = new TariffChoiceField(part.typeLabel, codeEntries(part.types), body);
    type->setObjectName(part.name + QStringLiteral("Type"));
    if (part.chosen)
        type->setValue(*part.chosen);
    // The setter is copied into the lambda because the part is only borrowed: the callers pass a
    // temporary that is gone when the user makes a choice.
    connect(type,
            &TariffChoiceField::chosen,
            this,
            [this, setType = part.setType](const QVariant &v) { (this->*setType)(v.toString()); });
    column->addWidget(type);
    QWidget *&side = this->*part.side;
    side = new QWidget(body);
    side->setObjectName(part.name + QStringLiteral("Side"));
    // This layout lasts as long as the side widget, while the fields in it are cleared and made
    // again for each type.
    new QVBoxLayout(side);
    side->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(side);
    column->addStretch(1);
    card->setContent(body);
    return card;
}

QWidget *TariffConditionalPriceView::buildCustomerPart()
{
    // The name is a stem: the card adds "Type" and "Side" to it, giving conditionalCustomerType
    // and conditionalCustomerSide. The bare name is used by the customer field itself.
    QWidget *card = buildApplicationPart({tx("Customer application", "Application client"),
                                          tx("Customer application type", "Type application client"),
                                          conditionalCustomerTypes(),
                                          QStringLiteral("conditionalCustomer"),
                                          m_draft.customerType,
                                          &TariffConditionalPriceView::m_customerType,
                                          &TariffConditionalPriceView::m_customerSide,
                                          &TariffConditionalPriceView::setCustomerType});
    // Has to follow the call above, which creates the m_customerSide that it fills.
    buildCustomerSelectionPart();
    return card;
}

void TariffConditionalPriceView::buildCustomerSelectionPart()
{
    // The side is made anew from the draft, so whoever calls this must update the draft first.
    // With no type or an unknown one the side stays empty.
    conditionClearSide(m_customerSide);
    const QString type = m_draft.customerType.value_or(QString());
    // Used by the selectors. It keeps the id and, as text, its digits; chooseCustomer stores the
    // company name as text instead, for the read-only field.
    const auto setSide = [this](const std::optional<ValueItem> &item) {
        m_draft.customerSideId = item ? std::optional<qint64>(item->id) : std::nullopt;
        m_draft.customerSideText = conditionDigits(m_draft.customerSideId);
    };
    if (type == QLatin1String("CUSTOMER")) {
        auto *field = new ZavoTextForm(QString(), m_customerSide);
        field->setObjectName(QStringLiteral("conditionalCustomer"));
        // Nothing can be typed here; a tap opens the picker, whose choice comes back through
        // chooseCustomer.
        field->setReadOnly(true);
        field->setText(m_draft.customerSideText);
        connect(field, &ZavoTextForm::tapped, this, &TariffConditionalPriceView::onCustomerSelection);
        m_customerSide->layout()->addWidget(
            new TextFieldLabelWrapper(tx("Customer", "Client"), field, m_customerSide));
    } else if (type == QLatin1String("CUSTOMER_GROUP")) {
        selector(m_customerSide, tx("Cus. group", "Groupe client"), ETypeList::customerGroup,
                 m_draft.customerSideId, std::nullopt, false, setSide);
    } else if (type == QLatin1String("CUSTOMER_FAMILY")) {
        selector(m_customerSide, tx("Customer family", "Famille client"), ETypeList::customerFamily,
                 m_draft.customerSideId, std::nullopt, false, setSide);
    } else if (type == QLatin1String("CUSTOMER_SUB_FAMILY")) {
        // The sub-families follow the family chosen in place: the field Tab
        // moves on to as the family is chosen is the one the clerk types in.
        auto subFamily = std::make_shared<QPointer<ZavoTextFormSelector>>();
        // The family field is made before the subfamily field, so its callback reaches the latter
        // through a shared pointer that is filled just below. The QPointer inside turns null once
        // the side is cleared.
        selector(m_customerSide, tx("Customer family", "Famille client"), ETypeList::customerFamily,
                 m_draft.customerFamilyId, std::nullopt, false,
                 [this, subFamily](const std::optional<ValueItem> &item) {
                     const auto id = item ? std::optional<qint64>(item->id) : std::nullopt;
                     // Choosing the same family again must not lose the subfamily. With family 7
                     // and subfamily 31, choosing 7 changes nothing, while choosing 8 drops 31 and
                     // makes the subfamily field follow 8.
                     if (id == m_draft.customerFamilyId)
                         return;
                     m_draft.customerFamilyId = id;
                     m_draft.customerSideId.reset();
                     m_draft.customerSideText.clear();
                     if (*subFamily)
                         (*subFamily)->followParent(id);
                 });
        *subFamily = selector(m_customerSide, tx("Customer subfamily", "Sous-famille client"),
                              ETypeList::customerSubFamily, m_draft.customerSideId,
                              m_draft.customerFamilyId, true, setSide);
    } else if (type == QLatin1String("CUSTOMER_TARIFF_SEGMENT")) {
        selector(m_customerSide, tx("Customer tariff segment", "Segment tarifaire client"),
                 ETypeList::customerTariffSegment, m_draft.customerSideId, std::nullopt, false, setSide);
    }
    // The rebuilt fields are new widgets, so the Tab order has to be set again each time.
    chainSideStops();
}

void TariffConditionalPriceView::setCustomerType(const std::optional<QString> &type)
{
    m_draft.customerType = type;
    // The old ids go because the same member holds a different kind of id under each type: 12 as a
    // customer group says nothing about a customer family. Only after that is the side rebuilt, so
    // it starts empty.
    m_draft.customerSideId.reset();
    m_draft.customerFamilyId.reset();
    m_draft.customerSideText.clear();
    m_customerType->setValue(type ? QVariant(*type) : QVariant());
    buildCustomerSelectionPart();
}

QWidget *TariffConditionalPriceView::buildProductPart()
{
    QWidget *card = buildApplicationPart({tx("Product application", "Application article"),
                                          tx("Product application type", "Type application article"),
                                          conditionalProductTypes(),
                                          QStringLiteral("conditionalProduct"),
                                          m_draft.productType,
                                          &TariffConditionalPriceView::m_productType,
                                          &TariffConditionalPriceView::m_productSide,
                                          &TariffConditionalPriceView::setProductType});
    // Has to follow the call above, which creates the m_productSide that it fills.
    buildProductSelectionPart();
    return card;
}

void TariffConditionalPriceView::buildProductSelectionPart()
{
    conditionClearSide(m_productSide);
    // The selectors these pointed to have just been deleted. Null also tells the callbacks and
    // validateFields that the current type has no such field.
    m_productFamily = nullptr;
    m_productSubFamily = nullptr;
    const QString type = m_draft.productType.value_or(QString());
    const auto setSide = [this](const std::optional<ValueItem> &item) {
        m_draft.productSideId = item ? std::optional<qint64>(item->id) : std::nullopt;
        m_draft.productSideText = conditionDigits(m_draft.productSideId);
    };
    // A category or family chosen: the fields under it follow it in place,
    // so that the field Tab moves on to as it is chosen is still there.
    const auto category = [this](bool resetFamily) {
        // The outer lambda fixes whether the family is reset, the inner one is the callback. For
        // PRODUCT_SUB_FAMILY the family has its own id, which must go; for PRODUCT_FAMILY the
        // family is the side id, which is cleared in both cases.
        return [this, resetFamily](const std::optional<ValueItem> &item) {
            const auto id = item ? std::optional<qint64>(item->id) : std::nullopt;
            if (id == m_draft.productCategoryId)
                return;
            m_draft.productCategoryId = id;
            if (resetFamily)
                m_draft.productFamilyId.reset();
            m_draft.productSideId.reset();
            m_draft.productSideText.clear();
            if (m_productFamily)
                m_productFamily->followParent(id);
            // After a change of category no family is chosen, so the subfamily field is left
            // without a parent. Going from category 3 to 5 makes the family field follow 5, and
            // the subfamily field waits for a new family.
            if (m_productSubFamily)
                m_productSubFamily->followParent(std::nullopt);
        };
    };
    if (type == QLatin1String("PRODUCT")) {
        auto *field = new ZavoTextForm(QString(), m_productSide);
        field->setObjectName(QStringLiteral("conditionalProduct"));
        field->setReadOnly(true);
        field->setText(m_draft.productSideText);
        connect(field, &ZavoTextForm::tapped, this, &TariffConditionalPriceView::onProductSelection);
        m_productSide->layout()->addWidget(
            new TextFieldLabelWrapper(tx("Product", "Article"), field, m_productSide));
    } else if (type == QLatin1String("PRODUCT_CATEGORY")) {
        selector(m_productSide, tx("Product category", "Catégorie article"), ETypeList::productCategory,
                 m_draft.productSideId, std::nullopt, false, setSide);
    } else if (type == QLatin1String("PRODUCT_FAMILY")) {
        selector(m_productSide, tx("Product category", "Catégorie article"), ETypeList::productCategory,
                 m_draft.productCategoryId, std::nullopt, false, category(false));
        // Here the family is what the price applies to, so it is kept as the side id, and the
        // category serves only to narrow it.
        m_productFamily = selector(m_productSide, tx("Product family", "Famille article"),
                                   ETypeList::productFamily, m_draft.productSideId,
                                   m_draft.productCategoryId, true, setSide);
    } else if (type == QLatin1String("PRODUCT_SUB_FAMILY")) {
        selector(m_productSide, tx("Product category", "Catégorie article"), ETypeList::productCategory,
                 m_draft.productCategoryId, std::nullopt, false, category(true));
        m_productFamily = selector(
            m_productSide, tx("Product family", "Famille article"), ETypeList::productFamily,
            m_draft.productFamilyId, m_draft.productCategoryId, true,
            [this](const std::optional<ValueItem> &item) {
                const auto id = item ? std::optional<qint64>(item->id) : std::nullopt;
                // As with the category, the same family chosen again keeps the subfamily; another
                // one clears it and hands its id down.
                if (id == m_draft.productFamilyId)
                    return;
                m_draft.productFamilyId = id;
                m_draft.productSideId.reset();
                m_draft.productSideText.clear();
                if (m_productSubFamily)
                    m_productSubFamily->followParent(id);
            });
        // The only selector made as required, so it is marked while empty. validateFields relies
        // on this pointer to know that a subfamily must be chosen.
        m_productSubFamily = selector(m_productSide, tx("Product subfamily", "Sous-famille article"),
                                      ETypeList::productSubFamily, m_draft.productSideId,
                                      m_draft.productFamilyId, true, setSide, true);
    } else if (type == QLatin1String("PRODUCT_TARIFF_SEGMENT")) {
        selector(m_productSide, QStringLiteral("Segment tarifaire article"),
                 ETypeList::productTariffSegment, m_draft.productSideId, std::nullopt, false, setSide);
    }
    chainSideStops();
}

void TariffConditionalPriceView::chainSideStops()
{
    if (!m_customerSide || !m_productSide || !m_save)
        return; // the form is still being made, in the order Tab takes
    // The stops run from the customer type through its side to the product type, then through the
    // product side to the buttons. Both rows are set whichever side was rebuilt, since they meet
    // at the product type button.
    chainRowStops(m_customerSide->layout(), m_customerType->button(), {m_productType->button()});
    chainRowStops(m_productSide->layout(), m_productType->button(), {m_history, m_save, m_delete});
}

void TariffConditionalPriceView::setProductType(const std::optional<QString> &type)
{
    m_draft.productType = type;
    // Category and family ids are cleared along with the side id, as each type uses a different
    // set of them. The rebuild comes last because it reads the draft.
    m_draft.productSideId.reset();
    m_draft.productCategoryId.reset();
    m_draft.productFamilyId.reset();
    m_draft.productSideText.clear();
    m_productType->setValue(type ? QVariant(*type) : QVariant());
    buildProductSelectionPart();
}

void TariffConditionalPriceView::chooseCustomer(const Customer &customer)
{
    // The id goes into the request and the name is only shown. The rebuild then puts the name in
    // the read-only field.
    m_draft.customerSideId = customer.id;
    m_draft.customerSideText = customer.companyName;
    buildCustomerSelectionPart();
}

void TariffConditionalPriceView::chooseProduct(const Product &product)
{
    // Works as chooseCustomer does, with the first label of the product as the text shown.
    m_draft.productSideId = product.id;
    m_draft.productSideText = product.label1;
    buildProductSelectionPart();
}

void TariffConditionalPriceView::onCustomerSelection()
{
    // The picker answers later, when the view may already be gone; the QPointer is then null and
    // the choice is dropped.
    QPointer<TariffConditionalPriceView> self(this);
    pickRecord(
        this,
        PickerKind::customer,
        tx("Customer selection", "Sélection client"),
        [self](const std::any &record) {
            // The pointer form of any_cast gives null for a record of another type instead of
            // throwing, so such a record is ignored.
            if (const auto *customer = std::any_cast<Customer>(&record); customer && self)
                self->chooseCustomer(*customer);
        },
        200);
}

void TariffConditionalPriceView::onProductSelection()
{
    QPointer<TariffConditionalPriceView> self(this);
    pickRecord(
        this,
        PickerKind::product,
        tx("Product selection", "Sélection article"),
        [self](const std::any &record) {
            if (const auto *product = std::any_cast<Product>(&record); product && self)
                self->chooseProduct(*product);
        },
        200);
}

// ---- saving ----------------------------------------------------------------------

bool TariffConditionalPriceView::validateFields()
{
    // Fields being typed in count as left.
    commitFocusedField(this);
    // Each validate call stands to the left of "&& valid", so it runs even when an earlier field
    // has failed. All the faulty fields are thus marked at once and not one per click.
    bool valid = !m_code->validate().has_value();
    valid = !m_name->validate().has_value() && valid;
    // An empty text clears the error of an earlier attempt, so the four choice fields are set on
    // each pass, whether or not something is missing. The result below reads these texts back.
    m_type->setError(!m_draft.type ? QStringLiteral("Veuillez sélectionner un type") : QString());
    m_priceType->setError(!m_draft.priceType ? tx("Please select a conditional price type",
                                                  "Veuillez selectionner un type de prix "
                                                  "conditionnel")
                                             : QString());
    m_customerType->setError(!m_draft.customerType ? tx("Please select a customer application type",
                                                        "Veuillez sélectionner un type "
                                                        "d'application client")
                                                   : QString());
    m_productType->setError(!m_draft.productType ? tx("Please select a product application type",
                                                      "Veuillez sélectionner un type "
                                                      "d'application article")
                                                 : QString());
    valid = !m_value->validate().has_value() && valid;
    // The field exists only for PRODUCT_SUB_FAMILY. Its text must pass and an id must be in the
    // draft, so text without a chosen item is not enough. The id is tested for presence, not for
    // its value.
    if (m_productSubFamily) {
        const bool chosen = !m_productSubFamily->codeField()->validate().has_value();
        valid = chosen && m_draft.productSideId && valid;
    }
    // An error on the type counts only for a new price, since the type field is locked for a
    // stored one.
    return valid && m_priceType->errorText().isEmpty() && m_customerType->errorText().isEmpty()
           && m_productType->errorText().isEmpty() && (!isNew() || m_type->errorText().isEmpty());
}

void TariffConditionalPriceView::onNewConditionalPrice()
{
    // The m_sending test comes first, so a second click while a request runs neither checks the
    // fields again nor creates the price twice.
    if (m_sending || !validateFields())
        return;
    const auto body = m_draft.create();
    // The draft may give no body even after the checks; nothing is sent then and the form stays
    // open.
    if (!body)
        return;
    send(TariffService::createConditionalPrice(*body));
}

void TariffConditionalPriceView::onUpdateConditionalPrice()
{
    if (m_sending || !m_record)
        return;
    m_type->setValue(*m_draft.type);
    if (!validateFields())
        return;
    // The body is made from the draft and the stored record together, so this path needs m_record,
    // which is tested at the top.
    const auto body = m_draft.update(*m_record);
    if (!body)
        return;
    send(TariffService::updateConditionalPrice(*body));
}

// A refusal is shown and the form stays with what was typed.
void TariffConditionalPriceView::send(QFuture<ZavoResponseDTO<TariffConditionalPrice>> call)
{
    // The request is already under way when it arrives here. The flag stays set until finishSend
    // clears it, and the save and delete handlers test it.
    m_sending = true;
    QPointer<TariffConditionalPriceView> self(this);
    // Leaving meanwhile waits for the answer: a stored price closes the
    // dialog, a refusal is told before the question.
    TypedDataGuard::holdUntilAnswered(
        this, call.then(this, [self](const ZavoResponseDTO<TariffConditionalPrice> &reply) {
            if (self)
                self->finishSend(changeMade(reply, self.data(), true));
        }));
}

void TariffConditionalPriceView::finishSend(bool done)
{
    // Cleared before the signal, so a listener finds the form ready for another request. After a
    // failure the form stays open and can be sent again; after a success the signal goes out
    // before the dialog closes.
    m_sending = false;
    emit answered(done);
    if (done)
        DialogHelper::close(this);
}

void TariffConditionalPriceView::onDeleteConditionalPrice()
{
    if (m_sending || !m_record)
        return;
    QPointer<TariffConditionalPriceView> self(this);
    // The id is copied now, so the answer handler does not depend on the record, only on the view
    // still being there.
    const qint64 id = m_record->id;
    DialogHelper::confirm(this,
                          tx("Are you sure you want to delete the specific condition?",
                             "Êtes-vous sûr(e) de vouloir supprimer cette condition spécifique ?"),
                          QStringLiteral("Confirmation"))
        .then(this, [self, id](std::optional<bool> answer) {
            // A question closed without an answer gives an empty optional, which is not equal to
            // true and so counts as no. m_sending is tested again because a request may have
            // started while the question was open.
            if (self && answer == true && !self->m_sending)
                self->sendDeletion(id);
        });
}

// Leaving meanwhile waits for the answer: a deleted price closes the dialog,
// a refusal is told first.
void TariffConditionalPriceView::sendDeletion(qint64 id)
{
    m_sending = true;
    QPointer<TariffConditionalPriceView> self(this);
    // The reply carries a bool and not a price, but it ends in the same finishSend as a save, so
    // both clear m_sending and emit answered.
    const auto done = [self](const ZavoResponseDTO<bool> &reply) {
        if (self)
            self->finishSend(changeMade(reply, self.data(), true));
    };
    TypedDataGuard::holdUntilAnswered(this,
                                      TariffService::deleteConditionalPrice(id).then(this, done));
}

void TariffConditionalPriceView::showTariffAudit()
{
    // A new price has no id to look up a history with, so nothing happens; its button is hidden as
    // well.
    if (m_record)
        RecordSheetFrame::showHistory(this,
                                      tx("Tariff history", "Historique tarif"),
                                      m_record->id,
                                      AuditScopes::conditionalPrice());
}

} // namespace zavo

#include "moc_tariff_conditional_price_view.cpp"
