#pragma once

// The sheet of one tax: its dated rates beside its third-party and product
// regimes. Ticking a regime of either kind narrows the rates to it; the
// regimes and rates are created, changed and deleted from their cards.
// Leaving the page waits for a deletion under way.
#include "components/data_list/zavo_data_list.h"
#include "helpers/deletion_in_flight.h"
#include "models/tax/tax_appliance.h"
#include "models/tax/tax_rate.h"
#include "models/tax/tax_rate_filter.h"
#include "models/tax/tax_tax.h"

#include <QFuture>
#include <QWidget>

#include <memory>
#include <optional>

namespace zavo {

class ZavoElevatedButton;

class TaxTaxDetailPage : public QWidget
{
    Q_OBJECT
public:
    explicit TaxTaxDetailPage(TaxTax tax, QWidget *parent = nullptr);
    ~TaxTaxDetailPage() override;

    const TaxTax &tax() const { return m_tax; }
    const TaxRateFilter &rateFilters() const { return m_rateFilters; }
    ZavoDataList<TaxRate> *rateList() const { return m_rates; }
    ZavoDataList<TaxAppliance> *thirdPartyList() const { return m_thirdParty; }
    ZavoDataList<TaxAppliance> *productList() const { return m_product; }
    ZavoElevatedButton *historyButton() const { return m_history; }
    ZavoElevatedButton *addRateButton() const { return m_addRate; }
    ZavoElevatedButton *addThirdPartyButton() const { return m_addThirdParty; }
    ZavoElevatedButton *addProductButton() const { return m_addProduct; }

    // The actions of the cards' buttons and row menus.
    void openAppliance(const QString &kind, const std::optional<TaxAppliance> &appliance);
    void deleteAppliance(const QString &kind, const TaxAppliance &appliance);
    void openRate(const std::optional<TaxRate> &rate);
    void deleteRate(const TaxRate &rate);
    void showTaxAudit();

    // The rate filter as the list's request map, and back.
    static QVariantMap rateFilterMap(const TaxRateFilter &filter);
    static TaxRateFilter rateFilterOf(const QVariantMap &map);
    // A rate's row: its appliances, the local day it starts, its value and unit.
    static QList<ZavoDataCell> rateCells(const TaxRate &rate);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *card(const QString &title,
                  QWidget *list,
                  ZavoElevatedButton *&add,
                  const QString &name);
    static QList<ZavoDataColumn> rateColumns();
    static QList<ZavoDataColumn> applianceColumns();
    ZavoDataListConfig<TaxAppliance> applianceConfig(const QString &kind);
    ZavoDataListConfig<TaxRate> rateConfig();
    QFuture<std::optional<ZavoList<TaxAppliance>>> loadAppliances(const QString &kind);
    void tickAppliance(const QString &kind, const TaxAppliance &appliance, bool ticked);
    void reloadRates();
    void reloadAppliances(const QString &kind);
    QList<TaxAppliance> loadedAppliances(const QString &kind) const;

    TaxTax m_tax;
    TaxRateFilter m_rateFilters;
    std::unique_ptr<ZavoDataListController<TaxRate>> m_rateController;
    std::unique_ptr<ZavoDataListController<TaxAppliance>> m_thirdPartyController;
    std::unique_ptr<ZavoDataListController<TaxAppliance>> m_productController;
    ZavoDataList<TaxRate> *m_rates = nullptr;
    ZavoDataList<TaxAppliance> *m_thirdParty = nullptr;
    ZavoDataList<TaxAppliance> *m_product = nullptr;
    ZavoElevatedButton *m_history = nullptr;
    ZavoElevatedButton *m_addRate = nullptr;
    ZavoElevatedButton *m_addThirdParty = nullptr;
    ZavoElevatedButton *m_addProduct = nullptr;
    DeletionInFlight m_deletion;
};

} // namespace zavo
