#pragma once

#include "models/value_list/value_item.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// REST client of the value lists ("/ValueList"); a list is named by its code
// (ETypeList code, or any code the server knows).
class ValueListService
{
public:
    ValueListService() = delete;

    // Every item of the list, or only the children of `parentId`.
    static QFuture<ZavoResponseDTO<QList<ValueItem>>> getValueList(
        const QString &listCode, std::optional<qint64> parentId = std::nullopt);
    // The item coded "P" of the list (the default unit of the beverage product form).
    static QFuture<ZavoResponseDTO<ValueItem>> getValueItemByCode(const QString &listCode);
    static QFuture<ZavoResponseDTO<ValueItem>> createValueItem(const ValueItemCreate &body,
                                                               const QString &listCode);
    static QFuture<ZavoResponseDTO<ValueItem>> updateValueItem(const ValueItemUpdate &body,
                                                               const QString &listCode);
    static QFuture<ZavoResponseDTO<bool>> deleteValueItem(qint64 id, const QString &listCode);
    static QFuture<ZavoResponseDTO<QList<ValueItemTranslationRow>>> getTranslations(
        const QString &listCode, qint64 langIdentifier);
    // Answers the number of translations saved.
    static QFuture<ZavoResponseDTO<int>> saveTranslations(const QString &listCode,
                                                          const ValueItemTranslationSave &body);
};

} // namespace zavo
