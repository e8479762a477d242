#include "helpers/zavo_data_list_function_helper.h"

#include "helpers/api_helpers.h"
#include "models/value_list/e_type_list.h"
#include "services/value_list/value_list_service.h"

namespace zavo {

namespace {

const QString kSortByKey = QStringLiteral("_SortBy");

SearchFilterField valueListField(const QString &displayName,
                                 const QString &fieldName,
                                 const std::optional<QList<ValueItem>> &items)
{
    SearchFilterField field;
    field.fieldName = fieldName;
    field.displayName = displayName;
    field.multiField = true;
    for (const ValueItem &item : items.value_or(QList<ValueItem>()))
        field.values.append(SearchFilterValue{item.code, item.name});
    return field;
}

} // namespace

QFuture<void> ZavoDataListFunctionHelper::addValueListFilter(
    QWidget *context,
    std::shared_ptr<QList<SearchFilterField>> fields,
    const QString &displayName,
    const QString &fieldName,
    ETypeList kind)
{
    if (!fields)
        fields = std::make_shared<QList<SearchFilterField>>();
    const QPointer<QWidget> guard(context);
    const bool guarded = context != nullptr;
    return ValueListService::getValueList(code(kind))
        .then([guard, guarded, fields, displayName, fieldName](
                  const ZavoResponseDTO<QList<ValueItem>> &envelope) {
            // A page that is gone neither shows the notice nor receives the field.
            if (guarded && !guard)
                return;
            const auto items
                = ApiHelpers::readResponse(envelope, guard.data(), false, true).result();
            fields->append(valueListField(displayName, fieldName, items));
        });
}

SortMap ZavoDataListFunctionHelper::sortMapOf(const ZavoFilterMap &filters)
{
    SortMap sortBy;
    if (!filters)
        return sortBy;
    const QVariantMap stored = filters->value(kSortByKey).toMap();
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        sortBy.insert(it.key(), it.value().toString());
    return sortBy;
}

void ZavoDataListFunctionHelper::writeSortMap(const ZavoFilterMap &filters, const SortMap &sortBy)
{
    if (!filters)
        return;
    QVariantMap stored;
    for (auto it = sortBy.cbegin(); it != sortBy.cend(); ++it)
        stored.insert(it.key(), it.value());
    filters->insert(kSortByKey, stored);
}

} // namespace zavo
