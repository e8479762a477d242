/*
 * Fills the customer list's filter fields by a chain of reads run one after another: four value
 * lists, then the tariffs. The steps append to the same shared list, so the sequence of the chain
 * is also the order of the fields. Each later step first checks a QPointer to the page; once the
 * page has gone, the chain runs to its end without further reads.
 */
#include "helpers/api_helpers.h"
#include "helpers/customer_function_helper.h"
#include "helpers/list_filter_fields.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "models/value_list/e_type_list.h"
#include "services/tariff/tariff_service.h"

#include <QPointer>

namespace zavo {

namespace {

// "Tarif": every tariff by code and name; a failed read shows the red notice
// and the field comes with no values.
QFuture<void> addTariffFilter(QWidget *context, std::shared_ptr<QList<SearchFilterField>> fields)
{
    // The reply can come after the page is destroyed; the guard then ends the step without
    // touching it, and no tariff field is added.
    const QPointer<QWidget> guard(context);
    return TariffService::getTariffs().then([guard, fields](
                                                const ZavoResponseDTO<ZavoList<Tariff>> &envelope) {
        if (!guard)
            return;
        const auto tariffs = ApiHelpers::readResponse(envelope, guard.data(), false, true).result();
        SearchFilterField field = filter_fields::text(QStringLiteral("tariffs"),
                                                      tx("Tariff", "Tarif"),
                                                      true);
        // The values go in before the field is appended below, because the list takes a copy of
        // it.
        if (tariffs)
            for (const Tariff &tariff : tariffs->dataList)
                field.values.append({tariff.code, tariff.name});
        fields->append(field);
    });
}

} // namespace

QFuture<void> CustomerFunctionHelper::initCustomerFilters(
    QWidget *context, std::shared_ptr<QList<SearchFilterField>> fields)
{
    const QPointer<QWidget> guard(context);
    // Each list is asked for once the one before it has answered, and none is
    // once the page that asked has gone.
    const auto next = [guard, fields](QString displayName, QString fieldName, ETypeList kind) {
        // Returns a step rather than starting it: the read begins only when the chain calls this
        // inner lambda. The texts are captured by value because they must outlive the call that
        // made the step.
        return [guard, fields, displayName, fieldName, kind] {
            if (!guard)
                return QtFuture::makeReadyFuture();
            return ZavoDataListFunctionHelper::addValueListFilter(guard.data(),
                                                                  fields,
                                                                  displayName,
                                                                  fieldName,
                                                                  kind);
        };
    };
    // The first list is read straight away. Each `then` after it yields a future of a future, and
    // unwrap() makes the next step wait for the inner read to finish and not merely for its start.
    return ZavoDataListFunctionHelper::addValueListFilter(context,
                                                          fields,
                                                          tx("Customer family", "Famille client"),
                                                          QStringLiteral("families"),
                                                          ETypeList::customerFamily)
        .then(next(tx("Customer subfamily", "Sous-famille client"),
                   QStringLiteral("sub_families"),
                   ETypeList::customerSubFamily))
        .unwrap()
        .then(next(tx("Cus. group", "Groupe client"),
                   QStringLiteral("groups"),
                   ETypeList::customerGroup))
        .unwrap()
        .then(next(tx("Customer tariff segment", "Segment tarifaire client"),
                   QStringLiteral("tariff_segments"),
                   ETypeList::customerTariffSegment))
        .unwrap()
        .then([guard, fields] {
            if (!guard)
                return QtFuture::makeReadyFuture();
            return addTariffFilter(guard.data(), fields);
        })
        .unwrap();
}

} // namespace zavo
