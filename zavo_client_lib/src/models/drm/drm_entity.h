#pragma once

// The monthly excise declaration as the server keeps it: one line per excise
// product regime with its balances, movements, taxable volume and duty.
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The movements of one excise product regime during the declared month.
struct DRMLine
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 taxProductApplianceId = 0;
    QString taxProductApplianceCode; // a declaration carries each code once
    QString taxProductApplianceName;
    qint64 taxEntryId = 0; // the dated rate applied
    double taxEntryValue = 0;
    QString taxEntryUnit;
    double previousBalance = 0;
    double regularization = 0;
    double openingBalance = 0;
    double entries = 0;
    double exits = 0;
    double closingBalance = 0;
    double volumeTaxable = 0;
    double amount = 0;

    bool operator==(const DRMLine &) const = default;
};

// One declaration: a year and a month. Status "DRAFT" while it can change.
struct DRMEntity
{
    static constexpr const char *kDraft = "DRAFT";

    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    int periodYear = 0;
    int periodMonth = 0;
    QString status;
    std::optional<ZavoDateTime> validatedDate;
    std::optional<qint64> validatedUser;
    QString validatedUserName;
    double totalAmount = 0;
    QString notes;
    QList<DRMLine> lines;

    bool isDraft() const { return status == QLatin1String(kDraft); }
    bool operator==(const DRMEntity &) const = default;
};

// The user's regularisation of a line, applied before anything is sent:
// opening = previous + regularisation; closing = opening + entries - exits,
// rounded to 5 decimals. The line's own regularisation stays the server's.
void applyRegularization(DRMLine &line, double regularization);

// "03/2025": the month on two digits, "/" (or `separator`) and the year.
QString drmPeriodText(int year, int month, QChar separator = QLatin1Char('/'));

QString toString(const DRMLine &value);
QString toString(const DRMEntity &value);

} // namespace zavo
