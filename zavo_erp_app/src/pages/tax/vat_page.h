#pragma once

// The folder's VAT reference data on one screen: the dated rates (two thirds
// of the width) beside the third-party and the product regimes. Ticking a
// regime narrows the rates to it; each card creates, edits and deletes its
// records in dialogs, and "Historique TVA" shows the changes of all three.
// Leaving the page waits for a deletion under way.
#include "components/data_list/zavo_data_list.h"
#include "helpers/deletion_in_flight.h"
#include "models/tax/vat_rate.h"
#include "models/tax/vat_third_party_appliance.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace zavo {

class ZavoElevatedButton;

class VatPage : public QWidget
{
    Q_OBJECT
public:
    explicit VatPage(QWidget *parent = nullptr);
    ~VatPage() override;

    ZavoDataList<VatRate> *rateList() const { return m_rates; }
    ZavoDataList<VatThirdPartyAppliance> *thirdPartyList() const { return m_thirdParties; }
    ZavoDataList<VatProductAppliance> *productList() const { return m_products; }
    const VatRateFilter &rateFilter() const { return m_rateFilter; }

    void openRate(const std::optional<VatRate> &rate);
    void openThirdPartyAppliance(const std::optional<VatThirdPartyAppliance> &appliance);
    void openProductAppliance(const std::optional<VatProductAppliance> &appliance);
    void deleteRate(const VatRate &rate);
    void deleteThirdPartyAppliance(const VatThirdPartyAppliance &appliance);
    void deleteProductAppliance(const VatProductAppliance &appliance);
    void showVatAudit();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildRatePart();
    QWidget *buildThirdPartyAppliancePart();
    QWidget *buildProductAppliancePart();
    QWidget *card(QLabel *title, ZavoElevatedButton *add, QWidget *list);
    ZavoFilterMap rateFilterMap() const;
    void narrowRates();
    void retranslate();
    // Asks, then deletes through `remove` and reloads through `reload`.
    void confirmDelete(const QString &what,
                       std::function<QFuture<ZavoResponseDTO<bool>>()> remove,
                       std::function<void()> reload);

    VatRateFilter m_rateFilter;
    std::unique_ptr<ZavoDataListController<VatRate>> m_rateController;
    std::unique_ptr<ZavoDataListController<VatThirdPartyAppliance>> m_thirdPartyController;
    std::unique_ptr<ZavoDataListController<VatProductAppliance>> m_productController;
    ZavoDataList<VatRate> *m_rates = nullptr;
    ZavoDataList<VatThirdPartyAppliance> *m_thirdParties = nullptr;
    ZavoDataList<VatProductAppliance> *m_products = nullptr;
    ZavoElevatedButton *m_history = nullptr;
    QLabel *m_rateTitle = nullptr;
    QLabel *m_thirdPartyTitle = nullptr;
    QLabel *m_productTitle = nullptr;
    DeletionInFlight m_deletion;
    QList<ZavoElevatedButton *> m_addButtons;
};

} // namespace zavo
