#pragma once

#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// One line of a portal cart.
struct B2bCartLine
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 cartId = 0;
    qint64 position = 0;
    std::optional<qint64> productId;
    QString productCode;
    std::optional<QString> label1;
    std::optional<QString> label2;
    double box = 0;
    double unit = 0;
    double weight = 0;
    double quantity = 0; // in the order unit, as entered
    std::optional<QString> sellUnitCode;
    std::optional<QString> sellUnitBase; // "B" box, "W" weight, "U" piece, "V" volume
    std::optional<QString> orderUnitCode;
    std::optional<QString> orderUnitBase;
    std::optional<QString> comment;
    bool noSubstitute = false;
    std::optional<double> unitPriceSnapshot;
    double discount = 0; // not applied by the estimated totals

    // Estimated amount before tax: the price times the quantity of the sales
    // unit's base (boxes for "B", weight for "W", pieces otherwise), unrounded.
    double total() const;

    auto props() const
    {
        return std::tie(id, position, productId, quantity, comment, noSubstitute);
    }
    bool operator==(const B2bCartLine &other) const { return props() == other.props(); }
};

// A cart or quote request filled on the portal.
struct B2bCart
{
    static constexpr const char *kDraft = "DRAFT";
    static constexpr const char *kFailed = "FAILED";

    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 customerAccessId = 0;
    qint64 customerId = 0;
    QString customerCode;
    std::optional<qint64> accountId;
    std::optional<QString> accountEmail;
    QString reference;
    bool isQuote = false;
    QString status;
    std::optional<qint64> segmentId;
    std::optional<QString> segmentCode;
    std::optional<QString> segmentName;
    std::optional<ZavoDateTime> desiredDeliveryDate;
    std::optional<QString> deliveryPlace;
    std::optional<QString> deliveryInstructions;
    std::optional<QString> preparationInfo;
    std::optional<QString> billingReference;
    std::optional<qint64> saleHeaderId;
    std::optional<QString> saleHeaderNumber;
    std::optional<ZavoDateTime> submittedDate;
    std::optional<ZavoDateTime> lastActivityDate;
    QList<B2bCartLine> lines;

    // The line totals added in list order, unrounded.
    double estimatedTotal() const;
    bool isFailed() const { return status == QLatin1String(kFailed); }

    auto props() const
    {
        return std::tie(id, reference, isQuote, status, lastActivityDate, lines);
    }
    bool operator==(const B2bCart &other) const { return props() == other.props(); }
};

// POST "/B2BAdmin/Cart/Search", with the server's snake_case search keys.
struct B2bCartFilter : SearchPagingWithSortMap
{
    std::optional<QString> search;
    qint64 customerId = 0;
    std::optional<qint64> accountId;
    std::optional<QString> status;
    std::optional<bool> isQuote;
    std::optional<ZavoDateTime> deliveryDateFrom;
    std::optional<ZavoDateTime> deliveryDateTo;

    // The customer sheet's search: the first 50 draft carts of the customer.
    static B2bCartFilter draftsOf(qint64 customerId);
};

// POST "/B2BAdmin/Cart/Line/New": null price = the customer's tariff price.
struct B2bCartLineAdminNew
{
    qint64 cartId = 0;
    qint64 productId = 0;
    double quantity = 0;
    std::optional<double> unitPrice;
};

// PUT "/B2BAdmin/Cart/Line/Update": null price returns to the tariff price.
struct B2bCartLineAdminUpdate
{
    qint64 id = 0;
    double quantity = 0;
    std::optional<double> unitPrice;
};

QString toString(const B2bCartLine &value);
QString toString(const B2bCart &value);
QString toString(const B2bCartFilter &value);
QString toString(const B2bCartLineAdminNew &value);
QString toString(const B2bCartLineAdminUpdate &value);

} // namespace zavo
