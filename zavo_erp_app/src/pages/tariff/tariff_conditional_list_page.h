#pragma once

// Every conditional price of the folder, 15 a page, sortable by code, name,
// type and priority; "Ajouter" opens an empty form, a row opens its record.
// The list reloads its page whenever the form's dialog closes.
#include "components/data_list/zavo_data_list.h"
#include "helpers/utils.h"
#include "models/tariff/tariff_conditional_price.h"

#include <functional>
#include <memory>

namespace zavo {

class ZavoElevatedButton;

class TariffConditionalListModal : public QWidget
{
    Q_OBJECT
public:
    explicit TariffConditionalListModal(std::function<void()> onClose = {},
                                        QWidget *parent = nullptr);
    ~TariffConditionalListModal() override;

    ZavoDataList<TariffConditionalPrice> *list() const { return m_list; }
    ZavoElevatedButton *addButton() const { return m_add; }
    const SortMap &sortBy() const { return *m_sortBy; }
    // The 14 cells of a record's row, as texts.
    static QStringList rowTexts(const TariffConditionalPrice &record);
    void onSort(const QString &sortKey);
    QFuture<void> onNewOrUpdateTariffConditionalPrice(const std::optional<TariffConditionalPrice> &record);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<ZavoDataColumn> columns() const;
    QFuture<std::optional<ZavoList<TariffConditionalPrice>>> loadConditionalPrices(
        const ZavoFilterMap &filters);

    std::function<void()> m_onClose;
    std::shared_ptr<SortMap> m_sortBy;
    std::unique_ptr<ZavoDataListController<TariffConditionalPrice>> m_controller;
    ZavoDataList<TariffConditionalPrice> *m_list = nullptr;
    ZavoElevatedButton *m_add = nullptr;
};

} // namespace zavo
