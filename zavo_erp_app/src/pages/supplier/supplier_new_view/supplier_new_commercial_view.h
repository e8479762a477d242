#pragma once

// The wizard's last step, "Commercial": family (required), sub-family,
// group and language.
#include "pages/supplier/supplier_new_view/supplier_new_step_view.h"

namespace zavo {

class ZavoShadowContainer;

class SupplierNewCommercialView : public SupplierNewStepView
{
    Q_OBJECT
public:
    explicit SupplierNewCommercialView(SupplierNewChangeNotifier &notifier,
                                       QWidget *parent = nullptr);

    void focusFirstMandatoryField() override { focusField(QStringLiteral("familyId")); }
    void focusLastMandatoryField() override { focusField(QStringLiteral("familyId")); }

protected:
    void retranslate() override;

private:
    ZavoShadowContainer *m_profile = nullptr;
};

} // namespace zavo
