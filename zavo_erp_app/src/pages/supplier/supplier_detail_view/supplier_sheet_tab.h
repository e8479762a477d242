#pragma once

// The supplier sheet's tabs: the shared record-sheet tab over the sheet's
// supplier notifier.
#include "components/record_sheet/record_form_tab.h"
#include "notifier/supplier/supplier_detail_change_notifier.h"

namespace zavo {

class SupplierSheetTab : public RecordFormTab
{
public:
    SupplierSheetTab(SupplierDetailChangeNotifier &notifier, QWidget *parent = nullptr)
        : RecordFormTab(notifier, parent)
        , m_notifier(notifier)
    {}

    SupplierDetailChangeNotifier *provider() const { return &m_notifier; }

protected:
    // The supplier being edited; null while none is loaded.
    Supplier *editedSupplier() { return m_notifier.editObject(); }
    const Supplier *supplier() const
    {
        return m_notifier.object() ? &*m_notifier.object() : nullptr;
    }

    SupplierDetailChangeNotifier &m_notifier;
};

} // namespace zavo
