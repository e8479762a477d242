#pragma once

// A supplier code field ("Fournisseur"): a submitted code is asked of the
// server; F4, a double click or the magnifier open the supplier list
// ("Sélection fournisseur").
#include "components/selectors/code_record_selector.h"
#include "models/supplier/supplier.h"

namespace zavo {

struct SupplierSelectorOptions
{
    std::optional<qint64> initialSupplierId = {};
    bool showLabel = false; // the supplier's name beside the field
    bool showTitle = true;
    bool enabled = true;
};

class ZavoSupplierSelector : public CodeRecordSelector<Supplier>
{
public:
    ZavoSupplierSelector(SupplierSelectorOptions options,
                         OnChanged onChanged,
                         QWidget *parent = nullptr);

    const std::optional<Supplier> &supplier() const { return record(); }
};

} // namespace zavo
