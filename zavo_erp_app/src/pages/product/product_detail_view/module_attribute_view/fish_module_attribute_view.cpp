/*
 * Edits the fish attributes as four value-list choices and a checkbox, with two dependencies
 * between them: the sub-zone needs a zone, and a living animal has no storage temperature. A
 * choice arrives in choose() or setAlive(), which change the model, clear what no longer applies,
 * let updateStates() lock or free the dependent fields where needed and report once. The selectors
 * take their ids from hidden line edits, so a value cleared in the model must be cleared there as
 * well. Enter and Escape follow the same dependencies and pass over locked fields.
 */
#include "pages/product/product_detail_view/module_attribute_view/fish_module_attribute_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "theme/components/zavo_elevated_button.h"
#include "validators/zavo_validators.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

const QString kZone = QStringLiteral("FISHING_ZONE");
const QString kSubZone = QStringLiteral("SUBFISHING_ZONE");
const QString kMode = QStringLiteral("FISHING_MODE");
const QString kStorage = QStringLiteral("STORAGE_TEMP");
const QString kAlive = QStringLiteral("IS_ALIVE");

ETypeList fishListOf(const QString &code)
{
    if (code == kSubZone)
        return ETypeList::productFishingSubZone;
    if (code == kMode)
        return ETypeList::productFishingMode;
    if (code == kStorage)
        return ETypeList::productFishingStorageTemp;
    // Reached for the zone only: build() handles the checkbox itself and does not ask for its
    // list.
    return ETypeList::productFishingZone;
}

} // namespace

const QStringList &FishModuleSpecificAttributeView::codes()
{
    // This order sets the layout; the keyboard path is written out in onEnter() and onEscape() and
    // has to be changed along with it.
    static const QStringList all{kZone, kSubZone, kMode, kStorage, kAlive};
    return all;
}

FishModuleSpecificAttributeView::FishModuleSpecificAttributeView(const ProductAttributeModel &model,
                                                                 QWidget *parent)
    : ModuleAttributeViewBase(model, parent)
{
    build();
}

FishModuleSpecificAttributeView::FishModuleSpecificAttributeView(
    ProductAttributeHelper::ModelAccess access, std::function<void()> onChanged, QWidget *parent)
    : ModuleAttributeViewBase(std::move(access), std::move(onChanged), parent)
{
    build();
}

bool FishModuleSpecificAttributeView::isAlive() const
{
    const ProductAttributeValue *value = valueOf(kAlive);
    // A missing or unset value counts as not alive, which leaves the storage temperature open.
    return value && value->valueBool.value_or(false);
}

bool FishModuleSpecificAttributeView::isZoneSet() const
{
    const ProductAttributeValue *value = valueOf(kZone);
    // Tests that an id is present, not its value, so an id of 0 would count as set.
    return value && value->valueInt;
}

void FishModuleSpecificAttributeView::build()
{
    setObjectName(QStringLiteral("FishModuleSpecificAttributeView"));
    auto *fields = new QWidget;
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(this).sh(8)));
    for (const QString &code : codes()) {
        if (!hasAttribute(code))
            continue; // an attribute the model lacks has no input
        // The one attribute that is no list choice: it has its own member and is in neither m_ids
        // nor m_selectors.
        if (code == kAlive) {
            m_alive = new ZavoCheckbox(ProductAttributeHelper::specificAttributeTitle(kAlive),
                                       isAlive(),
                                       fields);
            m_alive->setObjectName(QStringLiteral("fish_") + kAlive);
            connect(m_alive, &ZavoCheckbox::toggled, this, &FishModuleSpecificAttributeView::setAlive);
            connect(m_alive, &ZavoCheckbox::enterPressed, this, [this] { onEnter(kAlive); });
            connect(m_alive, &ZavoCheckbox::escapePressed, this, [this] { onEscape(kAlive); });
            column->addWidget(m_alive);
            continue;
        }
        column->addWidget(listInput(code, fields));
    }
    // Runs once all inputs exist, so a model loaded without a zone or as alive starts with the
    // right fields locked.
    updateStates();
    install(fields, QStringLiteral("FISH"));
    setConfirmEscape([this] { focusCode(kAlive); });
    // Deferred to the event loop so that the focus is set after construction, and dropped if the
    // view is gone by then.
    QTimer::singleShot(0, this, [this] { focusCode(kZone); });
}

ZavoTextFormSelector *FishModuleSpecificAttributeView::listInput(const QString &code, QWidget *parent)
{
    auto *id = new QLineEdit(parent);
    id->hide();
    const ProductAttributeValue *value = valueOf(code);
    // Done before textChanged is connected below, so loading the id does not notify the selector.
    if (value && value->valueInt)
        id->setText(QString::number(*value->valueInt));
    m_ids.insert(code, id);
    ZavoTextFormSelectorOptions options;
    options.label = ProductAttributeHelper::specificAttributeTitle(code);
    options.listType = fishListOf(code);
    options.idController = id;
    options.codeFlex = 1;
    options.valueFlex = 1;
    // The sub-zone list depends on the zone chosen. This gives the parent at the start;
    // updateStates() passes on each later change.
    if (code == kSubZone) {
        const ProductAttributeValue *zone = valueOf(kZone);
        options.requiresParent = true;
        options.parentId = zone ? zone->valueInt : std::nullopt;
    }
    // The storage temperature is the only list given a validator here.
    if (code == kStorage)
        options.validator = &ZavoValidators::isNullOrEmptyValidatorNoMessage;
    // `code` is captured by value, because the callback runs long after the reference passed in
    // has ended its use.
    options.onItemSubmitted = [this, code](const std::optional<ValueItem> &item) {
        choose(code, item ? std::optional(item->id) : std::nullopt);
    };
    options.onEnterPressed = [this, code] { onEnter(code); };
    options.onEscapePressed = [this, code] { onEscape(code); };
    auto *selector = new ZavoTextFormSelector(options, parent);
    selector->setObjectName(QStringLiteral("fish_") + code);
    connect(id, &QLineEdit::textChanged, selector, [selector] { selector->idControllerChanged(); });
    checkField(selector->codeField());
    m_selectors.insert(code, selector);
    return selector;
}

void FishModuleSpecificAttributeView::setIdText(const QString &code, std::optional<qint64> itemId)
{
    QLineEdit *id = m_ids.value(code);
    const QString text = itemId ? QString::number(*itemId) : QString();
    // Sets the text only if it differs, so the selector is not told of a change that did not
    // happen. An attribute without an input has no line edit and is passed over.
    if (id && id->text() != text)
        id->setText(text);
}

// The sub-zone follows the zone; the storage temperature is locked while alive.
void FishModuleSpecificAttributeView::updateStates()
{
    if (ZavoTextFormSelector *subZone = m_selectors.value(kSubZone)) {
        const ProductAttributeValue *zone = valueOf(kZone);
        // The parent is set first, so the field is not opened while it still points to the former
        // zone.
        subZone->setParentId(zone ? zone->valueInt : std::nullopt);
        subZone->setEnabledField(isZoneSet());
    }
    if (ZavoTextFormSelector *storage = m_selectors.value(kStorage)) {
        storage->setEnabledField(!isAlive());
        // An error left by an earlier check would otherwise stay on a field that can no longer be
        // filled in.
        if (isAlive())
            storage->codeField()->clearError();
    }
}

void FishModuleSpecificAttributeView::choose(const QString &code, std::optional<qint64> itemId)
{
    ProductAttributeValue *value = valueOf(code);
    // Choosing the same zone again stops here, which also keeps the sub-zone already chosen.
    if (!value || value->valueInt == itemId)
        return;
    // The model is changed before the line edit: if the selector reports the same id back, the
    // comparison above ends that call.
    value->valueInt = itemId;
    setIdText(code, itemId);
    if (code == kZone) {
        // A new zone's sub-zones are others: the chosen one goes.
        if (ProductAttributeValue *subZone = valueOf(kSubZone))
            subZone->valueInt.reset();
        setIdText(kSubZone, std::nullopt);
        updateStates();
    }
    notifyChanged();
}

void FishModuleSpecificAttributeView::setAlive(bool alive)
{
    ProductAttributeValue *value = valueOf(kAlive);
    if (!value)
        return;
    value->valueBool = alive; // stored without comparing
    if (m_alive && m_alive->value() != alive)
        m_alive->setValue(alive);
    // Only ticking the box clears the storage temperature; unticking it opens the field again but
    // does not bring the former value back.
    if (alive) {
        if (ProductAttributeValue *storage = valueOf(kStorage))
            storage->valueInt.reset();
        setIdText(kStorage, std::nullopt);
    }
    // Must follow the new value, since isAlive() reads it from the model.
    updateStates();
    notifyChanged();
}

void FishModuleSpecificAttributeView::focusCode(const QString &code)
{
    // An empty code stands for the confirm button; onEnter() passes it after the last input.
    if (code.isEmpty()) {
        if (confirmButton())
            confirmButton()->setFocus();
        return;
    }
    if (code == kAlive) {
        if (m_alive)
            m_alive->setFocus();
        return;
    }
    // A code without a selector leaves the focus where it is.
    if (ZavoTextFormSelector *selector = m_selectors.value(code))
        selector->codeField()->setFocus();
}

void FishModuleSpecificAttributeView::onEnter(const QString &code)
{
    // Without a zone and with the animal alive, Enter goes from the zone to the mode, then to the
    // checkbox and on to the confirm button, past both locked fields.
    if (code == kZone)
        focusCode(isZoneSet() ? kSubZone : kMode);
    else if (code == kSubZone)
        focusCode(kMode);
    else if (code == kMode)
        focusCode(isAlive() ? kAlive : kStorage);
    else if (code == kStorage)
        focusCode(kAlive);
    else if (code == kAlive)
        focusCode(QString());
}

void FishModuleSpecificAttributeView::onEscape(const QString &code)
{
    // The way back mirrors onEnter() with the same two conditions. The zone has no branch, so
    // Escape there moves nothing.
    if (code == kSubZone)
        focusCode(kZone);
    else if (code == kMode)
        focusCode(isZoneSet() ? kSubZone : kZone);
    else if (code == kStorage)
        focusCode(kMode);
    else if (code == kAlive)
        focusCode(isAlive() ? kMode : kStorage);
}

} // namespace zavo
