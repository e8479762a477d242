#pragma once
// The delivery addresses of the document's customer, one row each, in the
// order the customer record keeps them. A tap or Enter on a row closes the
// dialog with that address; Escape closes it with none. Nothing is read from
// the server: the addresses come with the customer the editor holds.
#include "models/common/zavo_list.h"
#include "models/customer/customer.h"

#include <QFuture>
#include <QWidget>

#include <memory>
#include <optional>

namespace zavo {

template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;

class SaleDeliveryAddressPage : public QWidget
{
    Q_OBJECT
public:
    explicit SaleDeliveryAddressPage(const std::optional<Customer> &customer,
                                     QWidget *parent = nullptr);
    ~SaleDeliveryAddressPage() override;

    // The dialog "Sélection addresse de livraison" over `context`.
    static QFuture<std::optional<CustomerAddress>> open(QWidget *context,
                                                        const std::optional<Customer> &customer);

    ZavoDataList<CustomerAddress> *list() const { return m_list; }
    // Every address of the customer on one page.
    ZavoList<CustomerAddress> loadAddresses() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<CustomerAddress> m_addresses;
    std::unique_ptr<ZavoDataListController<CustomerAddress>> m_controller;
    ZavoDataList<CustomerAddress> *m_list = nullptr;
};

} // namespace zavo
