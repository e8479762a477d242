/*
 * Computes what the portal models derive from their own fields: a display name, an access body,
 * cart estimates and a preset draft search.
 */
#include "models/b2b/b2b_access.h"
#include "models/b2b/b2b_cart.h"

namespace zavo {

QString B2bAccount::displayName() const
{
    // Trimming drops the joining space when one name is missing; when both are, the text is empty
    // and the email is shown.
    const QString joined = (firstname.value_or(QString()) + QLatin1Char(' ')
                            + lastname.value_or(QString()))
                               .trimmed();
    return joined.isEmpty() ? email : joined;
}

B2bCustomerAccessSet B2bCustomerAccessSet::fromAccess(const B2bCustomerAccess &access)
{
    // Values go by position, so this order must follow the fields of B2bCustomerAccessSet.
    return {access.customerId,      access.enabled,          access.showPrices,
            access.allowQuote,      access.tariffId,         access.themeId,
            access.minDeliveryLeadDays, access.defaultAddressId, access.hideOutOfStock,
            access.welcomeText};
}

double B2bCartLine::total() const
{
    // A line without a price snapshot adds 0 to the estimate.
    const double price = unitPriceSnapshot.value_or(0.0);
    const QString base = sellUnitBase.value_or(QString());
    if (base == QLatin1String("B"))
        return price * box;
    if (base == QLatin1String("W"))
        return price * weight;
    // "U", "V", unknown codes and no base end here: price 2 with unit 12 gives 24.
    return price * unit;
}

double B2bCart::estimatedTotal() const
{
    double sum = 0;
    for (const B2bCartLine &line : lines)
        sum += line.total();
    return sum;
}

B2bCartFilter B2bCartFilter::draftsOf(qint64 customerId)
{
    B2bCartFilter filter;
    filter.page = 0;
    filter.take = 50;
    filter.customerId = customerId;
    filter.status = QString::fromLatin1(B2bCart::kDraft);
    return filter;
}

} // namespace zavo
