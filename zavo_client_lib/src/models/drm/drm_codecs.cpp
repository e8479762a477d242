/*
 * Describes the excise declaration, its lines, its request bodies and its list filter, and gives
 * each a JSON codec. It also holds two helpers: one recomputes a line's balances from a
 * regularisation the user enters, the other writes a period as text.
 */
#include "models/drm/drm_bodies.h"
#include "models/drm/drm_entity.h"
#include "models/json/codec.h"

namespace zavo {

// DRMFilter names its base in the second argument, which is how the inherited paging and sort
// members become part of its description.
BOOST_DESCRIBE_STRUCT(DRMLine,
                      (),
                      (id,
                       createDate,
                       createUser,
                       taxProductApplianceId,
                       taxProductApplianceCode,
                       taxProductApplianceName,
                       taxEntryId,
                       taxEntryValue,
                       taxEntryUnit,
                       previousBalance,
                       regularization,
                       openingBalance,
                       entries,
                       exits,
                       closingBalance,
                       volumeTaxable,
                       amount))
BOOST_DESCRIBE_STRUCT(DRMEntity,
                      (),
                      (id,
                       createDate,
                       createUser,
                       periodYear,
                       periodMonth,
                       status,
                       validatedDate,
                       validatedUser,
                       validatedUserName,
                       totalAmount,
                       notes,
                       lines))
BOOST_DESCRIBE_STRUCT(DRMCreate, (), (month, year, notes))
BOOST_DESCRIBE_STRUCT(DRMLineUpdate, (), (id, regularization))
BOOST_DESCRIBE_STRUCT(DRMUpdate, (), (month, year, notes, lines))
BOOST_DESCRIBE_STRUCT(DRMFilter, (SearchPagingWithSortMap), (createDateFrom, createDateTo))

} // namespace zavo

// The records read from the server combine Default for all members with Required for a few, such
// as the identifiers, the period and the total; the request bodies below carry Truncate alone.
ZAVO_JSON_CODEC(zavo::DRMLine,
                all(Default | Truncate),
                on(Required, &DRMLine::id, &DRMLine::taxProductApplianceId, &DRMLine::taxEntryId))
ZAVO_JSON_CODEC(zavo::DRMEntity,
                all(Default | Truncate),
                on(Required,
                   &DRMEntity::id,
                   &DRMEntity::periodYear,
                   &DRMEntity::periodMonth,
                   &DRMEntity::totalAmount))
ZAVO_JSON_CODEC(zavo::DRMCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::DRMLineUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::DRMUpdate, all(Truncate))
ZAVO_JSON_FILTER_CODEC(zavo::DRMFilter,
                       all(Truncate),
                       on(key("_create_date_from"), &DRMFilter::createDateFrom),
                       on(key("_create_date_to"), &DRMFilter::createDateTo))

namespace zavo {

// Starts from previousBalance each time, so repeated calls replace the earlier result and do not
// add up. With previous 100, regularisation -5, entries 20 and exits 15, opening becomes 95 and
// closing 100.
void applyRegularization(DRMLine &line, double regularization)
{
    // Stored unrounded; only the closing balance is cut to 5 decimals.
    line.openingBalance = line.previousBalance + regularization;
    // Through fixed-point text, so that 0.1 + 0.2 - 0.3 is 0 and not a residue;
    // adding 0 turns a negative zero into a plain one.
    const double closing = line.openingBalance + line.entries - line.exits;
    // Both conversions use the C locale, so the decimal point survives whatever the user's locale
    // is. A closing of -0.000001 becomes "-0.00000", which the added zero turns into 0.
    line.closingBalance = QString::number(closing, 'f', 5).toDouble() + 0.0;
}

QString drmPeriodText(int year, int month, QChar separator)
{
    // Pads the month to two digits, so 3 gives "03" and 12 stays as it is. The month's range is
    // not checked, and the year is written without padding.
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) + separator
           + QString::number(year);
}

} // namespace zavo
