/*
 * Shows one input for each alcohol attribute the model has and writes what is entered back into
 * that model. Both constructors end in build(), which creates the inputs, fills them from the
 * model and hands them to the base class. Edits come back through the commit methods, which look
 * the value up again, store it and call notifyChanged(). Enter and Escape move the focus by
 * position in codes(), so that list steers both the layout and the keyboard path.
 */
#include "pages/product/product_detail_view/module_attribute_view/alcohol_module_attribute_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_number_form.h"
#include "extensions/scale.h"
#include "theme/components/zavo_elevated_button.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// These codes look values up in the model, key m_inputs and end the object names of the inputs.
const QString kDegree = QStringLiteral("DEGREE");
const QString kVolume = QStringLiteral("VOLUME_PER_UNIT");
const QString kColor = QStringLiteral("COLOR");
const QString kRegion = QStringLiteral("REGION");
const QString kIgpAop = QStringLiteral("IGP_AOP");
const QString kBio = QStringLiteral("BIO");
const QString kVintage = QStringLiteral("VINTAGE");

// Gives 12.5 as "12,50" and an unset value as empty text. QString::number() writes a dot and no
// digit grouping whatever the locale, so the replacement touches the decimal separator only.
QString decimalText(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
                 : QString();
}

} // namespace

const QStringList &AlcoholModuleSpecificAttributeView::codes()
{
    static const QStringList all{kDegree, kVolume, kColor, kRegion, kIgpAop, kBio, kVintage};
    return all;
}

std::shared_ptr<const ZavoNumberTextInputFormatter> AlcoholModuleSpecificAttributeView::quantityFormatter()
{
    // Created at the first call and then shared, so the fields, their validator and commitNumber()
    // all read numbers by the same rule.
    static const auto formatter = std::make_shared<const ZavoNumberTextInputFormatter>(
        2, ZavoNumberFormatterOptions{}.negatives(false).integerDigits(5));
    return formatter;
}

AlcoholModuleSpecificAttributeView::AlcoholModuleSpecificAttributeView(const ProductAttributeModel &model,
                                                                       QWidget *parent)
    : ModuleAttributeViewBase(model, parent)
{
    // The base is complete at this point, so build() can already ask it for attributes and values.
    build();
}

AlcoholModuleSpecificAttributeView::AlcoholModuleSpecificAttributeView(
    ProductAttributeHelper::ModelAccess access, std::function<void()> onChanged, QWidget *parent)
    : ModuleAttributeViewBase(std::move(access), std::move(onChanged), parent)
{
    build();
}

ZavoNumberForm *AlcoholModuleSpecificAttributeView::numberField(const QString &code) const
{
    // Null both when the model lacks the attribute and when its input is of another kind, such as
    // for COLOR.
    return qobject_cast<ZavoNumberForm *>(m_inputs.value(code));
}

ZavoTextForm *AlcoholModuleSpecificAttributeView::textField(const QString &code) const
{
    // Number fields are text forms too, so this also finds DEGREE and VOLUME_PER_UNIT.
    return qobject_cast<ZavoTextForm *>(m_inputs.value(code));
}

ZavoTextFormSelector *AlcoholModuleSpecificAttributeView::designationSelector() const
{
    return qobject_cast<ZavoTextFormSelector *>(m_inputs.value(kIgpAop));
}

ZavoCheckbox *AlcoholModuleSpecificAttributeView::bioBox() const
{
    return qobject_cast<ZavoCheckbox *>(m_inputs.value(kBio));
}

bool AlcoholModuleSpecificAttributeView::isBio() const
{
    const ProductAttributeValue *value = valueOf(kBio);
    // A missing attribute and one never set both read as not organic.
    return value && value->valueBool.value_or(false);
}

void AlcoholModuleSpecificAttributeView::build()
{
    setObjectName(QStringLiteral("AlcoholModuleSpecificAttributeView"));
    auto *fields = new QWidget;
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(this).sh(8)));
    for (const QString &code : codes()) {
        // An attribute the model lacks has no input.
        if (!hasAttribute(code))
            continue;
        QWidget *input = nullptr;
        if (code == kDegree || code == kVolume)
            input = numberInput(code, fields);
        else if (code == kIgpAop)
            input = designationInput(fields);
        else if (code == kBio)
            input = bioInput(fields);
        else
            input = textInput(code, fields);
        input->setObjectName(QStringLiteral("alcohol_") + code);
        // Only inputs that were built are entered, and moveFocus() takes a code without an entry
        // as one to skip.
        m_inputs.insert(code, input);
        column->addWidget(input);
    }
    install(fields, QStringLiteral("ALCOHOL"));
    // Escape on the confirm button goes to position 6, the vintage, and on backwards if the model
    // lacks it.
    setConfirmEscape([this] { moveFocus(int(codes().size()) - 1, -1); });
    // Waits for the event loop, so the focus is set after construction has ended. With `this` as
    // context the call is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this] { moveFocus(0); });
}

QWidget *AlcoholModuleSpecificAttributeView::numberInput(const QString &code, QWidget *parent)
{
    auto *field = new ZavoNumberForm(ProductAttributeHelper::specificAttributeTitle(code), parent);
    field->setFormatter(quantityFormatter());
    const ProductAttributeValue *value = valueOf(code);
    // Filled before the signals are connected, so loading a value is not taken for an edit.
    field->setText(decimalText(value ? value->valueDecimal : std::nullopt));
    field->setSubmitOnFocusChange(true);
    field->setShowErrorText(false);
    field->setValidator([](const std::optional<QString> &text) -> std::optional<QString> {
        const QString entered = text.value_or(QString()).trimmed();
        // Asks whether a number was read, not what it is: empty text is refused, while a typed 0
        // passes.
        if (entered.isEmpty() || !quantityFormatter()->formatToDouble(entered, true))
            return QString(); // an error state without a message
        return std::nullopt;
    });
    checkField(field);
    // A field marked by a refused "Ok" loses its mark as soon as it holds a number.
    connect(field, &ZavoTextForm::textEdited, field, [field] {
        // Validates again only while an error shows, so a field is not marked in the middle of a
        // first entry.
        if (field->hasError())
            field->validate();
    });
    connect(field, &ZavoTextForm::submitted, this, [this, code](const QString &text) {
        commitNumber(code, text);
    });
    connect(field, &ZavoTextForm::enterPressed, this, [this, code, field] {
        // Commits before the focus moves. Leaving the field submits the same text again, but
        // commitNumber() then finds the value unchanged and does not report it twice.
        commitNumber(code, field->text());
        onEnter(code);
    });
    connect(field, &ZavoTextForm::escapePressed, this, [this, code] { onEscape(code); });
    return field;
}

QWidget *AlcoholModuleSpecificAttributeView::textInput(const QString &code, QWidget *parent)
{
    auto *field = new ZavoTextForm(ProductAttributeHelper::specificAttributeTitle(code), parent);
    const ProductAttributeValue *value = valueOf(code);
    field->setText(value ? value->valueText : QString());
    field->setSubmitOnFocusChange(true);
    connect(field, &ZavoTextForm::submitted, this, [this, code](const QString &text) {
        commitText(code, text);
    });
    connect(field, &ZavoTextForm::enterPressed, this, [this, code, field] {
        // Stored first, so the submit caused by leaving the field finds equal text and reports
        // nothing.
        commitText(code, field->text());
        onEnter(code);
    });
    connect(field, &ZavoTextForm::escapePressed, this, [this, code] { onEscape(code); });
    return field;
}

QWidget *AlcoholModuleSpecificAttributeView::designationInput(QWidget *parent)
{
    // This hidden field carries the chosen id as text between the view and the selector. Its
    // parent owns it; m_designationId only points to it.
    m_designationId = new QLineEdit(parent);
    m_designationId->hide();
    const ProductAttributeValue *value = valueOf(kIgpAop);
    if (value && value->valueInt)
        m_designationId->setText(QString::number(*value->valueInt));
    ZavoTextFormSelectorOptions options;
    options.label = ProductAttributeHelper::specificAttributeTitle(kIgpAop);
    options.listType = ETypeList::productIgpAop;
    options.idController = m_designationId;
    options.codeFlex = 1;
    options.valueFlex = 1;
    options.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
        // No item means the choice was cleared, and the stored id is cleared with it.
        chooseDesignation(item ? std::optional(item->id) : std::nullopt);
    };
    options.onEnterPressed = [this] { onEnter(kIgpAop); };
    options.onEscapePressed = [this] { onEscape(kIgpAop); };
    auto *selector = new ZavoTextFormSelector(options, parent);
    // Tells the selector when the id is changed from code, as chooseDesignation() does.
    connect(m_designationId, &QLineEdit::textChanged, selector, [selector] {
        selector->idControllerChanged();
    });
    checkField(selector->codeField());
    return selector;
}

QWidget *AlcoholModuleSpecificAttributeView::bioInput(QWidget *parent)
{
    // The box gets its state before `toggled` is connected, so opening the view does not report a
    // change.
    auto *box = new ZavoCheckbox(ProductAttributeHelper::specificAttributeTitle(kBio), isBio(), parent);
    connect(box, &ZavoCheckbox::toggled, this, &AlcoholModuleSpecificAttributeView::setBio);
    connect(box, &ZavoCheckbox::enterPressed, this, [this] { onEnter(kBio); });
    connect(box, &ZavoCheckbox::escapePressed, this, [this] { onEscape(kBio); });
    return box;
}

void AlcoholModuleSpecificAttributeView::commitNumber(const QString &code, const QString &text)
{
    ProductAttributeValue *value = valueOf(code);
    if (!value)
        return;
    // Blank text clears the value instead of storing 0, which keeps "not entered" apart from a
    // real zero.
    const std::optional<double> next = text.trimmed().isEmpty()
                                           ? std::nullopt
                                           : quantityFormatter()->formatToDouble(text, true, true);
    // Leaving a field untouched ends here: 12.5 is shown as "12,50", reads back as 12.5 and
    // reports no change.
    if (value->valueDecimal == next)
        return;
    value->valueDecimal = next;
    notifyChanged();
}

void AlcoholModuleSpecificAttributeView::commitText(const QString &code, const QString &text)
{
    ProductAttributeValue *value = valueOf(code);
    // The text is compared and stored as typed, without trimming. Null and empty strings compare
    // equal, so leaving an unset field blank is no change.
    if (!value || value->valueText == text)
        return;
    value->valueText = text;
    notifyChanged();
}

void AlcoholModuleSpecificAttributeView::chooseDesignation(std::optional<qint64> itemId)
{
    ProductAttributeValue *value = valueOf(kIgpAop);
    if (!value || value->valueInt == itemId)
        return;
    // Stored before the hidden field changes: if the selector answers that change with the same
    // item, the comparison above ends the nested call.
    value->valueInt = itemId;
    const QString text = itemId ? QString::number(*itemId) : QString();
    if (m_designationId && m_designationId->text() != text)
        m_designationId->setText(text);
    notifyChanged();
}

void AlcoholModuleSpecificAttributeView::setBio(bool bio)
{
    ProductAttributeValue *value = valueOf(kBio);
    if (!value)
        return;
    value->valueBool = bio; // stored without comparing
    // Brings the box in line when the value was set from code; a box that already shows it is left
    // alone.
    if (ZavoCheckbox *box = bioBox(); box && box->value() != bio)
        box->setValue(bio);
    // Runs even if the value was the same, unlike in the other commits. A first call with false
    // also turns an unset value into an explicit false.
    notifyChanged();
}

// `position` in the order of codes(); one past the last is the "Ok" button.
// A missing attribute is skipped in the direction of the move.
void AlcoholModuleSpecificAttributeView::moveFocus(int position, int step)
{
    // Tested before codes() is indexed, since position 7 is past its last entry. Without a confirm
    // button the focus stays where it is.
    if (position >= int(codes().size())) {
        if (confirmButton())
            confirmButton()->setFocus();
        return;
    }
    if (position < 0)
        return;
    QWidget *input = m_inputs.value(codes()[position]);
    if (!input) {
        // With REGION (3) missing, Enter on COLOR (2) tries 3 and lands on 4, and Escape on
        // IGP_AOP (4) tries 3 and lands on 2. A step of 1 or -1 leaves the range in the end, which
        // stops the recursion.
        moveFocus(position + step, step);
        return;
    }
    // A selector is made of several parts; its code field is the one to type in.
    if (auto *selector = qobject_cast<ZavoTextFormSelector *>(input))
        selector->codeField()->setFocus();
    else
        input->setFocus();
}

void AlcoholModuleSpecificAttributeView::onEnter(const QString &code)
{
    // From the vintage this gives 6 + 1 = 7, which moveFocus() takes as the confirm button.
    moveFocus(int(codes().indexOf(code)) + 1);
}

void AlcoholModuleSpecificAttributeView::onEscape(const QString &code)
{
    // The step must be -1 here: with VOLUME_PER_UNIT missing, Escape on COLOR tries 1, and a
    // forward step would lead straight back to COLOR.
    moveFocus(int(codes().indexOf(code)) - 1, -1); // nothing before the degree
}

} // namespace zavo
