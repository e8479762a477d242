#pragma once

// The wizard's last step, "Commercial": family (required), sub-family,
// group and language.
#include "pages/supplier/supplier_new_view/supplier_new_step_view.h"

namespace zavo {

class SupplierNewCommercialView : public SupplierNewStepView
{
    Q_OBJECT
public:
    explicit SupplierNewCommercialView(SupplierNewChangeNotifier &notifier,
                                       QWidget *parent = nullptr);
};

} // namespace zavo
