/*
 * Splits the modified test of the lot sheet into two comparisons between the edited record and its
 * remembered copy, which objectEqualsMemory combines.
 */
#include "notifier/lot/lot_detail_change_notifier.h"

#include "models/_general/form_change_notifier_codec.h"

ZAVO_FORM_CHANGE_NOTIFIER(zavo::Lot)

namespace zavo {

bool LotDetailChangeNotifier::lotChanged() const
{
    return object().has_value() != memory().has_value() || (object() && !(*object() == *memory()));
}

bool LotDetailChangeNotifier::attributesChanged() const
{
    const QList<LotAttribute> now = object()
                                        ? object()->lotAttributes.value_or(QList<LotAttribute>())
                                        : QList<LotAttribute>();
    const QList<LotAttribute> then = memory()
                                         ? memory()->lotAttributes.value_or(QList<LotAttribute>())
                                         : QList<LotAttribute>();
    // List equality follows order, so the same attributes in another order count as a change.
    return now != then;
}

} // namespace zavo
