/*
 * Builds the entry fields of one arrival line in two columns, redraws them from the view's entry
 * and moves the focus on Enter and Escape. The constructor creates the widgets, files the text and
 * number fields under their keys in m_fields, and then chains the tab order. refresh() copies the
 * facts into m_facts, and the labels, the F4 and date handlers and the Enter and Escape walks
 * decide from that copy until the next refresh. The entry comes in as const: what the user does
 * leaves as signals, and the new state returns through refresh().
 */
#include "pages/arrival/arrival_detail_view/product_view/arrival_line_form.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "components/zavo_warehouse_selector.h"
#include "formatter/code_input_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "helpers/discount_range.h"
#include "l10n/tx.h"
#include "models/stock/warehouse.h"
#include "pages/arrival/arrival_detail_view/arrival_entry_inputs.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_line_entry.h"
#include "theme/components/zavo_elevated_button.h"
#include "validators/zavo_validators.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zavo {

namespace {

namespace keys = arrival_line_keys;

// The save button is not in m_fields, so focusKey() and focusedKey() test for this key before they
// look in the map.
const QString kArrivalSaveKey = QStringLiteral("addButton");
// The use-by date field, in the walk of Enter between the origin and the quantities.
const QString kArrivalDurationKey = QStringLiteral("durationDate");

// The use-by date field shows for a product managing it at arrival.
bool arrivalShowsDuration(const ArrivalDetailExtension *extension)
{
    // The two defaults work in opposite directions. A missing management value becomes "", which
    // differs from "DISABLED" and passes; a missing application becomes "", which is not "ARRIVAL"
    // and hides the field. An extension with application "ARRIVAL" and no management value
    // therefore shows the date.
    return extension && extension->durationManagement.value_or(QString()) != QLatin1String("DISABLED")
           && extension->durationApplication.value_or(QString()) == QLatin1String("ARRIVAL");
}

} // namespace

ArrivalLineForm::ArrivalLineForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("arrivalLineForm"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(16);
    // Both columns must exist before the tab order list below, which dereferences m_code,
    // m_origin, m_duration and the map's fields. Looking up a key that was not built would insert
    // a null pointer.
    layout->addWidget(buildLeft(), 2);
    layout->addWidget(buildRight(), 1);

    // Tab order: the left column as it reads (code, designation, origin,
    // warehouse, supplier reference, supplier lot, use-by date), then the
    // right one (boxes, pieces, weight, tare, unit price, discount, save).
    const QList<QWidget *> order{static_cast<QWidget *>(m_code->lineEdit()), m_fields[keys::label1]->lineEdit(),
                                 m_origin->codeField()->lineEdit(),
                                 m_warehouse->field()->lineEdit(),
                                 m_fields[keys::supplierProductReference]->lineEdit(),
                                 m_fields[keys::supplierLot]->lineEdit(),
                                 m_duration->lineEdit(),
                                 m_fields[keys::box]->lineEdit(), m_fields[keys::unit]->lineEdit(),
                                 m_fields[keys::weight]->lineEdit(),
                                 m_fields[keys::tare]->lineEdit(),
                                 m_fields[keys::unitPrice]->lineEdit(),
                                 m_fields[keys::discount]->lineEdit(), m_save};
    // Starting at 1 pairs each widget with the one before it: 14 widgets give 13 links. The lot,
    // net weight, net price and total are left out because they take no focus.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // The fields and buttons were created with empty texts and get them here. m_facts still holds
    // its defaults, so the code reads "Code (F4)" and the save button starts with "Add".
    retranslate();
}

// Creates a text field, connects its keys and files it in m_fields, where refresh(), focusKey()
// and focusedKey() find it. A maxLength of 0, the default, sets no limit. The caller still has to
// place the field in a layout.
ZavoTextForm *ArrivalLineForm::addText(const QString &key, int maxLength)
{
    auto *field = new ZavoTextForm(QString(), this);
    field->setObjectName(QStringLiteral("arrivalLine_") + key);
    if (maxLength > 0)
        field->setMaxLength(maxLength);
    field->setApplyValidators(false);
    field->setSubmitOnFocusChange(true);
    // The key goes along with the two handlers, so a single onEnter() and onEscape() serve the
    // keyed fields and branch on the key.
    arrival_entry_inputs::connectKeyed(field, key, this, &ArrivalLineForm::onEnter,
                                       &ArrivalLineForm::onEscape);
    m_fields.insert(key, field);
    return field;
}

// The number counterpart of addText(). The field is stored as a ZavoTextForm pointer, and
// refresh() casts it back with static_cast, which checks nothing. A key that gets a formatter
// there must therefore be created here.
ZavoNumberForm *ArrivalLineForm::addNumber(const QString &key)
{
    auto *field = new ZavoNumberForm(QString(), this);
    field->setObjectName(QStringLiteral("arrivalLine_") + key);
    field->setApplyValidators(false);
    field->setSubmitOnFocusChange(true);
    field->setTextAlign(Qt::AlignRight);
    arrival_entry_inputs::connectKeyed(field, key, this, &ArrivalLineForm::onEnter,
                                       &ArrivalLineForm::onEscape);
    m_fields.insert(key, field);
    return field;
}

// Fills a grid of six columns. Row 0 holds the code, the designation and a side button; row 1 the
// lot, origin, warehouse, the two supplier fields and a button; row 2 the use-by date and a
// button. Widgets created with the form as parent move to the column when the grid takes them.
QWidget *ArrivalLineForm::buildLeft()
{
    auto *column = new QWidget(this);
    auto *grid = new QGridLayout(column);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);

    // The code field does not come from addText(): it goes to connectCode instead of connectKeyed,
    // and onEnter() and onEscape() have no branch for it. It is still filed in m_fields, so that
    // focusKey(), focusedKey() and textField() reach it.
    m_code = new ZavoTextForm(QString(), this);
    m_code->setObjectName(QStringLiteral("arrivalLine_code"));
    m_code->setFormatters({std::make_shared<UpperCaseTextFormatter>(),
                           std::make_shared<CodeInputCommentFormatter>()});
    m_code->setApplyValidators(false);
    m_code->setSubmitOnFocusChange(true);
    m_fields.insert(keys::code, m_code);
    connect(m_code, &ZavoTextForm::textEdited, this, &ArrivalLineForm::codeEdited);
    // The address of m_facts is handed over, not a copy. refresh() assigns into that same member,
    // so a reader of the pointer sees the current facts.
    arrival_entry_inputs::connectCode(m_code, this, &m_facts);
    // The facts are read at the moment of the key press: with a line loaded or the document
    // locked, F4 does nothing in this field.
    connect(m_code, &ZavoTextForm::f4Pressed, this, [this] {
        if (!m_facts.hasLine && !m_facts.locked)
            emit productSelectionAsked();
    });

    ZavoTextForm *label1 = addText(keys::label1, 50);
    // addText() switched validators off; the designation switches them on again, with the rule
    // that validate() runs later.
    label1->setApplyValidators(true);
    label1->setValidator(
        [](const std::optional<QString> &text) { return ZavoValidators::isNullOrEmptyValidator(text); });

    ZavoTextForm *lot = addText(keys::lot);
    // The lot is shown, not typed. Without a focus policy neither Tab nor a click puts the cursor
    // in it.
    lot->setReadOnly(true);
    lot->lineEdit()->setFocusPolicy(Qt::NoFocus);

    m_warehouse = new ZavoWarehouseSelector([this](const Warehouse &warehouse) {
        emit warehouseChosen(warehouse);
    }, [](const Warehouse &warehouse) { return warehouse.name; }, this);
    m_warehouse->setObjectName(QStringLiteral("arrivalLine_warehouse"));
    m_warehouse->setWarehouseTypes(
        QStringList{QStringLiteral("E2"), QStringLiteral("E1"), QStringLiteral("STANDARD")});
    m_warehouse->setPrefillDefaultWarehouse(true);
    // The selector's inner field is filed like the others, so the loop in refresh() writes the
    // warehouse text into it and focusKey() can reach it.
    m_fields.insert(keys::warehouse, m_warehouse->field());
    m_warehouse->field()->setReadOnly(true);
    // This field was not made by addText(), so its Enter and Escape are connected by hand to the
    // same walk.
    connect(m_warehouse->field(), &ZavoTextForm::enterPressed, this,
            [this] { onEnter(keys::warehouse); });
    connect(m_warehouse->field(), &ZavoTextForm::escapePressed, this,
            [this] { onEscape(keys::warehouse); });

    addText(keys::supplierProductReference, 15);
    addText(keys::supplierLot, 15);

    // A hidden line edit holding the origin's id as text. refreshOrigin() writes into it and then
    // tells the selector.
    m_originId = new QLineEdit(column);
    m_originId->hide();
    ZavoTextFormSelectorOptions origin;
    origin.idController = m_originId;
    origin.listType = ETypeList::productOrigin;
    origin.applyValidators = false;
    // A cleared origin arrives without an item and leaves as id 0 with an empty code and name.
    origin.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
        emit originChosen(item ? item->id : 0, item ? item->code : QString(), item ? item->name : QString());
    };
    origin.onEnterPressed = [this] { onEnter(keys::originId); };
    origin.onEscapePressed = [this] { onEscape(keys::originId); };
    // The options are moved into the selector, so they must be complete by now and must not be
    // read afterwards.
    m_origin = new ZavoTextFormSelector(std::move(origin), column);
    m_origin->setObjectName(QStringLiteral("arrivalLine_originId"));

    // Like the origin selector, the date field stays out of m_fields; refresh(), focusKey() and
    // focusedKey() handle both in branches of their own.
    m_duration = new ZavoDateFormField(column);
    m_duration->setObjectName(QStringLiteral("arrivalLine_durationDate"));
    m_duration->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_duration->setShowErrorText(false);
    connect(m_duration, &ZavoDateFormField::dateCommitted, this,
            [this](const std::optional<QDateTime> &date) {
                // A date committed when no line is open for editing is dropped, for example one
                // that comes in after the entry was cleared and redrawn.
                if (m_facts.hasLine && m_facts.isEditing)
                    emit durationChosen(date);
            });
    connect(m_duration, &ZavoDateFormField::enterPressed, this,
            [this] { onEnter(kArrivalDurationKey); });
    connect(m_duration, &ZavoDateFormField::escapePressed, this,
            [this] { onEscape(kArrivalDurationKey); });

    m_additionalInfo = addSideButton(QStringLiteral("arrivalLineAdditionalInfo"));
    m_lotInfo = addSideButton(QStringLiteral("arrivalLineLotInfo"));
    m_stockDetail = addSideButton(QStringLiteral("arrivalLineStockDetail"));
    connect(m_additionalInfo, &QAbstractButton::clicked, this, &ArrivalLineForm::additionalInfoAsked);
    connect(m_lotInfo, &QAbstractButton::clicked, this, &ArrivalLineForm::lotInfoAsked);
    connect(m_stockDetail, &QAbstractButton::clicked, this, &ArrivalLineForm::stockDetailAsked);

    grid->addWidget(m_code, 0, 0);
    grid->addWidget(label1, 0, 1, 1, 4);
    grid->addWidget(m_additionalInfo, 0, 5);
    grid->addWidget(lot, 1, 0);
    grid->addWidget(m_origin, 1, 1);
    grid->addWidget(m_warehouse, 1, 2);
    grid->addWidget(m_fields[keys::supplierProductReference], 1, 3);
    grid->addWidget(m_fields[keys::supplierLot], 1, 4);
    grid->addWidget(m_lotInfo, 1, 5);
    grid->addWidget(m_duration, 2, 0, 1, 2, Qt::AlignTop);
    grid->addWidget(m_stockDetail, 2, 5, Qt::AlignTop);
    // Row 2 takes the spare height, which keeps the two rows of fields together at the top.
    grid->setRowStretch(2, 1);
    // The origin shows its code and its name ("FARMED", "Élevage").
    grid->setColumnStretch(1, 2);
    // Columns 0 and 5 have no stretch. Of 600 spare pixels, the origin and the warehouse get about
    // 200 each and the two supplier fields about 100 each.
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(4, 1);
    return column;
}

// The button comes back without text and unconnected: retranslate() names it, and buildLeft()
// connects and places it.
ZavoElevatedButton *ArrivalLineForm::addSideButton(const QString &name)
{
    auto *button = new ZavoElevatedButton(QString(), this);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::TabFocus); // a click leaves the focus in the field
    return button;
}

// Stacks the rows from top to bottom: quantities, tare with net weight, prices, total and the line
// buttons. addNumber() files the fields as they are created, so moving one to another row does not
// affect the lookups by key.
QWidget *ArrivalLineForm::buildRight()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto *quantities = new QHBoxLayout;
    for (const QString &key : {keys::box, keys::unit, keys::weight})
        quantities->addWidget(addNumber(key));
    layout->addLayout(quantities);

    // Tare and net weight sit in a widget of their own so that refresh() can hide the row as a
    // whole. Once it is hidden, focusKey() refuses the tare because it is not visible to the form.
    m_tareRow = new QWidget(column);
    auto *tare = new QHBoxLayout(m_tareRow);
    tare->setContentsMargins(0, 0, 0, 0);
    tare->addStretch(1);
    tare->addWidget(addNumber(keys::tare), 1);
    // Net weight, net price and total are results. They are read-only and take no focus, and
    // refresh() keeps them disabled.
    ZavoNumberForm *netWeight = addNumber(keys::netWeight);
    netWeight->setReadOnly(true);
    netWeight->lineEdit()->setFocusPolicy(Qt::NoFocus);
    tare->addWidget(netWeight, 1);
    layout->addWidget(m_tareRow);

    auto *prices = new QHBoxLayout;
    prices->addWidget(addNumber(keys::unitPrice));
    prices->addWidget(addNumber(keys::discount));
    ZavoNumberForm *net = addNumber(keys::netPrice);
    net->setReadOnly(true);
    net->lineEdit()->setFocusPolicy(Qt::NoFocus);
    prices->addWidget(net);
    layout->addLayout(prices);

    auto *summary = new QHBoxLayout;
    summary->addStretch(1);
    ZavoNumberForm *total = addNumber(keys::totalPrice);
    total->setReadOnly(true);
    total->lineEdit()->setFocusPolicy(Qt::NoFocus);
    summary->addWidget(total, 1);
    layout->addLayout(summary);

    auto *buttons = new QHBoxLayout;
    m_delete = new ZavoElevatedButton(QString(), column);
    m_delete->setObjectName(QStringLiteral("arrivalLineDelete"));
    m_delete->setBackgroundColor(QColor(0xE5, 0x39, 0x35));
    m_delete->setFocusPolicy(Qt::TabFocus);
    m_cancel = new ZavoElevatedButton(QString(), column);
    m_cancel->setObjectName(QStringLiteral("arrivalLineCancel"));
    m_cancel->setBackgroundColor(QColor(0xF9, 0x73, 0x16));
    m_cancel->setFocusPolicy(Qt::TabFocus);
    m_save = new ZavoElevatedButton(QString(), column);
    m_save->setObjectName(QStringLiteral("arrivalLineSave"));
    m_save->setBackgroundColor(QColor(0x22, 0xC5, 0x5E));
    // Unlike Delete and Cancel, this button also takes the focus on a click. Pressing it makes the
    // current field lose the focus and submit its text before the click is reported, so the save
    // works on what was just typed.
    m_save->setFocusPolicy(Qt::StrongFocus);
    m_save->setBoldLabel(true);
    // Enter and Escape on this button are handled in eventFilter().
    m_save->installEventFilter(this);
    connect(m_delete, &QAbstractButton::clicked, this, &ArrivalLineForm::deleteClicked);
    connect(m_cancel, &QAbstractButton::clicked, this, &ArrivalLineForm::cancelClicked);
    connect(m_save, &QAbstractButton::clicked, this, &ArrivalLineForm::saveClicked);
    for (ZavoElevatedButton *button : {m_delete, m_cancel, m_save})
        buttons->addWidget(button, 1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    return column;
}

// Sets labels and button texts, not field values, so it can run again at a language change without
// losing input. It reads m_facts and the enabled state of the save button, and both must be up to
// date before the call.
void ArrivalLineForm::retranslate()
{
    // The F4 hint disappears once a line is loaded, because the key then does nothing in this
    // field.
    m_code->setLabel(m_facts.hasLine ? QStringLiteral("Code") : QStringLiteral("Code (F4)"));
    m_fields[keys::label1]->setLabel(tx("Designation", "Désignation"));
    m_fields[keys::lot]->setLabel(QStringLiteral("Lot"));
    m_warehouse->field()->setLabel(tx("Warehouse", "Entrepôt"));
    m_fields[keys::supplierProductReference]->setLabel(tx("Supplier ref.", "Réf. fournisseur"));
    m_fields[keys::supplierLot]->setLabel(tx("Supplier lot", "Lot fournisseur"));
    m_fields[keys::box]->setLabel(tx("Box", "Colis"));
    m_fields[keys::unit]->setLabel(tx("Unit", "Pièce"));
    m_fields[keys::weight]->setLabel(tx("Weight", "Poids"));
    m_fields[keys::tare]->setLabel(QStringLiteral("Tare"));
    m_fields[keys::netWeight]->setLabel(tx("Net Weight", "Poids Net"));
    m_fields[keys::unitPrice]->setLabel(tx("Unit Price", "Prix Unitaire"));
    m_fields[keys::discount]->setLabel(tx("Discount (%)", "Remise (%)"));
    m_fields[keys::netPrice]->setLabel(tx("Net U.P.", "P.U. Net"));
    m_fields[keys::totalPrice]->setLabel(tx("Total Amount", "Montant Total"));
    m_additionalInfo->setText(tx("Add. info", "Infos suppl."));
    m_lotInfo->setText(tx("Lot info", "Info lot"));
    m_stockDetail->setText(tx("Stock detail", "Détails stock"));
    m_delete->setText(tx("Delete", "Supprimer"));
    m_cancel->setText(tx("Cancel", "Annuler"));
    // A saved line being edited reads "Update (F10)" and a new one "Add (F10)". While the button
    // is disabled the hint is left off.
    QString save = m_facts.hasLine && !m_facts.isNew ? tx("Update", "Modifier") : tx("Add", "Ajouter");
    if (m_save->isEnabled())
        save += QStringLiteral(" (F10)");
    m_save->setText(save);
}

void ArrivalLineForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Carries the entry and the facts to the widgets, in that direction alone. It can be called at any
// change, even while the user types: equal texts are not written again.
void ArrivalLineForm::refresh(const ArrivalLineEntry &entry, const ArrivalLineFormFacts &facts)
{
    // Stored first, because the handlers connected to the fields and retranslate() at the end read
    // this copy.
    m_facts = facts;
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it) {
        // The view has to empty this field itself when it drops a line, as
        // resetCurrentOrderDetailSelection() does.
        if (it.key() == keys::code && !facts.hasLine)
            continue; // the search text stays as typed
        const QString text = entry.text(it.key());
        // Setting the text of a line edit moves its cursor to the end and drops the selection, so
        // a text that already matches is left alone.
        if (it.value()->text() != text)
            it.value()->setText(text);
    }
    if (facts.hasLine && m_code->text() != entry.text(keys::code))
        m_code->setText(entry.text(keys::code));

    // Makes a shared copy for the field to keep, so the entry's formatter need not outlive this
    // call.
    const auto numberRule = [](const ZavoNumberTextInputFormatter &formatter) {
        return std::make_shared<const ZavoNumberTextInputFormatter>(formatter);
    };
    static_cast<ZavoNumberForm *>(m_fields[keys::box])->setFormatter(numberRule(entry.boxFormatter()));
    static_cast<ZavoNumberForm *>(m_fields[keys::unit])->setFormatter(numberRule(entry.unitFormatter()));
    static_cast<ZavoNumberForm *>(m_fields[keys::weight])->setFormatter(numberRule(entry.weightFormatter()));
    // Net weight takes the rule of the weight, and net price that of the unit price, so that a
    // result is written like the value it comes from.
    static_cast<ZavoNumberForm *>(m_fields[keys::netWeight])
        ->setFormatter(numberRule(entry.weightFormatter()));
    static_cast<ZavoNumberForm *>(m_fields[keys::tare])
        ->setFormatter(numberRule(entry.tareFormatter()));
    for (const QString &key : {keys::unitPrice, keys::netPrice})
        static_cast<ZavoNumberForm *>(m_fields[key])
            ->setFormatter(numberRule(entry.priceFormatter()));
    static_cast<ZavoNumberForm *>(m_fields[keys::discount])
        ->setFormatter(numberRule(discountFormatter(entry.priceFormatter())));
    static_cast<ZavoNumberForm *>(m_fields[keys::totalPrice])
        ->setFormatter(numberRule(ArrivalLineEntry::totalFormatter()));

    // On a comment line being edited, editing is true and product is false: the designation opens
    // while quantities, prices, origin and warehouse stay disabled.
    const bool editing = facts.hasLine && facts.isEditing;
    const bool product = editing && !facts.isComment;
    m_code->setReadOnly(facts.hasLine);
    // The code can be typed when no line is loaded and the list is not in selection mode. In the
    // other cases focusKey() returns false for it.
    m_code->setEnabled(!facts.hasLine && !facts.selectionMode);
    m_fields[keys::label1]->setEnabled(editing);
    for (const QString &key : {keys::supplierProductReference, keys::supplierLot, keys::box,
                               keys::unitPrice, keys::discount}) {
        m_fields[key]->setEnabled(product);
        // A locked document makes these fields read-only rather than disabled. focusKey() tests
        // isEnabled(), so the cursor can still go into them.
        m_fields[key]->setReadOnly(facts.locked);
    }
    for (const QString &key : {keys::unit, keys::weight, keys::tare}) {
        // A line that is not splitable is counted in boxes, so the unit, weight and tare close and
        // the box field above stays open.
        m_fields[key]->setEnabled(product && facts.splitable);
        m_fields[key]->setReadOnly(facts.locked);
    }
    for (const QString &key : {keys::lot, keys::netWeight, keys::netPrice, keys::totalPrice})
        m_fields[key]->setEnabled(false);
    m_warehouse->setSelectorEnabled(product && facts.warehouseFocusable && !facts.locked);
    m_tareRow->setVisible(facts.tareMode);
    refreshOrigin(entry, product);
    // The date follows editing, not product, since refreshDuration() itself hides the field when
    // the line's extension does not call for it.
    refreshDuration(entry, editing);
    const auto &line = entry.line();
    m_additionalInfo->setEnabled(facts.hasLine && !facts.isComment);
    // A line not yet received carries only the attributes of its future lot.
    m_lotInfo->setEnabled(line && line->lot && line->lot->id != 0);
    m_stockDetail->setEnabled(line && line->productId.has_value() && !facts.isComment);
    // The field of the buy unit is marked.
    for (const QString &key : {keys::box, keys::unit, keys::weight})
        m_fields[key]->setBackgroundColor(key == facts.buyUnitKey ? QColor(0xD0, 0xE0, 0xFF)
                                                                  : QColor(Qt::white));

    // Delete needs a line that has an id; a new line is given up with Cancel instead.
    m_delete->setEnabled(!facts.locked && facts.hasLine && !facts.isNew && facts.isEditing);
    const bool saving = !facts.locked && facts.hasLine && facts.isEditing && !facts.selectionMode;
    m_cancel->setEnabled(saving);
    m_save->setEnabled(saving);
    // Comes last because the save button's text depends on the enabled state set just above.
    retranslate();
}

// The selector is told about an id when it differs from the one held, so repeated refreshes of the
// same line leave it undisturbed. The id must be in the hidden field before idControllerChanged()
// is called.
void ArrivalLineForm::refreshOrigin(const ArrivalLineEntry &entry, bool enabled)
{
    const QString id = entry.text(keys::originId);
    if (m_originId->text() != id) {
        m_originId->setText(id);
        m_origin->idControllerChanged();
    }
    m_origin->setEnabledField(enabled);
}

void ArrivalLineForm::refreshDuration(const ArrivalLineEntry &entry, bool editing)
{
    const auto &line = entry.line();
    const ArrivalDetailExtension *extension = line && line->detailExtension ? &*line->detailExtension
                                                                              : nullptr;
    const bool shown = arrivalShowsDuration(extension);
    m_duration->setVisible(shown);
    if (!shown) {
        // Forgetting the line makes the field start afresh when it shows again, even for the same
        // id.
        m_durationLineId.reset();
        return;
    }
    // arrivalShowsDuration() returned true, so extension and line are both set from here on. A
    // missing or empty type falls back to "DLC".
    m_duration->setLabel(extension->durationType.value_or(QString()).isEmpty()
                             ? QStringLiteral("DLC")
                             : *extension->durationType);
    m_duration->setLocked(!editing);
    const bool required = extension->durationManagement.value_or(QString()) == QLatin1String("REQUIRED");
    // The flag is captured by value because the validator stays in the field after this call. A
    // present but empty string still means invalid, while nullopt means valid.
    m_duration->setValidator([required](const ZavoDateFormField::Date &date) -> std::optional<QString> {
        if (required && !date)
            return QString(); // marked without a message
        return std::nullopt;
    });
    const ZavoDateFormField::Date date = extension->durationDate
                                             ? ZavoDateFormField::Date(extension->durationDate->toQDateTime())
                                             : std::nullopt;
    // New lines share id 0. Clearing the entry and redrawing passes through the hidden case above
    // and resets the stored id, which is what tells one new line from the next.
    if (m_durationLineId != line->id) {
        // Another line: the field starts again from that line's date.
        m_durationLineId = line->id;
        m_duration->setInitialDate(date);
    }
    m_duration->setValue(date);
}

// The three widgets outside m_fields are tried first, then the map. Callers use the result to move
// on: onEnter() tries the next field when one refuses.
bool ArrivalLineForm::focusKey(const QString &key)
{
    if (key == kArrivalSaveKey) {
        if (!m_save->isEnabled())
            return false;
        m_save->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (key == keys::originId) {
        if (!m_origin->isFieldEnabled())
            return false;
        m_origin->codeField()->lineEdit()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (key == kArrivalDurationKey) {
        // isVisibleTo() asks whether the field would show if the form did, so the answer also
        // holds before the form is on screen.
        if (!m_duration->isVisibleTo(this) || m_duration->isLocked())
            return false;
        m_duration->lineEdit()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // value() gives null for an unknown key and inserts nothing. The empty main quantity key ends
    // here too, and the focus stays where it was.
    ZavoTextForm *field = m_fields.value(key);
    if (!field || !field->isEnabled() || !field->isVisibleTo(this))
        return false;
    field->lineEdit()->setFocus(Qt::OtherFocusReason);
    return true;
}

// Looks for the widget that holds the application's focus, first among those outside m_fields,
// then in the map. No focus, or one outside the form's keyed widgets, gives "".
QString ArrivalLineForm::focusedKey() const
{
    const QWidget *focused = QApplication::focusWidget();
    if (arrival_entry_inputs::holdsFocus(m_save, focused))
        return kArrivalSaveKey;
    if (arrival_entry_inputs::holdsFocus(m_origin, focused))
        return keys::originId;
    if (arrival_entry_inputs::holdsFocus(m_duration, focused))
        return kArrivalDurationKey;
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        if (arrival_entry_inputs::holdsFocus(it.value(), focused))
            return it.key();
    return QString();
}

// F10 leaves the cursor where it is, so a date still being typed would not be committed by leaving
// the field. Called while another widget has the focus, this does nothing.
void ArrivalLineForm::commitFocusedDate()
{
    if (arrival_entry_inputs::holdsFocus(m_duration, QApplication::focusWidget()))
        m_duration->commitTypedText();
}

bool ArrivalLineForm::validate()
{
    ZavoTextForm *label1 = m_fields[keys::label1];
    // Both results are computed before they are combined. Calling the validators inside the final
    // && would skip the date when the designation fails, and the date would not be marked. A
    // disabled designation or a hidden date passes.
    const bool labelValid = !label1->isEnabled() || !label1->validate().has_value();
    const bool dateValid = m_duration->isHidden() || !m_duration->validate().has_value();
    return labelValid && dateValid;
}

// In tare mode, a line that is not splitable still goes to the unit price, because refresh()
// disables its tare.
QString ArrivalLineForm::afterQuantity() const
{
    return m_facts.tareMode && m_facts.splitable ? keys::tare : keys::unitPrice;
}

// Walks forward through the fields a line needs. With tare mode off, several warehouses and box as
// the main quantity, it goes from the designation to the origin, the date if it shows, the
// warehouse, the box, the unit price and the save button. The discount is passed over and is
// reached with Tab; Enter there also leads to save.
void ArrivalLineForm::onEnter(const QString &key)
{
    const QString main = m_facts.mainQuantityKey;
    const QString warehouseOrMain = m_facts.warehouseFocusable ? keys::warehouse : main;
    // A comment line has nothing more to fill in and goes to save. For other lines the && chain
    // stops at the first field that accepts the focus.
    if (key == keys::label1) {
        if (m_facts.isComment)
            focusKey(kArrivalSaveKey);
        else if (!focusKey(keys::originId) && !focusKey(kArrivalDurationKey))
            focusKey(warehouseOrMain);
    } else if (key == keys::originId) {
        if (!focusKey(kArrivalDurationKey))
            focusKey(warehouseOrMain);
    } else if (key == kArrivalDurationKey)
        focusKey(warehouseOrMain);
    else if (key == keys::warehouse || key == keys::supplierProductReference
             || key == keys::supplierLot)
        focusKey(main);
    else if (key == keys::box)
        focusKey(afterQuantity());
    else if (key == keys::unit || key == keys::weight)
        focusKey(m_facts.tareMode ? keys::tare : keys::unitPrice);
    else if (key == keys::tare)
        focusKey(keys::unitPrice);
    else if (key == keys::unitPrice || key == keys::discount)
        focusKey(kArrivalSaveKey);
}

// Steps back, though not as an exact mirror of onEnter(): the origin and the warehouse both return
// to the designation, and Escape there asks the view to reset the entry.
void ArrivalLineForm::onEscape(const QString &key)
{
    const QString main = m_facts.mainQuantityKey;
    if (key == keys::label1)
        emit resetAsked();
    else if (key == keys::warehouse || key == keys::originId)
        focusKey(keys::label1);
    else if (key == kArrivalDurationKey) {
        if (!focusKey(keys::originId))
            focusKey(keys::label1);
    }
    else if (key == keys::supplierProductReference || key == keys::supplierLot)
        focusKey(m_facts.hasLine ? keys::label1 : keys::code);
    else if (key == keys::box || key == keys::unit || key == keys::weight)
        focusKey(m_facts.warehouseFocusable ? keys::warehouse : keys::label1);
    else if (key == keys::tare)
        focusKey(main);
    else if (key == keys::unitPrice) {
        // Goes back to the field Enter came from: the tare if it is in use, otherwise the main
        // quantity. Without a main quantity the code is tried.
        if (m_facts.tareMode && m_facts.splitable)
            focusKey(keys::tare);
        else if (!main.isEmpty())
            focusKey(main);
        else
            focusKey(keys::code);
    } else if (key == keys::discount)
        focusKey(keys::unitPrice);
}

// Gives the save button its own Enter and Escape. Returning true stops the event here; otherwise
// it could travel up to the view, whose handleKey() answers Escape by asking for a reset.
bool ArrivalLineForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_save && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit saveClicked();
            return true;
        }
        if (key == Qt::Key_Escape) {
            focusKey(keys::unitPrice);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zavo

#include "moc_arrival_line_form.cpp"
