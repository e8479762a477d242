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

protected:
    QWidget *buildHeaderPart() override;
    QFuture<bool> isCodeTaken(const QString &code) override;
    QFuture<void> fillFromFirm(const GouvFirm &firm) override;
    void setCountryCode(const std::optional<QString> &code) override;

private:
    CustomerNewChangeNotifier &m_notifier;
    ZavoShadowContainer *m_header = nullptr;
};

} // namespace zavo
