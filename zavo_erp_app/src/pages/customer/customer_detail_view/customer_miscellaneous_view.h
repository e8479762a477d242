#pragma once

#include "pages/customer/customer_detail_view/customer_sheet_tab.h"

#include <QMap>

namespace zavo {

class ZavoCheckbox;
class ZavoSwitch;

// The sheet's "Miscellaneous" tab: document options of the customer's sales
// and the default number of printed copies of each sales document.
class CustomerMiscellaneousView : public CustomerSheetTab
{
    Q_OBJECT
public:
    explicit CustomerMiscellaneousView(CustomerDetailChangeNotifier &notifier,
                                       QWidget *parent = nullptr);

    // A copies entry as stored: digits read as a number clamped to 1..99,
    // none for an empty or unreadable text.
    static std::optional<qint64> copiesValue(const QString &text);

protected:
    void updateControllersValue() override;

private:
    ZavoSwitch *m_figured = nullptr;
    QMap<QString, ZavoCheckbox *> m_flags;
};

} // namespace zavo
