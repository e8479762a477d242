#pragma once

// The wizard's third step, "Commercial": family, sub-family, group,
// language, main tariff and representative, the general preparation
// instructions and the commercial notes.
#include "pages/customer/customer_new_view/customer_new_step_view.h"

class QLabel;

namespace zavo {

class ZavoShadowContainer;

class CustomerNewCommercialView : public CustomerNewStepView
{
    Q_OBJECT
public:
    explicit CustomerNewCommercialView(CustomerNewChangeNotifier &notifier,
                                       QWidget *parent = nullptr);

protected:
    void retranslate() override;

private:
    ZavoShadowContainer *m_preparation = nullptr;
    QLabel *m_files = nullptr;
};

} // namespace zavo
