#pragma once
// The VAT lookups of the document screens: the VAT rate of a pair of regimes
// and the VAT regime of a customer or supplier ("VAT_THIRD_PARTY_APPLIANCE").
#include "models/tax/vat_rate.h"
#include "models/value_list/value_item.h"

#include <QFuture>

#include <optional>

class QWidget;

namespace zavo {

// A partner's VAT regime as its read ended: `read` is false when the list of
// regimes could not be read, which is not a regime the list lacks.
struct ThirdPartyApplianceRead
{
    bool read = false;
    std::optional<ValueItem> item;
};

// A rate of a pair of regimes as its read ended: `read` is false when the
// rates could not be read, which is not a pair without a rate.
struct VatRateRead
{
    bool read = false;
    std::optional<VatRate> rate;
};

class VatFunctionHelper
{
public:
    VatFunctionHelper() = delete;

    // The rate of that pair of regimes that the server answers first (for one
    // pair, the rate in force today), asked with one search of one item. A
    // failure shows the error notification on `context`; no rate and a
    // failure both give none.
    static QFuture<std::optional<VatRate>> getVatRate(QWidget *context,
                                                      qint64 thirdPartyApplianceId,
                                                      qint64 productApplianceId);
    // The same look-up, telling an unread rate from a pair without one.
    static QFuture<VatRateRead> readVatRate(QWidget *context,
                                            qint64 thirdPartyApplianceId,
                                            qint64 productApplianceId);

    // The first regime item of that id; none when the list cannot be read or
    // holds no such item. Nothing is shown, but an expired session or a
    // maintenance answer gets its usual handling on `context`.
    static QFuture<std::optional<ValueItem>> getThirdPartyAppliance(QWidget *context, qint64 id);
    // The same look-up, telling an unread list from a regime it lacks.
    static QFuture<ThirdPartyApplianceRead> readThirdPartyAppliance(QWidget *context, qint64 id);
};

} // namespace zavo
