#pragma once

// A discount in percent that a user can mean: from 0 to 100. Over 100 the
// line would pay the customer; the server refuses it too.
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "l10n/tx.h"

#include <QString>

namespace zavo {

inline bool isDiscountInRange(double percent)
{
    return percent >= 0 && percent <= 100;
}

// The rule of a discount field: that of the prices it takes from `price`
// (its decimals), up to 100, so that a larger discount is refused as it is typed.
inline ZavoNumberTextInputFormatter discountFormatter(const ZavoNumberTextInputFormatter &price)
{
    return ZavoNumberTextInputFormatter(price.decimals(),
                                        price.options().negatives(false).maximum(100));
}

inline QString discountRangeMessage()
{
    return tx("A discount is between 0 and 100 %.", "Une remise est comprise entre 0 et 100 %.");
}

} // namespace zavo
