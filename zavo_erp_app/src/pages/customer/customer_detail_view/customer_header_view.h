#pragma once

#include "pages/customer/customer_detail_view/customer_sheet_tab.h"

namespace zavo {

// The sheet's header: the code (read-only), the legal form and the
// commercial and company names.
class CustomerHeaderView : public CustomerSheetTab
{
    Q_OBJECT
public:
    explicit CustomerHeaderView(CustomerDetailChangeNotifier &notifier, QWidget *parent = nullptr);
};

} // namespace zavo
