/*
 * Declares static calls that return at once with a QFuture; the result arrives later as an
 * envelope holding the payload or an error. Area getters answer a plain QList, while languages and
 * product modules come in a ZavoList, so the two kinds of result are not interchangeable for
 * callers.
 */
#pragma once

#include "models/common/zavo_list.h"
#include "models/configuration/configuration.h"
#include "models/configuration/language.h"
#include "models/customer/crm_configuration.h"
#include "models/product/product_attribute_model.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QString>

namespace zavo {

// REST client of the server resource "/Configuration": settings rows by key
// or by area, their updates, and the data-translation languages.
class ConfigurationService
{
public:
    // No instance can be made: the members are static and there is nothing to hold.
    ConfigurationService() = delete;

    // Answers a single row, where the area getters below answer a list.
    static QFuture<ZavoResponseDTO<Configuration>> getConfigurationByKey(const QString &key);
    static QFuture<ZavoResponseDTO<QList<Configuration>>> getInputsConfigs();
    static QFuture<ZavoResponseDTO<QList<Configuration>>> getInputsTypeConfigs();
    static QFuture<ZavoResponseDTO<QList<Configuration>>> getSaleConfigs();
    static QFuture<ZavoResponseDTO<QList<Configuration>>> getArrivalConfigs();
    static QFuture<ZavoResponseDTO<QList<Configuration>>> getAccountingConfigs();
    static QFuture<ZavoResponseDTO<QList<Configuration>>> getAiConfigs();
    static QFuture<ZavoResponseDTO<QList<Configuration>>> getColumnsConfigs();
    static QFuture<ZavoResponseDTO<QList<Configuration>>> getDeliveryConfigs();
    static QFuture<ZavoResponseDTO<QList<Configuration>>> getSecurityConfigs();
    static QFuture<ZavoResponseDTO<ZavoList<Language>>> getLanguages();
    static QFuture<ZavoResponseDTO<CRMConfiguration>> getCrmConfiguration();
    static QFuture<ZavoResponseDTO<ZavoList<ProductAttributeModel>>> getActivatedProductModuleList();
    // Takes the separate update type but answers the full CRMConfiguration, the same type
    // getCrmConfiguration returns.
    static QFuture<ZavoResponseDTO<CRMConfiguration>> updateCrmConfiguration(
        const CRMConfigurationUpdate &update);

    // The value is text whatever the setting means, so callers convert numbers and flags
    // themselves before the call.
    static QFuture<ZavoResponseDTO<Configuration>> updateConfiguration(const QString &key,
                                                                       const QString &value);
    // One JSON object of key -> value text.
    static QFuture<ZavoResponseDTO<QList<Configuration>>> updateConfigurations(
        const QMap<QString, QString> &values);

    static QFuture<ZavoResponseDTO<Language>> createLanguage(const LanguageCreate &create);
    static QFuture<ZavoResponseDTO<Language>> updateLanguage(const LanguageUpdate &update);
    // Answers a bool rather than the Language that create and update return.
    static QFuture<ZavoResponseDTO<bool>> deleteLanguage(qint64 id);
};

} // namespace zavo
