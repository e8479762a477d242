#pragma once

// Every tariff on one page (code, name, type, reference). "Ajouter" opens the
// new-tariff form; the list reloads whenever the form's dialog closes. A row
// opens the tariff's detail page through the activation action.
#include "components/data_list/zavo_data_list.h"
#include "models/tariff/tariff.h"

#include <functional>
#include <memory>

namespace zavo {

class ZavoElevatedButton;

class TariffListModal : public QWidget
{
    Q_OBJECT
public:
    using Activate = std::function<void(const Tariff &tariff, int row)>;
    explicit TariffListModal(Activate onActivate, QWidget *parent = nullptr);
    ~TariffListModal() override;

    ZavoDataList<Tariff> *list() const { return m_list; }
    ZavoElevatedButton *addButton() const { return m_add; }
    void onNewOrUpdateTariff();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QFuture<std::optional<ZavoList<Tariff>>> loadTariffs();

    Activate m_onActivate;
    std::unique_ptr<ZavoDataListController<Tariff>> m_controller;
    ZavoDataList<Tariff> *m_list = nullptr;
    ZavoElevatedButton *m_add = nullptr;
};

} // namespace zavo
