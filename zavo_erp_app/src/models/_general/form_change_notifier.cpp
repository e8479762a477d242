/*
 * Keeps a record as a JSON map that is edited through dotted paths and decoded back into the
 * model. A write encodes the object afresh, changes one value, decodes the result, then compares
 * object with memory and emits changed(). Reads use the stored map, so edits made directly on the
 * object appear there only after the next encode. The form_json functions convert single values
 * and define the equality that decides whether a write has any effect.
 */
#include "models/_general/form_change_notifier.h"

#include "models/_general/form_json.h"
#include "models/json/json_fwd.h"

#include <QDebug>
#include <QLoggingCategory>

namespace zavo {

Q_LOGGING_CATEGORY(lcFormChange, "zavo.form")

namespace form_json {

FormValue toFormValue(const nlohmann::json &value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::string: {
        const auto &s = value.get_ref<const std::string &>();
        // The explicit size keeps text after an embedded NUL character.
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    case nlohmann::json::value_t::boolean:
        return value.get<bool>();
    case nlohmann::json::value_t::number_integer:
        return value.get<std::int64_t>();
    case nlohmann::json::value_t::number_unsigned:
        return value.get<std::uint64_t>();
    case nlohmann::json::value_t::number_float:
        return value.get<double>();
    default:
        return FormValue();
    }
}

nlohmann::json toJson(const FormValue &value)
{
    switch (value.kind()) {
    case FormValue::Kind::Null:
        return nullptr;
    case FormValue::Kind::Boolean:
        return *value.toBool();
    case FormValue::Kind::Integer:
        return std::int64_t(*value.toInteger());
    case FormValue::Kind::Real:
        return *value.toReal();
    case FormValue::Kind::Text:
        return value.toText()->toStdString();
    }
    return nullptr;
}

bool equal(const nlohmann::json &a, const nlohmann::json &b)
{
    // Must precede the type test: nlohmann stores 5 as signed or unsigned depending on its source,
    // and those types differ although the value is the same.
    if (a.is_number() && b.is_number())
        return toFormValue(a) == toFormValue(b);
    if (a.type() != b.type())
        return false;
    if (a.is_array()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!equal(a[i], b[i]))
                return false;
        }
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size())
            return false;
        // Equal sizes and every key of a found in b prove the key sets match, so one direction is
        // enough. Inside a map, a key holding null still differs from a missing key.
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto other = b.find(it.key());
            if (other == b.end() || !equal(it.value(), *other))
                return false;
        }
        return true;
    }
    return a == b;
}

bool equalOrNone(const nlohmann::json *a, const nlohmann::json *b)
{
    // A default-constructed json is null, so an absent value and an explicit null compare equal.
    static const nlohmann::json none;
    return equal(a ? *a : none, b ? *b : none);
}

} // namespace form_json

FormChangeNotifierBase::FormChangeNotifierBase(QObject *parent)
    : QObject(parent)
    , m_json(std::make_unique<FormJson>())
{}

FormChangeNotifierBase::~FormChangeNotifierBase() = default;

void FormChangeNotifierBase::refreshJson()
{
    encodeObject(*m_json);
}

FormValue FormChangeNotifierBase::getValue(const QString &path) const
{
    const QByteArray key = path.toUtf8();
    const auto r = form_json::resolve(std::as_const(m_json->map),
                                      std::string_view(key.constData(), key.size()));
    const nlohmann::json *value = form_json::valueAt(r);
    return value ? form_json::toFormValue(*value) : FormValue();
}

bool FormChangeNotifierBase::exist(const QString &path) const
{
    const QByteArray key = path.toUtf8();
    const auto r = form_json::resolve(std::as_const(m_json->map),
                                      std::string_view(key.constData(), key.size()));
    return form_json::valueAt(r) != nullptr;
}

bool FormChangeNotifierBase::updateField(const FormValue &value, const QString &path)
{
    if (!hasObject())
        return false;
    // Serialise again so that changes made directly on the object are kept.
    encodeObject(*m_json);
    // The resolved key is a view into these bytes, so they must outlive r.
    const QByteArray key = path.toUtf8();
    // Resolved after the encode, which replaces the map that parent and current point into.
    const auto r = form_json::resolve(m_json->map, std::string_view(key.constData(), key.size()));
    nlohmann::json *current = form_json::valueAt(r);
    nlohmann::json written = form_json::toJson(value);
    // Writing none to an absent key also ends here, so no key is added and nobody is notified.
    if (form_json::equalOrNone(current, &written))
        return true;

    // previous is filled only when a value was overwritten; the rollback uses it to tell an old
    // value to put back from a new key to erase. If "contact" is null, a write to "contact.email"
    // leaves the map alone, yet the decode and checkState() still run.
    std::optional<nlohmann::json> previous;
    if (current)
        previous = std::exchange(*current, std::move(written));
    else if (r.status == form_json::Resolution::Resolved)
        (*r.parent)[std::string(r.key)] = std::move(written);

    try {
        // The model is assigned only once decoding has succeeded, so after a throw the map alone
        // needs restoring.
        decodeObject(*m_json);
    } catch (const std::exception &e) {
        // The field holds a kind the model does not take there: keep the
        // object, and a map that still describes it.
        if (previous)
            *current = std::move(*previous);
        else if (r.status == form_json::Resolution::Resolved)
            r.parent->erase(std::string(r.key));
        qCWarning(lcFormChange) << "value refused at" << path << ":" << e.what();
        return false;
    }
    checkState();
    return true;
}

void FormChangeNotifierBase::checkState()
{
    // The whole object is compared, so typing a remembered value back returns the state to none.
    m_state = objectEqualsMemory() ? EState::none : EState::modified;
    emit changed();
}

bool FormChangeNotifierBase::isFieldChanged(const QString &path) const
{
    try {
        const QByteArray key = path.toUtf8();
        const std::string_view segments(key.constData(), key.size());
        const auto current = form_json::resolve(std::as_const(m_json->map), segments);
        if (current.status == form_json::Resolution::Malformed)
            return true;
        // The memory has no stored map and is encoded anew on each call.
        FormJson memory;
        encodeMemory(memory);
        const auto remembered = form_json::resolve(std::as_const(memory.map), segments);
        if (remembered.status == form_json::Resolution::Malformed)
            return true;
        // An absent parent yields nullptr here: absent on both sides counts as unchanged, while
        // absent on one side against "x" on the other counts as changed.
        return !form_json::equalOrNone(form_json::valueAt(current), form_json::valueAt(remembered));
    } catch (const std::exception &e) {
        qCWarning(lcFormChange) << "change check failed at" << path << ":" << e.what();
        return true;
    } catch (...) {
        return true;
    }
}

} // namespace zavo

#include "moc_form_change_notifier.cpp"
