#pragma once

#include "pages/customer/customer_detail_view/customer_sheet_tab.h"

class QComboBox;
class QGridLayout;
class QLineEdit;

namespace zavo {

class ReadFailurePanel;

// The sheet's "General" tab: billing address, commercial profile, order
// language, tariff and representative, payment terms and periods, and the
// main delivery address and main contact, shown read-only.
class CustomerGeneralView : public CustomerSheetTab
{
    Q_OBJECT
public:
    explicit CustomerGeneralView(CustomerDetailChangeNotifier &notifier, QWidget *parent = nullptr);

protected:
    void updateControllersValue() override;

private:
    QWidget *buildBilling();
    QWidget *buildMainAddress();
    QWidget *buildMainContact();
    QWidget *buildProfile();
    QWidget *buildTariff();
    QWidget *buildPreparation();
    QWidget *buildAccounting();
    void chooseFamily(const std::optional<ValueItem> &item);
    void offerOrderLanguages();
    void chooseOrderLanguage(int index);
    void chainEscape(ZavoTextForm *field, const QString &previous);

    ZavoTextFormSelector *m_subFamily = nullptr;
    QComboBox *m_orderLanguage = nullptr;
    // Shown while the sign-in could not read the languages the box offers.
    ReadFailurePanel *m_languagesUnread = nullptr;
    QList<ZavoTextForm *> m_addressSummary;
    ZavoTextFormSelector *m_addressCountry = nullptr;
    QLineEdit *m_addressCountryId = nullptr;
    QList<ZavoTextForm *> m_contactSummary;
    bool m_orderLanguageSet = false;
};

} // namespace zavo
