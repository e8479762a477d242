#pragma once

// The deposit items (crates, kegs, pallets), 10 a page, searchable; "Ajouter"
// and a row's edit or a double click open the item's form in a dialog (a
// reader's read-only), delete asks first, and the clock opens the items'
// history. The list reloads its page after each; leaving the page waits for
// a deletion under way.
#include "components/data_list/zavo_data_list.h"
#include "helpers/deletion_in_flight.h"
#include "models/deposit/deposit_product.h"

#include <memory>

namespace zavo {

class DepositProductListPage : public QWidget
{
    Q_OBJECT
public:
    explicit DepositProductListPage(QWidget *parent = nullptr);
    ~DepositProductListPage() override;

    ZavoDataList<DepositProduct> *list() const { return m_list; }
    // The cells of one row: code, name, price with two decimals, unit and regime names.
    static QStringList rowTexts(const DepositProduct &product);

    void openEditor(const std::optional<DepositProduct> &product);
    void deleteProduct(const DepositProduct &product);
    void showHistory();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ZavoDataListConfig<DepositProduct> config();
    QFuture<std::optional<ZavoList<DepositProduct>>> loadProducts(const ZavoFilterMap &filters);

    std::unique_ptr<ZavoDataListController<DepositProduct>> m_controller;
    ZavoDataList<DepositProduct> *m_list = nullptr;
    DeletionInFlight m_deletion;
};

} // namespace zavo
