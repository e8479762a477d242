#pragma once

// Every tax of the folder in one list; a tax opens its sheet, "Add" and the
// row menu open the tax dialog.
#include "components/data_list/zavo_data_list.h"
#include "models/tax/tax_tax.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace zavo {

class ZavoElevatedButton;

class TaxTaxPage : public QWidget
{
    Q_OBJECT
public:
    // `customs`: the customs module is enabled, so a tax's type can be chosen.
    explicit TaxTaxPage(bool customs, QWidget *parent = nullptr);
    ~TaxTaxPage() override;

    bool customs() const { return m_customs; }
    ZavoDataList<TaxTax> *list() const { return m_list; }
    ZavoElevatedButton *addButton() const { return m_add; }

    void openTax(const std::optional<TaxTax> &tax);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    static QList<ZavoDataColumn> columns();
    ZavoDataListConfig<TaxTax> config();

    bool m_customs = false;
    std::unique_ptr<ZavoDataListController<TaxTax>> m_controller;
    ZavoDataList<TaxTax> *m_list = nullptr;
    ZavoElevatedButton *m_add = nullptr;
};

} // namespace zavo
