/*
 * Builds one selector per meat attribute code and writes each accepted choice into the value
 * record with that code. A choice goes from the selector to choose(), into the record, into a
 * hidden id input that the selector listens to, and out through notifyChanged(). The records stay
 * the source of truth: locks and focus order are worked out from them, not from the texts on
 * screen. Both constructors set the model access before build(), which reads the records through
 * it.
 */
#include "pages/product/product_detail_view/module_attribute_view/meat_module_attribute_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// These strings are compared with the codes in the model and are also the keys of m_fields and
// m_ids, so the three must stay in step.
const QString kMeatOrigin = QStringLiteral("ORIGIN");
const QString kMeatBorn = QStringLiteral("BORN");
const QString kMeatRaised = QStringLiteral("RAISED");
const QString kMeatSlaughtered = QStringLiteral("SLAUGHTERED");
const QString kMeatSlaughterhouse = QStringLiteral("SLAUGHTERHOUSE");
const QString kMeatCutWorkshop = QStringLiteral("CUT_WORKSHOP");
const QString kMeatStorageTemp = QStringLiteral("STORAGE_TEMP");

// Codes without a branch fall back to the country list, which is what the origin and the three
// country fields rely on. A new code added to codes() gets countries too unless it has its own
// branch.
ETypeList meatListOf(const QString &code)
{
    if (code == kMeatSlaughterhouse)
        return ETypeList::productMeatSlaughterHouse;
    if (code == kMeatCutWorkshop)
        return ETypeList::productMeatCuttingWorkshop;
    if (code == kMeatStorageTemp)
        return ETypeList::productMeatStorageTemp;
    return ETypeList::country;
}

} // namespace

// build() creates the inputs in this order and checkedFields() returns them in it. The keyboard
// order is written separately in onEnter() and onEscape().
const QStringList &MeatModuleSpecificAttributeView::codes()
{
    static const QStringList all{kMeatOrigin,
                                 kMeatBorn,
                                 kMeatRaised,
                                 kMeatSlaughtered,
                                 kMeatSlaughterhouse,
                                 kMeatCutWorkshop,
                                 kMeatStorageTemp};
    return all;
}

MeatModuleSpecificAttributeView::MeatModuleSpecificAttributeView(const ProductAttributeModel &model,
                                                                 QWidget *parent)
    : QWidget(parent)
    , m_copy(model.clone())
{
    // The access points into m_copy, a member of this view, so its result must not be used once
    // the view is gone.
    m_access = [this]() -> ProductAttributeModel * { return m_copy ? &*m_copy : nullptr; };
    build();
}

// The access is kept and called again for each lookup, so the model may move between two edits.
// While it gives no model the inputs still exist, but choose() has no record to write and drops
// the choice.
MeatModuleSpecificAttributeView::MeatModuleSpecificAttributeView(
    ProductAttributeHelper::ModelAccess access, std::function<void()> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_access(std::move(access))
    , m_onChanged(std::move(onChanged))
{
    build();
}

const ProductAttributeModel *MeatModuleSpecificAttributeView::model() const
{
    return m_access ? m_access() : nullptr;
}

// Stops at the first attribute with the code, even if that one has no value record. The pointer
// leads into the model's own list, so use it at once and look it up again after the model may have
// changed.
ProductAttributeValue *MeatModuleSpecificAttributeView::valueOf(const QString &code) const
{
    ProductAttributeModel *current = m_access ? m_access() : nullptr;
    if (!current || !current->productAttributes)
        return nullptr;
    for (ProductAttribute &attribute : *current->productAttributes)
        if (attribute.code == code)
            return attribute.productAttributeValue ? &*attribute.productAttributeValue : nullptr;
    return nullptr;
}

// Runs once, from the constructor. All seven inputs must be made before the origin is copied and
// the locks are set, because those steps use the map entries without a null check.
void MeatModuleSpecificAttributeView::build()
{
    setObjectName(QStringLiteral("MeatModuleSpecificAttributeView"));
    const Scale scale = Scale::of(this);
    auto *fields = new QWidget;
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(8)));
    for (const QString &code : codes()) {
        const ProductAttributeValue *value = valueOf(code);
        // The hidden input carries the chosen item's id as text, for example "12" for id 12 and an
        // empty text for no choice.
        auto *id = new QLineEdit(fields);
        id->hide();
        if (value && value->valueInt)
            id->setText(QString::number(*value->valueInt));
        m_ids.insert(code, id);
        ZavoTextFormSelectorOptions options;
        options.label = ProductAttributeHelper::specificAttributeTitle(code);
        options.listType = meatListOf(code);
        options.idController = id;
        options.canAdd = true;
        options.canEdit = true;
        options.codeFlex = 1;
        options.valueFlex = 1;
        options.onItemSubmitted = [this, code](const std::optional<ValueItem> &item) {
            choose(code, item ? std::optional(item->id) : std::nullopt);
        };
        options.onEnterPressed = [this, code] { onEnter(code); };
        options.onEscapePressed = [this, code] { onEscape(code); };
        auto *selector = new ZavoTextFormSelector(options, fields);
        selector->setObjectName(QStringLiteral("meat_") + code);
        // Connected after the stored id was written, so that first text does not trigger this
        // slot. Later changes made by code, such as a copied origin, reach the selector this way.
        connect(id, &QLineEdit::textChanged, selector, [selector] {
            selector->idControllerChanged();
        });
        m_fields.insert(code, selector);
        column->addWidget(selector);
    }
    // A chosen origin stands for the three countries; copied without a
    // report, so opening the tab alone does not mark the sheet modified.
    if (isOriginSet())
        syncBornRaisedSlaughtered(valueOf(kMeatOrigin)->valueInt);
    updateLocks();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The access is set in dialog use too, so it is the missing copy that marks embedded use.
    if (m_access && !m_copy) {
        layout->addWidget(fields);
    } else {
        auto *card = new ZavoShadowContainer(this);
        card->setTitle(ProductAttributeHelper::moduleLabel(QStringLiteral("MEAT")));
        card->setContent(fields);
        layout->addWidget(card);
        m_confirm = new ZavoElevatedButton(QStringLiteral("Ok"), this);
        m_confirm->setObjectName(QStringLiteral("meatConfirm"));
        TypedDataGuard::markSaves(m_confirm); // "Ok" hands back the edited copy
        connect(m_confirm, &QAbstractButton::clicked, this, &MeatModuleSpecificAttributeView::confirm);
        // Escape on the button returns to the last field, undoing the step that Enter made from
        // there.
        connect(m_confirm, &ZavoElevatedButton::escapePressed, this, [this] {
            moveFocus(kMeatStorageTemp);
        });
        layout->addWidget(m_confirm, 0, Qt::AlignRight);
        setMinimumWidth(int(scale.sw(500)));
    }
    // Waits for the event loop, so the code creating the view can place it before the focus is
    // asked for. The timer is bound to this view and does nothing if the view is destroyed first.
    QTimer::singleShot(0, this, [this] { moveFocus(kMeatOrigin); });
}

// Locked country fields are included, so a caller has to skip the disabled ones itself, as
// confirm() does.
QList<ZavoTextForm *> MeatModuleSpecificAttributeView::checkedFields() const
{
    QList<ZavoTextForm *> checked;
    for (const QString &code : codes())
        checked << m_fields.value(code)->codeField();
    return checked;
}

// Reads the record rather than the input text; a missing origin record counts as no origin.
bool MeatModuleSpecificAttributeView::isOriginSet() const
{
    const ProductAttributeValue *origin = valueOf(kMeatOrigin);
    return origin && origin->valueInt;
}

// Gives the three countries the same id, or empties them all when there is none. With id 12 each
// existing record gets 12 and each hidden input "12". The record is written before the text, so a
// selector that answers the text change by submitting the same id is stopped by the equality test
// in choose(). No report is made here; that is left to the caller.
void MeatModuleSpecificAttributeView::syncBornRaisedSlaughtered(std::optional<qint64> itemId)
{
    const QString text = itemId ? QString::number(*itemId) : QString();
    for (const QString &code : {kMeatBorn, kMeatRaised, kMeatSlaughtered}) {
        if (ProductAttributeValue *value = valueOf(code))
            value->valueInt = itemId;
        if (m_ids.value(code)->text() != text)
            m_ids.value(code)->setText(text);
    }
}

// Must run after the origin record has been written, since the lock follows that record.
void MeatModuleSpecificAttributeView::updateLocks()
{
    const bool free = !isOriginSet();
    for (const QString &code : {kMeatBorn, kMeatRaised, kMeatSlaughtered})
        m_fields.value(code)->setEnabledField(free);
}

// Choosing the stored id again, or clearing an empty field, ends here without a report. Going from
// no origin to id 7 writes 7 to the origin, copies it to the three countries, locks them and
// reports once, although four records changed. Clearing the origin empties the three countries as
// well and unlocks them.
void MeatModuleSpecificAttributeView::choose(const QString &code, std::optional<qint64> itemId)
{
    ProductAttributeValue *value = valueOf(code);
    if (value && value->valueInt == itemId)
        return;
    if (!value)
        return; // no record to hold the choice
    value->valueInt = itemId;
    const QString text = itemId ? QString::number(*itemId) : QString();
    if (m_ids.value(code)->text() != text)
        m_ids.value(code)->setText(text);
    if (code == kMeatOrigin) {
        syncBornRaisedSlaughtered(itemId);
        updateLocks();
    }
    notifyChanged();
}

// In dialog use no callback was given, so a change only repaints the view and stays in the copy
// until confirm().
void MeatModuleSpecificAttributeView::notifyChanged()
{
    update();
    if (m_onChanged)
        m_onChanged();
}

// An empty code stands for the "Ok" button. Embedded there is no button, so Enter on the last
// field leaves the focus where it is.
void MeatModuleSpecificAttributeView::moveFocus(const QString &code)
{
    if (code.isEmpty()) {
        if (m_confirm)
            m_confirm->setFocus();
        return;
    }
    if (ZavoTextFormSelector *selector = m_fields.value(code))
        selector->codeField()->setFocus();
}

// With an origin set the three countries are locked, so Enter goes from the origin straight to the
// slaughterhouse.
void MeatModuleSpecificAttributeView::onEnter(const QString &code)
{
    const bool origin = isOriginSet();
    if (code == kMeatOrigin)
        moveFocus(origin ? kMeatSlaughterhouse : kMeatBorn);
    else if (code == kMeatBorn)
        moveFocus(kMeatRaised);
    else if (code == kMeatRaised)
        moveFocus(kMeatSlaughtered);
    else if (code == kMeatSlaughtered)
        moveFocus(kMeatSlaughterhouse);
    else if (code == kMeatSlaughterhouse)
        moveFocus(kMeatCutWorkshop);
    else if (code == kMeatCutWorkshop)
        moveFocus(kMeatStorageTemp);
    else if (code == kMeatStorageTemp)
        moveFocus(QString());
}

// Mirrors onEnter(), including the jump over the locked countries. The origin has no branch
// because nothing comes before it.
void MeatModuleSpecificAttributeView::onEscape(const QString &code)
{
    const bool origin = isOriginSet();
    if (code == kMeatBorn)
        moveFocus(kMeatOrigin);
    else if (code == kMeatRaised)
        moveFocus(kMeatBorn);
    else if (code == kMeatSlaughtered)
        moveFocus(kMeatRaised);
    else if (code == kMeatSlaughterhouse)
        moveFocus(origin ? kMeatOrigin : kMeatSlaughtered);
    else if (code == kMeatCutWorkshop)
        moveFocus(kMeatSlaughterhouse);
    else if (code == kMeatStorageTemp)
        moveFocus(kMeatCutWorkshop);
}

// Does nothing in embedded use, where there is no copy to hand back. Stops at the first enabled
// field that reports an error and leaves the dialog open.
void MeatModuleSpecificAttributeView::confirm()
{
    if (!m_copy)
        return;
    for (ZavoTextForm *field : checkedFields())
        if (field->isEnabled() && field->validate().has_value())
            return;
    DialogHelper::closeWith(this, *m_copy);
}

} // namespace zavo

#include "moc_meat_module_attribute_view.cpp"
