#include "helpers/list_filter_fields.h"

namespace zavo::filter_fields {

SearchFilterField text(const QString &fieldName, const QString &displayName, bool multiField)
{
    SearchFilterField field;
    field.fieldName = fieldName;
    field.displayName = displayName;
    field.multiField = multiField;
    return field;
}

SearchFilterField number(const QString &fieldName, const QString &displayName)
{
    SearchFilterField field = text(fieldName, displayName);
    field.type = SearchFilterFieldTypeEnum::number;
    return field;
}

SearchFilterField date(const QString &fieldName, const QString &displayName)
{
    SearchFilterField field = text(fieldName, displayName);
    field.type = SearchFilterFieldTypeEnum::date;
    return field;
}

SearchFilterField codes(const QString &fieldName,
                        const QString &displayName,
                        const QStringList &values,
                        const std::function<QString(const QString &)> &label)
{
    SearchFilterField field = text(fieldName, displayName, true);
    for (const QString &code : values)
        field.values.append({code, label(code)});
    return field;
}

} // namespace zavo::filter_fields
