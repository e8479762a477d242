#pragma once

// The supplier wizard's first step, "Addresses", on the partner kit: its header
// holds the SIRET with the registry look-up, the code beside the legal form, and
// the social name.
#include "pages/partner/partner_new_general_view.h"

namespace zavo {

class SupplierNewChangeNotifier;

class SupplierNewGeneralView : public PartnerNewGeneralView
{
    Q_OBJECT
public:
    explicit SupplierNewGeneralView(SupplierNewChangeNotifier &notifier, QWidget *parent = nullptr);

private:
    QWidget *buildHeaderPart() override;
};

} // namespace zavo
