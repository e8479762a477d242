/*
 * Keeps line edits and a notifier in step in both directions. A notification runs
 * updateControllers, which pulls each bound path into its field through refreshField; a user edit
 * runs the lambda made in bindField, which pushes the value out through valueOnChange. Both
 * directions end in validate. The two context objects separate the lifetimes: replacing the
 * listener cuts the notifier, while the field connections last as long as the binding.
 */
#include "models/_general/form_view_page_state.h"

#include "components/zavo_line_edit.h"
#include "models/_general/form_change_notifier.h"
#include "models/_general/form_validator_registry.h"

#include <QLineEdit>
#include <QObject>
#include <QWidget>

namespace zavo {

void FormControllerMap::insert(const QString &path, QLineEdit *edit)
{
    // Binding a path again swaps the line edit but keeps the entry's position, so the indexes
    // stored in m_index stay correct.
    if (const auto it = m_index.constFind(path); it != m_index.cend()) {
        m_entries[*it].edit = edit;
        return;
    }
    m_index.insert(path, m_entries.size());
    m_entries.append({path, edit});
}

// Null both for an unknown path and for a line edit that has since been destroyed, as the entry
// holds a QPointer.
QLineEdit *FormControllerMap::value(const QString &path) const
{
    const auto it = m_index.constFind(path);
    return it == m_index.cend() ? nullptr : m_entries.at(*it).edit.data();
}

FormViewBinding::FormViewBinding()
    : m_listener(std::make_unique<QObject>())
    , m_fieldContext(std::make_unique<QObject>())
{}

FormViewBinding::~FormViewBinding() = default;

FormValue FormViewBinding::textOrNull(const QString &text)
{
    return text.isEmpty() ? FormValue() : FormValue(text);
}

void FormViewBinding::initFormViewPage(FormChangeNotifierBase *notifier)
{
    // Cuts the previous connection first; a second init would otherwise refresh and validate twice
    // for each notification.
    disposeFormViewPage();
    m_provider = notifier;
    m_bound = notifier != nullptr;
    if (!notifier)
        return;
    QObject::connect(notifier, &FormChangeNotifierBase::changed, m_listener.get(), [this] {
        updateControllers();
    });
    updateControllers();
    validate();
}

void FormViewBinding::disposeFormViewPage()
{
    // A fresh context object drops the old connection, even mid-notification.
    m_listener = std::make_unique<QObject>();
    // m_provider is left set, so reads and writes through the binding still reach the notifier
    // after listening stops.
    m_bound = false;
}

void FormViewBinding::updateControllers()
{
    if (m_provider) {
        for (const FormControllerMap::Entry &entry : controllers.entries()) {
            if (entry.edit)
                refreshField(entry.edit, entry.path, {});
        }
    }
    // The hook runs after the fields are refreshed and before validation, so it can read current
    // texts and the checks see whatever it sets.
    updateControllersValue();
    validate();
}

void FormViewBinding::setControllerValue(const QString &path, const FormTextFormatter &formatter)
{
    QLineEdit *edit = controllers.value(path);
    if (!m_provider || !edit)
        return;
    refreshField(edit, path, formatter);
}

void FormViewBinding::refreshField(QLineEdit *edit,
                                   const QString &path,
                                   const FormTextFormatter &formatter)
{
    // A path the notifier does not have leaves the field's text as it is, whereas an existing null
    // value empties it.
    if (!m_provider->exist(path))
        return;
    const FormValue value = m_provider->getValue(path);
    QString text = value.textForm();
    if (formatter && !value.isNull())
        text = formatter(edit->text(), text);
    // Equal text: leave the field alone, so the caret and selection of the
    // field being typed in survive the round trip through the notifier. The
    // kit's line edit shows a text longer than the field takes whole.
    if (text == edit->text())
        return;
    // Room has to be made before setText, because QLineEdit cuts a text longer than its maxLength.
    if (auto *kit = qobject_cast<ZavoLineEdit *>(edit))
        kit->makeRoomFor(text);
    edit->setText(text);
    if (auto *kit = qobject_cast<ZavoLineEdit *>(edit))
        kit->makeRoomFor(text);
}

FormChangeNotifierBase *FormViewBinding::provider() const
{
    return m_provider;
}

bool FormViewBinding::holdsStoredValue(const QString &path, const QString &text) const
{
    // toText answers for text values only, so a stored null compares as "" and an untouched empty
    // field counts as holding its stored value.
    return m_provider && !m_provider->isFieldChanged(path)
           && m_provider->getValue(path).toText().value_or(QString()) == text;
}

void FormViewBinding::valueOnChange(const FormValue &value, const QString &path, bool viewUpdate)
{
    // The value is written before validating, so checks that read the notifier see the new one.
    // Without a notifier the form is still validated.
    if (m_provider)
        m_provider->updateField(value, path);
    validate();
    if (viewUpdate)
        updateViewFunction();
}

bool FormViewBinding::validate()
{
    return formKey ? formKey->validate() : false;
}

void FormViewBinding::setNextFocus(const QString &name)
{
    const auto it = focusNodes.constFind(name);
    // The name may be unknown or its widget already destroyed; in both cases the focus stays where
    // it is.
    if (it != focusNodes.cend() && *it)
        (*it)->setFocus(Qt::OtherFocusReason);
}

FormValue FormViewBinding::getProviderValue(const QString &path) const
{
    return m_provider ? m_provider->getValue(path) : FormValue();
}

void FormViewBinding::bindField(const QString &path,
                                QLineEdit *edit,
                                FormFieldReader reader,
                                bool viewUpdate)
{
    // Registered first so that later notifications refresh this field too. The lambda below can
    // hold the plain pointer because Qt drops the connection when the line edit, its sender, is
    // destroyed.
    controllers.insert(path, edit);
    if (!reader)
        reader = &FormViewBinding::textValue;
    // Read the text at signal time rather than the signal's argument: the
    // field's own input rule (connected first) may have reshaped it.
    QObject::connect(edit,
                     &QLineEdit::textEdited,
                     m_fieldContext.get(),
                     [this, path, edit, reader = std::move(reader), viewUpdate](const QString &) {
                         valueOnChange(reader(edit->text()), path, viewUpdate);
                     });
    // A field bound after initFormViewPage is filled here; one bound earlier gets its text from
    // the updateControllers call made there.
    if (m_provider)
        refreshField(edit, path, {});
}

} // namespace zavo
