#pragma once

// The request bodies of the excise declarations and their list filter.
#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// POST "/DRM/New".
struct DRMCreate
{
    int month = 0; // 1 to 12
    int year = 0;
    QString notes;

    bool operator==(const DRMCreate &) const = default;
};

// One regularisation of a line, by the line's identifier.
struct DRMLineUpdate
{
    qint64 id = 0;
    double regularization = 0;

    bool operator==(const DRMLineUpdate &) const = default;
};

// PUT "/DRM/Update": the month and year name the declaration.
struct DRMUpdate
{
    int month = 0;
    int year = 0;
    QString notes;
    QList<DRMLineUpdate> lines;

    bool operator==(const DRMUpdate &) const = default;
};

// POST "/DRM/Search"; also read back from a data list's request map, where
// every key but these is dropped.
struct DRMFilter : SearchPagingWithSortMap
{
    std::optional<ZavoDateTime> createDateFrom; // "_create_date_from"
    std::optional<ZavoDateTime> createDateTo;   // "_create_date_to"

    bool operator==(const DRMFilter &) const = default;
};

QString toString(const DRMCreate &value);
QString toString(const DRMLineUpdate &value);
QString toString(const DRMUpdate &value);
QString toString(const DRMFilter &value);

} // namespace zavo
