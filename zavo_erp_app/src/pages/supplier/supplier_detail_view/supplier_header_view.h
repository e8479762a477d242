#pragma once

#include "pages/supplier/supplier_detail_view/supplier_sheet_tab.h"

namespace zavo {

// The sheet's header: the code (read only), the legal form and the company
// name. It lies outside the general tab's form: the save does not check it.
class SupplierHeaderView : public SupplierSheetTab
{
    Q_OBJECT
public:
    explicit SupplierHeaderView(SupplierDetailChangeNotifier &notifier, QWidget *parent = nullptr);

signals:
    // The company name was committed (the sheet's title follows it).
    void companyNameChanged(const QString &name);
};

} // namespace zavo
