#pragma once

// The tax profiles of one kind (customer, supplier or product): the profiles
// on the left, the regimes of the selected one on the right. Profiles are
// created, renamed and deleted here; regimes added and removed, and on the
// supplier page their "included" flag switched.
// Leaving the page waits for a deletion under way.
#include "components/data_list/zavo_data_list.h"
#include "helpers/deletion_in_flight.h"
#include "models/tax/tax_profile.h"
#include "models/tax/tax_tax.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace zavo {

class ZavoElevatedButton;

class TaxTaxProfilePage : public QWidget
{
    Q_OBJECT
public:
    // `kind`: "CUSTOMER", "SUPPLIER" or "PRODUCT".
    explicit TaxTaxProfilePage(QString kind, QWidget *parent = nullptr);
    ~TaxTaxProfilePage() override;

    const QString &kind() const { return m_kind; }
    bool isSupplier() const;
    const QList<TaxTax> &taxes() const { return m_taxes; }
    const std::optional<TaxProfile> &selectedProfile() const { return m_selected; }
    ZavoDataList<TaxProfile> *profileList() const { return m_profiles; }
    ZavoDataList<TaxAppliance> *applianceList() const { return m_appliances; }
    ZavoElevatedButton *addProfileButton() const { return m_addProfile; }
    ZavoElevatedButton *addApplianceButton() const { return m_addAppliance; }
    ZavoElevatedButton *historyButton() const { return m_history; }

    void selectProfile(const TaxProfile &profile);
    void openProfile(const std::optional<TaxProfile> &profile);
    void deleteProfile(const TaxProfile &profile);
    void addAppliance();
    void deleteAppliance(const TaxAppliance &appliance);
    void toggleApplianceIncluded(const TaxAppliance &appliance, bool value);
    void showAudit();
    // The taxes of which the selected profile holds no regime yet.
    QList<TaxTax> offeredTaxes() const;

signals:
    // The regime side shows the selected profile as last received.
    void selectionRefreshed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ZavoDataListConfig<TaxProfile> profileConfig();
    ZavoDataListConfig<TaxAppliance> applianceConfig();
    QWidget *applianceCard();
    void loadTaxes();
    void sendEntryChange(const TaxAppliance &appliance, const QString &action, bool included);
    void reloadSelection();
    void showSelection();
    // Turns the "included" switch of the regime at that place of the list.
    void toggleIncludedOf(int item);

    QString m_kind;
    QList<TaxTax> m_taxes;
    std::optional<TaxProfile> m_selected;
    bool m_profilesLoadFailed = false;
    std::unique_ptr<ZavoDataListController<TaxProfile>> m_profileController;
    std::unique_ptr<ZavoDataListController<TaxAppliance>> m_applianceController;
    ZavoDataList<TaxProfile> *m_profiles = nullptr;
    ZavoDataList<TaxAppliance> *m_appliances = nullptr;
    ZavoElevatedButton *m_addProfile = nullptr;
    ZavoElevatedButton *m_addAppliance = nullptr;
    ZavoElevatedButton *m_history = nullptr;
    DeletionInFlight m_deletion;
};

} // namespace zavo
