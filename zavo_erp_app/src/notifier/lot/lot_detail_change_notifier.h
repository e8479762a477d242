#pragma once

#include "models/_general/form_change_notifier.h"
#include "models/stock/lot.h"

namespace zavo {

// The lot sheet's record against the copy it was read as: modified when the
// labels or the classification differ (the lot's own equality) or when an
// attribute value does (an absent list counts as empty).
class LotDetailChangeNotifier : public FormChangeNotifier<Lot>
{
public:
    explicit LotDetailChangeNotifier(QObject *parent = nullptr)
        : FormChangeNotifier<Lot>(std::nullopt, parent)
    {}

    bool lotChanged() const;
    bool attributesChanged() const;

protected:
    bool objectEqualsMemory() const override { return !lotChanged() && !attributesChanged(); }
};

} // namespace zavo

ZAVO_FORM_CHANGE_NOTIFIER_EXTERN(zavo::Lot)
