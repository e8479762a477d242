#include "helpers/customer_function_helper.h"
#include "helpers/list_filter_fields.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "models/value_list/e_type_list.h"

#include <QPointer>

namespace zavo {

QFuture<void> CustomerFunctionHelper::initCustomerFilters(
    QWidget *context, std::shared_ptr<QList<SearchFilterField>> fields)
{
    const QPointer<QWidget> guard(context);
    using Helper = ZavoDataListFunctionHelper;
    return Helper::addValueListFilter(context,
                                      fields,
                                      tx("Family", "Famille"),
                                      QStringLiteral("families"),
                                      ETypeList::customerFamily)
        .then([guard, fields] {
            return Helper::addValueListFilter(guard.data(),
                                              fields,
                                              tx("Sub-family", "Sous-famille"),
                                              QStringLiteral("sub_families"),
                                              ETypeList::customerSubFamily);
        })
        .unwrap()
        .then([guard, fields] {
            return Helper::addValueListFilter(guard.data(),
                                              fields,
                                              tx("Group", "Groupe"),
                                              QStringLiteral("groups"),
                                              ETypeList::customerGroup);
        })
        .unwrap()
        .then([guard, fields] {
            return Helper::addValueListFilter(guard.data(),
                                              fields,
                                              tx("Tariff segment", "Segment tarifaire"),
                                              QStringLiteral("tariff_segments"),
                                              ETypeList::customerTariffSegment);
        })
        .unwrap()
        .then([guard, fields] {
            if (guard)
                fields->append(
                    filter_fields::text(QStringLiteral("tariffs"), tx("Tariff", "Tarif"), true));
        });
}

} // namespace zavo
