#pragma once

// A monthly EU goods-trade (EMEBI) declaration of one year, month and flow,
// as the server builds it from the period's documents: its lines (one CN8
// code and partner each) with the products that make them up, its totals and
// the counts and lists of the data still missing.
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// "A": goods received from another member state (purchases); any other
// flow, "D" in practice, is shown as a dispatch (sales).
inline constexpr const char *kIntrastatIntroduction = "A";
inline constexpr const char *kIntrastatDispatch = "D";
// The one status of a declaration that can still change.
inline constexpr const char *kIntrastatDraft = "DRAFT";

struct IntrastatLineProduct
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString productCode;
    QString productLabel;
    double box = 0;
    double unit = 0;
    double weight = 0; // net mass, kg
    double invoicedAmount = 0;
    int documentCount = 0;
    double declarationQuantity = 0; // in the line's supplementary unit

    bool operator==(const IntrastatLineProduct &) const = default;
};

struct IntrastatLine
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    int itemNumber = 0;
    QString cn8Code;
    QString partnerCountryCode;
    QString partnerVat;
    double netMass = 0;
    double invoicedAmount = 0;
    int documentCount = 0;
    double quantitySu = 0;
    QString supplementaryUnit; // "" when the CN8 code needs none
    QList<IntrastatLineProduct> products;

    bool operator==(const IntrastatLine &) const = default;
};

struct IntrastatEntity
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    int periodYear = 0;
    int periodMonth = 0;
    QString flow;
    QString status;
    bool includeConfirmed = true;
    bool includeInvoiced = true;
    QString declarationTypeCode;
    int statisticalProcedureCode = 0;
    QString transactionNatureCode;
    QString modeOfTransportCode;
    std::optional<QString> regionCode;
    std::optional<QString> psiId;
    std::optional<QString> envelopeId;
    double totalInvoicedAmount = 0;
    double totalNetMass = 0;
    int excludedLinesCount = 0;
    int missingVatCount = 0;
    QList<QString> missingCn8Products;
    QList<QString> missingVatPartners;
    QList<QString> missingSuProducts;
    std::optional<ZavoDateTime> validatedDate;
    std::optional<qint64> validatedUser;
    QString validatedUserName;
    QString notes;
    QList<IntrastatLine> lines;

    bool isDraft() const { return status == QLatin1String(kIntrastatDraft); }
    bool isIntroduction() const { return flow == QLatin1String(kIntrastatIntroduction); }
    bool operator==(const IntrastatEntity &) const = default;
};

QString toString(const IntrastatLineProduct &value);
QString toString(const IntrastatLine &value);
QString toString(const IntrastatEntity &value);

} // namespace zavo
