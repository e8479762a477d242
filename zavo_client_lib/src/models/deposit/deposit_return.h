#pragma once

// Customer returns (deposit items a customer brings back) and supplier
// returns (deposit items given back to a supplier). Both sides share one
// shape; only the counterparty's JSON keys differ ("customer..." on the sale
// side, "supplier..." on the arrival side), which their codecs rename.
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// The kind of a return; never sent to the server.
enum class DepositReturnType { sale, arrival };

// "DepositReturnType.sale"
QString toString(DepositReturnType type);

// Status codes carried in "status".
namespace DepositReturnStatus {
inline const QString draft = QStringLiteral("DRAFT");
inline const QString confirmed = QStringLiteral("CONFIRMED");
inline const QString cancelled = QStringLiteral("CANCELLED");
} // namespace DepositReturnStatus

// One line of a return; the server fills all but the item, quantity and price.
template<DepositReturnType K>
struct DepositReturnLineOf
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 returnId = 0;
    qint64 depositProductId = 0;
    QString depositProductCode;
    std::optional<QString> depositProductName;
    double quantity = 0;
    double unitPrice = 0;
    qint64 unitId = 0;
    QString unitCode;
    std::optional<QString> unitName;
    QString unitBase;
    double amountExcludingTax = 0;
    qint64 vatApplianceId = 0;
    QString vatApplianceCode;
    std::optional<QString> vatApplianceName;

    auto props() const
    {
        return std::tie(id, returnId, depositProductId, depositProductCode, depositProductName,
                        quantity, unitPrice, unitId, unitCode, unitName, unitBase,
                        amountExcludingTax, vatApplianceId, vatApplianceCode, vatApplianceName);
    }
    bool operator==(const DepositReturnLineOf &other) const { return props() == other.props(); }
};

// One return document, numbered and valued by the server.
template<DepositReturnType K>
struct DepositReturnOf
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    std::optional<qint64> invoiceId; // null while not invoiced
    qint64 chrono = 0;
    QString code;
    QString status;
    std::optional<ZavoDateTime> date;
    std::optional<ZavoDateTime> confirmedAt;
    std::optional<ZavoDateTime> cancelledAt;
    qint64 partnerId = 0; // "customerId" / "supplierId"
    QString partnerCode;
    QString partnerAccountingAccount;
    QString partnerDepositAccountingAccount;
    double totalAmountExcludingTax = 0;
    std::optional<double> totalAmountVat;
    std::optional<QString> remark;
    std::optional<QList<DepositReturnLineOf<K>>> lines; // null stays null

    auto props() const
    {
        return std::tie(id, chrono, code, status, date, confirmedAt, cancelledAt, partnerId,
                        partnerCode, partnerAccountingAccount, partnerDepositAccountingAccount,
                        totalAmountExcludingTax, totalAmountVat, remark, lines);
    }
    bool operator==(const DepositReturnOf &other) const { return props() == other.props(); }
};

// One line of a create body.
struct DepositReturnLineCreate
{
    qint64 depositProductId = 0;
    double quantity = 0;
    std::optional<double> unitPriceOverride;

    bool operator==(const DepositReturnLineCreate &) const = default;
};

// One line of an update body; lineId 0 for a line added in this edit.
struct DepositReturnLineUpdate
{
    qint64 lineId = 0;
    qint64 depositProductId = 0;
    double quantity = 0;
    std::optional<double> unitPriceOverride;

    bool operator==(const DepositReturnLineUpdate &) const = default;
};

template<DepositReturnType K>
struct DepositReturnCreateOf
{
    qint64 partnerId = 0;
    std::optional<ZavoDateTime> date;
    std::optional<QString> remark; // null for a blank remark
    QList<DepositReturnLineCreate> lines;

    bool operator==(const DepositReturnCreateOf &) const = default;
};

// Every line the return is to have after the change; the counterparty cannot change.
template<DepositReturnType K>
struct DepositReturnUpdateOf
{
    qint64 returnId = 0;
    QString status = DepositReturnStatus::draft;
    std::optional<ZavoDateTime> date;
    std::optional<QString> remark;
    QList<DepositReturnLineUpdate> lines;

    bool operator==(const DepositReturnUpdateOf &) const = default;
};

// Search body of a return list: these five keys only, no paging or sort.
template<DepositReturnType K>
struct DepositReturnFiltersOf
{
    std::optional<QString> search;
    std::optional<qint64> partnerId;
    std::optional<QString> status;
    std::optional<ZavoDateTime> dateFrom;
    std::optional<ZavoDateTime> dateTo;

    bool operator==(const DepositReturnFiltersOf &) const = default;
};

using DepositSaleReturnLine = DepositReturnLineOf<DepositReturnType::sale>;
using DepositArrivalReturnLine = DepositReturnLineOf<DepositReturnType::arrival>;
using DepositSaleReturn = DepositReturnOf<DepositReturnType::sale>;
using DepositArrivalReturn = DepositReturnOf<DepositReturnType::arrival>;
using DepositSaleReturnCreate = DepositReturnCreateOf<DepositReturnType::sale>;
using DepositArrivalReturnCreate = DepositReturnCreateOf<DepositReturnType::arrival>;
using DepositSaleReturnUpdate = DepositReturnUpdateOf<DepositReturnType::sale>;
using DepositArrivalReturnUpdate = DepositReturnUpdateOf<DepositReturnType::arrival>;
using DepositSaleReturnFilters = DepositReturnFiltersOf<DepositReturnType::sale>;
using DepositArrivalReturnFilters = DepositReturnFiltersOf<DepositReturnType::arrival>;

QString toString(const DepositSaleReturnLine &value);
QString toString(const DepositArrivalReturnLine &value);
QString toString(const DepositSaleReturn &value);
QString toString(const DepositArrivalReturn &value);
QString toString(const DepositReturnLineCreate &value);
QString toString(const DepositReturnLineUpdate &value);
QString toString(const DepositSaleReturnCreate &value);
QString toString(const DepositArrivalReturnCreate &value);
QString toString(const DepositSaleReturnUpdate &value);
QString toString(const DepositArrivalReturnUpdate &value);
QString toString(const DepositSaleReturnFilters &value);
QString toString(const DepositArrivalReturnFilters &value);

} // namespace zavo
