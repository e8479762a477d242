#pragma once

#include "pages/customer/customer_detail_view/customer_sheet_tab.h"

class QVBoxLayout;

namespace zavo {

// The sheet's "Specific attr." tab: one section per built-in attribute model
// of the customer, one input per attribute, edited in place in the record.
class CustomerSpecificAttributeView : public CustomerSheetTab
{
    Q_OBJECT
public:
    explicit CustomerSpecificAttributeView(CustomerDetailChangeNotifier &notifier,
                                           QWidget *parent = nullptr);

    bool validateAttributes();

protected:
    void updateControllersValue() override;

private:
    void rebuild();

    QVBoxLayout *m_sections = nullptr;
    QPointer<QWidget> m_content;
    bool m_built = false;
    QList<QPointer<ZavoTextForm>> m_attributeFields;
};

} // namespace zavo
