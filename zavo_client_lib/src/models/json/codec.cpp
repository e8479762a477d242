/*
 * Walks a record field by field to read, write, print or compare it, using a table of offsets and
 * function pointers instead of code per model. The typed wrappers in the header pass the table and
 * a plain pointer to the record; each walk adds a field's offset to that pointer and calls the
 * operation for its type. Reading expects a freshly initialised record, since fields kept by
 * Default are left untouched. The table must therefore belong to the very type behind the pointer.
 */
#include "models/json/codec.h"

namespace zavo::json::detail {

QString shortTypeName(const char *qualified)
{
    // For "zavo::Inventory" the last "::" is at 4, so the text from 6 on, "Inventory", is
    // returned; a name without "::" comes back whole.
    const QString name = QString::fromLatin1(qualified).trimmed();
    const qsizetype colon = name.lastIndexOf(QLatin1String("::"));
    return colon < 0 ? name : name.mid(colon + 2);
}

namespace {

void fieldAbsent(const FieldEntry &field, char *record, bool wasNull)
{
    if (field.required)
        throw DecodeError(std::string(field.key), wasNull ? "null" : "missing");
    // With no reset function the field keeps the value the record was created with.
    if (field.reset)
        field.reset(record + field.offset);
}

template<class J, class Read>
void fieldPresent(const FieldEntry &field, const J &value, char *record, Read read)
{
    if (value.is_null())
        return fieldAbsent(field, record, true);
    try {
        read(value, record + field.offset, field.opt);
    } catch (const DecodeError &e) {
        // Each level adds its own key as the error passes up, so a failure deep in a nested model
        // tells the path to it.
        throw e.under(std::string(field.key));
    }
}

} // namespace

void sortFieldsByKey(const FieldEntry *fields, std::size_t *byKey, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        byKey[i] = i;
    std::sort(byKey, byKey + size, [&](std::size_t a, std::size_t b) {
        return fields[a].key < fields[b].key;
    });
}

void readFields(const FieldsView &view, const nlohmann::json &j, void *out)
{
    if (!j.is_object())
        failType("an object", j);
    char *record = static_cast<char *>(out);
    // The object's keys are sorted: one merge walk instead of a look-up per field.
    std::array<bool, kMaxFields> seen{};
    const auto &object = j.get_ref<const nlohmann::json::object_t &>();
    auto it = object.begin();
    std::size_t f = 0;
    // Both sides must be in the same byte order of keys. With fields date, id and an object
    // holding date, extra, id: date matches, extra is passed over, then id matches.
    while (it != object.end() && f < view.size) {
        const std::size_t index = view.byKey[f];
        const FieldEntry &field = view.fields[index];
        const int order = field.key.compare(it->first);
        if (order == 0) {
            fieldPresent(field, it->second, record, field.ops->read);
            seen[index] = true;
            ++f;
            ++it;
        } else if (order < 0) {
            ++f;
        } else {
            ++it;
        }
    }
    // Catches fields passed over in the walk and those left when the object ran out. A null was
    // already handled and counts as seen.
    for (std::size_t d = 0; d < view.size; ++d)
        if (!seen[d])
            fieldAbsent(view.fields[d], record, false);
}

void readOrderedFields(const FieldsView &view,
                       const OrderedRead *read,
                       const nlohmann::ordered_json &j,
                       void *out)
{
    if (!j.is_object())
        failType("an object", j);
    char *record = static_cast<char *>(out);
    for (std::size_t d = 0; d < view.size; ++d) {
        // An ordered object keeps insertion order, so the merge walk cannot be used and each key
        // is looked up. The reader comes from the parallel array because ops->read accepts only
        // the sorted kind.
        const FieldEntry &field = view.fields[d];
        const auto it = j.find(field.key);
        if (it == j.end())
            fieldAbsent(field, record, false);
        else
            fieldPresent(field, *it, record, read[d]);
    }
}

nlohmann::ordered_json writeFields(const FieldsView &view, const void *in)
{
    const char *record = static_cast<const char *>(in);
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    auto &object = out.get_ref<nlohmann::ordered_json::object_t &>();
    object.reserve(view.size);
    // Keys of a struct are unique: append without the map's look-up.
    for (std::size_t d = 0; d < view.size; ++d) {
        const FieldEntry &field = view.fields[d];
        object.Container::emplace_back(std::string(field.key),
                                       field.ops->write(record + field.offset, field.opt));
    }
    return out;
}

QString textFields(const FieldsView &view, const void *in, const QString &name)
{
    const char *record = static_cast<const char *>(in);
    QString out = name + QLatin1Char('(');
    bool first = true;
    for (std::size_t d = 0; d < view.size; ++d) {
        const FieldEntry &field = view.fields[d];
        // Skipped before the separator is added, so a hidden field leaves no stray comma.
        if (field.opt.hidden)
            continue;
        if (!first)
            out += QLatin1String(", ");
        first = false;
        out += QLatin1String(field.name) + QLatin1String(": ");
        out += field.ops->text(record + field.offset, field.opt);
    }
    out += QLatin1Char(')');
    return out;
}

bool equalFields(const FieldsView &view, const EqualValues *equal, const void *a, const void *b)
{
    const char *left = static_cast<const char *>(a);
    const char *right = static_cast<const char *>(b);
    for (std::size_t d = 0; d < view.size; ++d) {
        const FieldEntry &field = view.fields[d];
        // equal runs parallel to fields in declaration order, hence the shared index.
        if (!field.opt.uncompared && !equal[d](left + field.offset, right + field.offset))
            return false;
    }
    return true;
}

// Supplies the definitions the header declares extern; without them, code using these value types
// would not link.
ZAVO_JSON_COMMON_VALUE_OPS_()

} // namespace zavo::json::detail
