#pragma once

// The products with their current base price and a forecast field each.
// Typed forecasts wait as pending records, across searches and pages, until
// "Enregistrer" sends them all in one batch; "Valider" makes the stored
// forecasts of the shown page the current prices. Leaving the page while
// forecasts are pending asks first.
#include "components/data_list/zavo_data_list.h"
#include "models/product/product.h"
#include "models/tariff/tariff_base.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace zavo {

class ZavoElevatedButton;
class ZavoNumberForm;

struct TariffBaseAlcohol
{
    bool enabled = false;
    bool taxIncluded = false;
};

class TariffBaseListModal : public QWidget
{
    Q_OBJECT
public:
    explicit TariffBaseListModal(TariffBaseAlcohol alcohol = {}, QWidget *parent = nullptr);
    ~TariffBaseListModal() override;

    // A base tariff whose forecast is not its current price; never without one.
    static bool isUnvalidated(const Product &product);

    const QList<TariffBaseSet> &pendingForecasts() const { return m_pending; }
    QList<TariffBaseSet> getTariffsToValidate() const;
    void onSubmitTariffForecast(const Product &product, const QString &text);
    void onSaveTariffForecast();
    void onValidateTariffs();
    void showActions();
    QFuture<bool> confirmLeave();

    ZavoDataList<Product> *list() const { return m_list; }
    ZavoDataListController<Product> *controller() const { return m_controller.get(); }
    ZavoElevatedButton *actionButton() const { return m_action; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *validateButton() const { return m_validate; }
    // The forecast field of a row of the shown page.
    ZavoNumberForm *forecastField(int row) const;
    QStringList columnHeaders() const;

signals:
    // After a batch answered: whether the server took it.
    void batchAnswered(bool ok);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QFuture<std::optional<ZavoList<Product>>> loadProducts(const ZavoFilterMap &filters);
    ZavoDataRow rowBuilder(const SelectionItem<Product> &item, int row) const;
    void installForecastFields();
    void refreshButtons();
    void refreshColours();
    QColor fillOf(const Product &product) const;
    int pendingIndex(qint64 productId) const;
    void sendBatch(const QList<TariffBaseSet> &sets, bool saving);

    TariffBaseAlcohol m_alcohol;
    std::unique_ptr<ZavoDataListController<Product>> m_controller;
    ZavoDataList<Product> *m_list = nullptr;
    ZavoElevatedButton *m_action = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_validate = nullptr;
    QList<TariffBaseSet> m_pending;
    // What each product's forecast field holds, kept for the life of the page.
    QHash<qint64, QString> m_forecastTexts;
    QHash<int, QPointer<ZavoNumberForm>> m_fields;
    bool m_leaving = false;
};

} // namespace zavo
