#pragma once
// The addresses of the purchase document's supplier, one row each, in the
// order of the supplier record. A tap or Enter on a row closes the dialog
// with that address; Escape closes it with none. Nothing is read from the
// server: the addresses come with the supplier the editor holds.
#include "models/common/zavo_list.h"
#include "models/supplier/supplier.h"

#include <QFuture>
#include <QWidget>

#include <memory>
#include <optional>

namespace zavo {

template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;

class ArrivalDeliveryAddressPage : public QWidget
{
    Q_OBJECT
public:
    explicit ArrivalDeliveryAddressPage(const std::optional<Supplier> &supplier,
                                        QWidget *parent = nullptr);
    ~ArrivalDeliveryAddressPage() override;

    // The dialog "Sélection addresse de livraison" over `context`.
    static QFuture<std::optional<SupplierAddress>> open(QWidget *context,
                                                        const std::optional<Supplier> &supplier);

    ZavoDataList<SupplierAddress> *list() const { return m_list; }
    ZavoList<SupplierAddress> loadAddresses() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<SupplierAddress> m_addresses;
    std::unique_ptr<ZavoDataListController<SupplierAddress>> m_controller;
    ZavoDataList<SupplierAddress> *m_list = nullptr;
};

} // namespace zavo
