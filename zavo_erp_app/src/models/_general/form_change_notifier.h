#pragma once

#include "models/_general/form_value.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace zavo {

struct FormJson;

// Edit state of a tracked record.
enum class EState { none, modified };

// The untyped half of FormChangeNotifier<T> (signals cannot live in a
// template): the record's JSON map, dotted-path access and the edit state.
// changed() is emitted synchronously after every effective write,
// updateBaseObject and checkState, listeners in connection order.
class FormChangeNotifierBase : public QObject
{
    Q_OBJECT

public:
    ~FormChangeNotifierBase() override;

    EState state() const { return m_state; }
    bool isModified() const { return m_state == EState::modified; }
    virtual bool hasObject() const = 0;

    // The value at a dotted path ("contact.email") of the JSON map as of the
    // last updateField/updateBaseObject; none when the path does not resolve.
    FormValue getValue(const QString &path) const;
    std::optional<QString> getText(const QString &path) const { return getValue(path).toText(); }
    std::optional<qint64> getInteger(const QString &path) const
    {
        return getValue(path).toInteger();
    }
    std::optional<double> getReal(const QString &path) const { return getValue(path).toReal(); }
    std::optional<bool> getBool(const QString &path) const { return getValue(path).toBool(); }
    // The parent map exists and holds the key (a key holding none exists).
    bool exist(const QString &path) const;

    // Writes one field: re-reads the object into the map, writes the value
    // (when the parent map exists), rebuilds the object and rechecks the state.
    // Writing the value already held does nothing at all. Returns false when
    // the model refuses the value (the object and map stay as they were; no
    // notification), true otherwise.
    bool updateField(const FormValue &value, const QString &path);

    // Recomputes the state (object equals memory?) and notifies every listener.
    void checkState();

    // Whether the value at the path differs from the one in the memory. Any
    // failure (malformed path, a segment that is not a record, an encoder
    // error) answers true: a sensitive change must never be hidden.
    bool isFieldChanged(const QString &path) const;

    // The map itself, for code that includes form_json.h.
    const FormJson &json() const { return *m_json; }

signals:
    void changed();

protected:
    explicit FormChangeNotifierBase(QObject *parent = nullptr);

    // The model side, supplied by FormChangeNotifier<T>.
    virtual void encodeObject(FormJson &out) const = 0; // empty map when no object
    virtual void encodeMemory(FormJson &out) const = 0; // empty map when no memory
    virtual void decodeObject(const FormJson &in) = 0;  // throws json::DecodeError
    virtual bool objectEqualsMemory() const = 0;

    // json := the object's JSON form.
    void refreshJson();

private:
    std::unique_ptr<FormJson> m_json;
    EState m_state = EState::none;
};

// Tracks one record of model T (a model described for the codec kit, with
// value equality) against the copy it was loaded or last saved as.
// Member definitions live in form_change_notifier_codec.h: instantiate once per
// model with ZAVO_FORM_CHANGE_NOTIFIER(T) in a source that includes it, and
// declare ZAVO_FORM_CHANGE_NOTIFIER_EXTERN(T) next to the subclass.
template<class T>
class FormChangeNotifier : public FormChangeNotifierBase
{
public:
    explicit FormChangeNotifier(std::optional<T> object = std::nullopt, QObject *parent = nullptr);
    ~FormChangeNotifier() override;

    bool hasObject() const override { return m_object.has_value(); }
    const std::optional<T> &object() const { return m_object; }
    // For changes made in place; call checkState() afterwards. Null when empty.
    T *editObject() { return m_object ? &*m_object : nullptr; }
    const std::optional<T> &memory() const { return m_memory; }

    // Takes a new object (load, reload, save); with changeMemory it also
    // becomes the reference the state compares against.
    void updateBaseObject(T object, bool changeMemory = true);
    // Takes `memory` as what is stored, the object left as edited (part of a
    // save that was stored while the rest is still to send).
    void updateMemory(T memory);

protected:
    // Builds the model from the edited map; the codec kit's decoder by default.
    virtual T fromJson(const FormJson &json) const;

    void encodeObject(FormJson &out) const override;
    void encodeMemory(FormJson &out) const override;
    void decodeObject(const FormJson &in) override;
    bool objectEqualsMemory() const override { return m_object == m_memory; }

private:
    std::optional<T> m_object;
    std::optional<T> m_memory;
};

} // namespace zavo

#define ZAVO_FORM_CHANGE_NOTIFIER_EXTERN(T) extern template class zavo::FormChangeNotifier<T>;
