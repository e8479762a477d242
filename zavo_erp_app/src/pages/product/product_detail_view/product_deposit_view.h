#pragma once

// The deposits tab of the product sheet: the returnable items that go with
// each unit of the product, edited in the product and sent with the save.
#include "components/data_list/zavo_data_list.h"
#include "models/deposit/deposit_product_link.h"

#include <QWidget>

namespace zavo {

class ProductDetailChangeNotifier;

class ProductDepositView : public QWidget
{
    Q_OBJECT
public:
    explicit ProductDepositView(ProductDetailChangeNotifier &notifier, QWidget *parent = nullptr);

    ZavoDataList<DepositProductLink> *list() const { return m_list; }
    void edit(std::optional<int> index);
    void remove(int index);

private:
    QList<DepositProductLink> links() const;

    ProductDetailChangeNotifier &m_notifier;
    ZavoDataList<DepositProductLink> *m_list = nullptr;
};

} // namespace zavo
