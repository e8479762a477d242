#include "components/record_sheet/record_form_tab.h"

#include "models/_general/form_change_notifier.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "theme/components/zavo_shadow_container.h"
#include "validators/zavo_validators.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace zavo {

RecordFormTab::RecordFormTab(FormChangeNotifierBase &notifier, QWidget *parent)
    : QWidget(parent)
    , m_sheetNotifier(notifier)
{}

RecordFormTab::~RecordFormTab()
{
    disposeFormViewPage();
}

bool RecordFormTab::validateTab()
{
    m_firstInvalid = nullptr;
    m_invalidLabels.clear();
    const auto invalid = [this](ZavoTextForm *field) {
        if (!m_firstInvalid)
            m_firstInvalid = field->lineEdit();
        if (const QString label = field->label().trimmed(); !label.isEmpty())
            m_invalidLabels.append(label);
    };
    for (const QPointer<ZavoTextForm> &field : m_checked) {
        if (!field || !field->isEnabled())
            continue;
        if (field->validate().has_value())
            invalid(field);
    }
    for (const SelectorCheck &check : m_selectors) {
        if (!check.selector || !check.selector->isFieldEnabled())
            continue;
        if (selectorValid(check)) {
            check.selector->codeField()->clearError();
            continue;
        }
        check.selector->codeField()->validate(); // shows the error state
        invalid(check.selector->codeField());
    }
    for (const auto &check : m_otherChecks)
        if (QWidget *invalid = check(); invalid && !m_firstInvalid)
            m_firstInvalid = invalid;
    return !m_firstInvalid;
}

// A selector is judged by the value it writes, which is there before its
// list has been read: required and empty, or a typed code that names no item.
bool RecordFormTab::selectorValid(const SelectorCheck &check) const
{
    const std::optional<qint64> id = getProviderValue(check.path).toInteger();
    if (check.required && (!id || *id == -1))
        return false;
    return check.selector->currentItem() || check.selector->codeText().isEmpty() || id;
}

QWidget *RecordFormTab::firstInvalidField() const
{
    return m_firstInvalid;
}

QString RecordFormTab::namingFields(const QString &message, const QStringList &labels)
{
    QStringList named;
    for (QString label : labels) {
        label.remove(QLatin1Char('*'));
        if (label = label.trimmed(); !label.isEmpty() && !named.contains(label))
            named.append(label);
    }
    return named.isEmpty() ? message : message + QLatin1Char('\n') + named.join(QStringLiteral(", "));
}

ZavoTextForm *RecordFormTab::textField(const QString &path,
                                          const QString &label,
                                          int maxLength,
                                          bool required)
{
    auto *field = new ZavoTextForm(label, this);
    field->setObjectName(path);
    field->setMaxLength(maxLength);
    field->setSubmitOnFocusChange(true);
    field->setShowErrorText(false);
    if (required) {
        field->setApplyValidators(true);
        field->setValidator(&ZavoValidators::isNullOrEmptyValidatorNoMessage);
        checkField(field);
    } else {
        field->setApplyValidators(false);
    }
    controllers.insert(path, field->lineEdit());
    connect(field, &ZavoTextForm::submitted, this, [this, path, field](const QString &text) {
        valueOnChange(FormValue(text), path);
        if (field->hasError() || m_checked.contains(field))
            field->validate();
    });
    return field;
}

ZavoTextFormSelector *RecordFormTab::selectorField(
    const QString &path,
    ETypeList list,
    const QString &label,
    PickerRights rights,
    bool required,
    std::function<void(const std::optional<ValueItem> &)> onChosen)
{
    auto *idText = new QLineEdit(this);
    idText->setObjectName(path + QStringLiteral("Id"));
    idText->hide();
    controllers.insert(path, idText);

    ZavoTextFormSelectorOptions options;
    options.label = label;
    options.listType = list;
    options.idController = idText;
    options.canAdd = rights.add;
    options.canEdit = rights.edit;
    options.canDelete = rights.remove;
    options.applyValidators = true;
    if (required)
        options.validator = &ZavoValidators::isNullOrEmptyValidatorNoMessage;
    options.onItemSubmitted = [this, path, onChosen](const std::optional<ValueItem> &item) {
        if (onChosen) {
            onChosen(item);
            return;
        }
        valueOnChange(item ? FormValue(item->id) : FormValue(), path);
    };
    auto *selector = new ZavoTextFormSelector(options, this);
    selector->setObjectName(path);
    connect(idText, &QLineEdit::textChanged, selector, [selector] {
        selector->idControllerChanged();
    });
    m_selectors.append({selector, path, required});
    return selector;
}

void RecordFormTab::checkField(ZavoTextForm *field)
{
    if (!m_checked.contains(field))
        m_checked.append(field);
}

void RecordFormTab::checkOther(std::function<QWidget *()> check)
{
    m_otherChecks.append(std::move(check));
}

ZavoShadowContainer *RecordFormTab::section(const QString &title, QWidget *content)
{
    auto *frame = new ZavoShadowContainer(this);
    frame->setTitle(title);
    frame->setContent(content);
    return frame;
}

} // namespace zavo
