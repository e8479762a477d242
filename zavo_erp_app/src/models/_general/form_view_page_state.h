#pragma once

#include "models/_general/form_value.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QLineEdit;
class QObject;
class QWidget;

namespace zavo {

class FormChangeNotifierBase;
class FormValidatorRegistry;

// Turns a field's text into the value the model holds at its path.
using FormFieldReader = std::function<FormValue(const QString &text)>;
// A field's input rule applied to a refresh as if the user had edited the old
// text into the new one: (old, proposed) -> text to show.
using FormTextFormatter = std::function<QString(const QString &oldText, const QString &newText)>;

// Field paths to the line edits that show them, in insertion order.
class FormControllerMap
{
public:
    struct Entry
    {
        QString path;
        QPointer<QLineEdit> edit;
    };

    void insert(const QString &path, QLineEdit *edit);
    QLineEdit *value(const QString &path) const;
    bool contains(const QString &path) const { return m_index.contains(path); }
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const QList<Entry> &entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_index;
};

// What every tab view of a detail page mixes in to bind its fields to the
// page's notifier: on every notification each bound field is refreshed from
// the notifier's JSON map, touching only fields whose text differs (a setText,
// which is not a user edit, so nothing is written back and the field being
// typed in keeps its caret); user edits (textEdited) are written back with
// valueOnChange.
//
// The view supplies formKey (its validator registry, null until its form is
// built), controllers, focusNodes and optionally the two hooks. It owns its
// line edits; the binding owns none.
class FormViewBinding
{
public:
    FormViewBinding();
    virtual ~FormViewBinding();
    FormViewBinding(const FormViewBinding &) = delete;
    FormViewBinding &operator=(const FormViewBinding &) = delete;

    // Listens to the notifier, fills every bound field, validates.
    void initFormViewPage(FormChangeNotifierBase *notifier);
    // Stops listening. Also done on destruction.
    void disposeFormViewPage();
    bool isFormViewPageBound() const { return m_bound; }

    // Refreshes every bound field, then the hook, then validates.
    void updateControllers();
    // Refreshes one field; with a formatter, non-empty values go through it.
    void setControllerValue(const QString &path, const FormTextFormatter &formatter = {});
    // Writes a field's new value; then validates and, when asked, updates the view.
    void valueOnChange(const FormValue &value, const QString &path, bool viewUpdate = false);
    // Validates the whole form; false while the form is not built.
    bool validate();
    void setNextFocus(const QString &name);
    FormValue getProviderValue(const QString &path) const;
    // The field's text is the value the record was loaded with, untouched:
    // a check of its form then lets it pass, as it is kept.
    bool holdsStoredValue(const QString &path, const QString &text) const;
    FormChangeNotifierBase *provider() const;

    // Binds a line edit: it shows the path, and every user edit writes
    // reader(text) (the text itself by default) back through valueOnChange.
    void bindField(const QString &path,
                   QLineEdit *edit,
                   FormFieldReader reader = {},
                   bool viewUpdate = false);

    // Readers for bindField.
    static FormValue textValue(const QString &text) { return text; }
    static FormValue textOrNull(const QString &text); // "" -> none

protected:
    virtual void updateControllersValue() {}
    virtual void updateViewFunction() {}

    QPointer<FormValidatorRegistry> formKey;
    FormControllerMap controllers;
    QHash<QString, QPointer<QWidget>> focusNodes;

private:
    void refreshField(QLineEdit *edit, const QString &path, const FormTextFormatter &formatter);

    QPointer<FormChangeNotifierBase> m_provider;
    bool m_bound = false;
    // Context of the notifier connection, and of the field connections:
    // dropping it cuts them all.
    std::unique_ptr<QObject> m_listener;
    std::unique_ptr<QObject> m_fieldContext;
};

// The typed form: provider() answers the page's own notifier subclass.
template<class Notifier>
class FormViewPageState : public FormViewBinding
{
public:
    Notifier *provider() const { return static_cast<Notifier *>(FormViewBinding::provider()); }
};

} // namespace zavo
