/*
 * Describes the shared models to Boost.Describe and defines the JSON codecs that work from those
 * descriptions. The descriptions sit in the models' own namespace and come before the codec
 * macros, which need them. Rules given with a codec change single fields, while the rules of the
 * two paging types come from their own header.
 */
#include "models/common/invoice_information.h"
#include "models/common/line_error_result.h"
#include "models/common/search_filter.h"
#include "models/common/search_paging.h"
#include "models/common/zavo_pie_chart_data.h"
#include "models/json/codec.h"
#include "models/zavo_dto/refusal_text.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(SearchFilter, (), (fieldName, displayName, query, multiField))
BOOST_DESCRIBE_STRUCT(
    InvoiceInformation,
    (),
    (id, createDate, createUser, invoice, invoiceReference, invoiceDate, dueDate, amount))
BOOST_DESCRIBE_STRUCT(LineErrorResult, (), (id, productCode, productName, errorMessage))
BOOST_DESCRIBE_STRUCT(ZavoPieChartData, (), (name, amount))

LineErrorResult LineErrorResult::make(qint64 lineId,
                                      const QString &productCode,
                                      const std::optional<QString> &productName,
                                      const std::optional<ZavoResponseError> &error)
{
    // Values go by position: id, code, name, message. A product without a label gives "", and the
    // message is whatever refusalText() makes of the error.
    return {lineId, productCode, productName.value_or(QString()), refusalText(error)};
}

QString toString(const SortLevel &value)
{
    // Gives for example "code: ASC".
    return value.column + QLatin1String(": ") + value.direction;
}
} // namespace zavo

ZAVO_JSON_CODEC(zavo::SearchFilter)
ZAVO_JSON_CODEC(zavo::InvoiceInformation,
                on(Truncate,
                   &InvoiceInformation::id,
                   &InvoiceInformation::createUser,
                   &InvoiceInformation::invoice))
ZAVO_JSON_CODEC(zavo::LineErrorResult, on(ShownText, &LineErrorResult::errorMessage))
ZAVO_JSON_CODEC(zavo::ZavoPieChartData)
ZAVO_JSON_FUNCTIONS(zavo::SearchPaging)
ZAVO_JSON_ORDERED_DECODE(zavo::SearchPaging)
ZAVO_JSON_FUNCTIONS(zavo::SearchPagingWithSortMap)
ZAVO_JSON_ORDERED_DECODE(zavo::SearchPagingWithSortMap)
