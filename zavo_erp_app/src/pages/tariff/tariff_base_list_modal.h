#pragma once

// The products with their current base price and a forecast field each.
// Typed forecasts wait as pending records, across searches and pages, until
// "Enregistrer" sends them all in one batch; "Valider" makes the stored
// forecasts of the shown page the current prices. Leaving the page while
// forecasts are pending asks first. The forecast column is drawn by the list
// like its other cells; a delegate opens one number field, for the row being
// typed in.
#include "components/data_list/zavo_data_list.h"
#include "models/product/product.h"
#include "models/tariff/tariff_base.h"

#include <QHash>
#include <QModelIndex>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QStyledItemDelegate;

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
    // Opens the forecast field of a row of the shown page, as a click on its
    // cell does, and gives it the focus. One row is edited at a time.
    ZavoNumberForm *editForecast(int row);
    // The open forecast field of a row, or null.
    ZavoNumberForm *forecastField(int row) const;
    // What the forecast cell of a row shows, and its fill (invalid for none).
    QString forecastText(int row) const;
    QColor forecastFill(int row) const;
    QStringList columnHeaders() const;

signals:
    // After a batch answered: whether the server took all of it.
    void batchAnswered(bool ok);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QFuture<std::optional<ZavoList<Product>>> loadProducts(const ZavoFilterMap &filters);
    ZavoDataRow rowBuilder(const SelectionItem<Product> &item, int row) const;
    int forecastColumn() const;
    void bindForecastDelegate();
    QModelIndex forecastIndex(int row) const;
    QWidget *createForecastEditor(QWidget *parent, int row);
    void closeForecastEditor(int row);
    bool tableKey(QKeyEvent *event);
    void moveForecastFocus(int row, int step);
    void refreshButtons();
    void refreshColours();
    QColor fillOf(const Product &product) const;
    int pendingIndex(qint64 productId) const;
    void sendBatch(const QList<TariffBaseSet> &sets, bool saving);
    static QList<TariffBaseSet> setsNotAnswered(const QList<TariffBaseSet> &sets,
                                                const QList<TariffBase> &answered);
    QFuture<void> tellBatchRefused(bool saving);
    QFuture<void> takeBatchAnswer(const QList<TariffBaseSet> &sets,
                                  const QList<TariffBaseSet> &unstored,
                                  bool saving);

    TariffBaseAlcohol m_alcohol;
    std::unique_ptr<ZavoDataListController<Product>> m_controller;
    ZavoDataList<Product> *m_list = nullptr;
    ZavoElevatedButton *m_action = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_validate = nullptr;
    QList<TariffBaseSet> m_pending;
    // What each product's forecast field holds, kept for the life of the page.
    QHash<qint64, QString> m_forecastTexts;
    // The row whose forecast field is open.
    std::optional<int> m_editingRow;
    QStyledItemDelegate *m_forecastDelegate = nullptr;
    bool m_leaving = false;
};

} // namespace zavo
