#pragma once

// The service calls of the settings lists, each answer passed through the
// request frame with the red notice on error. Included by the lists' sources.
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "models/common/zavo_list.h"
#include "models/zavo_dto/zavo_response_dto.h"
#include "pages/settings/value_lists/value_record_list_page.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

namespace zavo {

// Every record of a read, as the list shows it; none after an error or an
// answer without the list.
template<class T, class ToRecord>
QFuture<std::optional<QList<ValueRecord>>> readValueRecords(QWidget *context,
                                                            QFuture<ZavoResponseDTO<ZavoList<T>>> call,
                                                            ToRecord toRecord)
{
    return call.then(context, [context, toRecord](const ZavoResponseDTO<ZavoList<T>> &envelope) {
        const auto list = ApiHelpers::readResponse(envelope, context, false, true).result();
        if (!list)
            return std::optional<QList<ValueRecord>>();
        QList<ValueRecord> records;
        for (const T &record : list->dataList)
            records.append(toRecord(record));
        return std::optional(records);
    });
}

// Finishes once the server answered a deletion.
inline QFuture<void> removeValueRecord(QWidget *context, QFuture<ZavoResponseDTO<bool>> call)
{
    return call.then(context, [context](const ZavoResponseDTO<bool> &envelope) {
        changeMade(envelope, context);
    });
}

// True once the server stored the record sent; an answer without it is told.
template<class T>
QFuture<bool> savedValueRecord(QWidget *context, QFuture<ZavoResponseDTO<T>> call)
{
    return call.then(context, [context](const ZavoResponseDTO<T> &envelope) {
        return changeMade(envelope, context);
    });
}

} // namespace zavo
