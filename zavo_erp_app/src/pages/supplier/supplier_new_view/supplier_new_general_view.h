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

protected:
    QWidget *buildHeaderPart() override;
    QFuture<bool> isCodeTaken(const QString &code) override;
    QFuture<void> fillFromFirm(const GouvFirm &firm) override;
    void setCountryCode(const std::optional<QString> &code) override;

private:
    SupplierNewChangeNotifier &m_notifier;
};

} // namespace zavo
