#pragma once
// The page of the dialog "Sélection addresse de livraison": the addresses of
// a document's customer or supplier, one row each, in the order of the
// record. A tap or Enter on a row closes the dialog with that address;
// Escape closes it with none. Nothing is read from the server.
#include "models/common/zavo_list.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

namespace zavo {

template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;

// What does not depend on the address type: the frame, its size and Escape.
class DocumentDeliveryAddressFrame : public QWidget
{
    Q_OBJECT
protected:
    DocumentDeliveryAddressFrame(const QString &objectName, QWidget *parent);
    void place(QWidget *list);
    void keyPressEvent(QKeyEvent *event) override;
};

// Made for CustomerAddress and SupplierAddress.
template<class Address>
class DocumentDeliveryAddressPage : public DocumentDeliveryAddressFrame
{
public:
    ~DocumentDeliveryAddressPage() override;

    ZavoDataList<Address> *list() const { return m_list; }
    // Every address of the record on one page.
    ZavoList<Address> loadAddresses() const;

protected:
    DocumentDeliveryAddressPage(const QString &objectName, QList<Address> addresses, QWidget *parent);
    // The dialog "Sélection addresse de livraison" over `context` around `page`.
    static QFuture<std::optional<Address>> openDialog(QWidget *context, DocumentDeliveryAddressPage *page);

private:
    QList<Address> m_addresses;
    std::unique_ptr<ZavoDataListController<Address>> m_controller;
    ZavoDataList<Address> *m_list = nullptr;
};

} // namespace zavo
