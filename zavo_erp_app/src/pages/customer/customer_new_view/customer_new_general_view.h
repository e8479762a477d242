#pragma once

// The customer wizard's first step, "Addresses", on the partner kit: its header
// holds the SIRET with the registry look-up (by the social name when no SIRET is
// typed), the code, the legal form and the social and commercial names.
#include "pages/partner/partner_new_general_view.h"

namespace zavo {

class CustomerNewChangeNotifier;

class CustomerNewGeneralView : public PartnerNewGeneralView
{
    Q_OBJECT
public:
    explicit CustomerNewGeneralView(CustomerNewChangeNotifier &notifier, QWidget *parent = nullptr);

private:
    QWidget *buildHeaderPart() override;

    ZavoShadowContainer *m_header = nullptr;
};

} // namespace zavo
