#pragma once

#include "models/customer/customer.h"
#include "models/data_import/remote_volume.h"
#include "models/json/zavo_date_time.h"
#include "models/supplier/supplier.h"
#include "models/value_list/value_item.h"
#include "models/zavo_dto/zavo_error.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// A task the server runs to import the files it finds on a remote volume.
struct ImportTask
{
    qint64 id = 0; // 0 when absent or null
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    std::optional<ZavoDateTime> lastRun;
    std::optional<qint64> remoteVolumeId;
    std::optional<qint64> customerId;
    std::optional<qint64> supplierId;
    std::optional<qint64> segmentId;
    std::optional<QString> filepath;
    std::optional<QString> filePattern;
    std::optional<QString> fileFormat;
    std::optional<bool> searchBySupplierReference;
    std::optional<RemoteVolume> remoteVolume;
    std::optional<Customer> customer;
    std::optional<Supplier> supplier;
    std::optional<ValueItem> segment;
};

struct ImportTaskCreate
{
    std::optional<qint64> remoteVolumeId;
    std::optional<qint64> customerId;
    std::optional<qint64> supplierId;
    std::optional<qint64> segmentId;
    std::optional<QString> filepath;
    std::optional<QString> filePattern;
    std::optional<QString> fileFormat;
    std::optional<bool> searchBySupplierReference;

    bool operator==(const ImportTaskCreate &) const = default;
};

struct ImportTaskUpdate
{
    qint64 id = 0;
    std::optional<qint64> remoteVolumeId;
    std::optional<qint64> customerId;
    std::optional<qint64> supplierId;
    std::optional<qint64> segmentId;
    std::optional<QString> filepath;
    std::optional<QString> filePattern;
    std::optional<QString> fileFormat;
    std::optional<bool> searchBySupplierReference;

    bool operator==(const ImportTaskUpdate &) const = default;
};

struct ImportTaskFilters
{
    std::optional<QString> search;
    std::optional<qint64> remoteVolumeId;
    std::optional<QString> fileformat; // the server's spelling
    std::optional<ZavoDateTime> createDateFrom;
    std::optional<ZavoDateTime> createDateTo;

    bool operator==(const ImportTaskFilters &) const = default;
};

struct ImportTaskFile
{
    QString fileName; // "" when absent or null
    bool success = false;
    std::optional<ZavoError> error;

    bool operator==(const ImportTaskFile &) const = default;
};

struct ImportTaskExecutionResult
{
    qint64 taskId = 0;
    ZavoDateTime executionDate;
    qint64 filesProcessed = 0;
    QList<ImportTaskFile> processedFiles;

    bool operator==(const ImportTaskExecutionResult &) const = default;
};

QString toString(const ImportTask &value);
QString toString(const ImportTaskCreate &value);
QString toString(const ImportTaskUpdate &value);
QString toString(const ImportTaskFilters &value);
QString toString(const ImportTaskFile &value);
QString toString(const ImportTaskExecutionResult &value);

} // namespace zavo
