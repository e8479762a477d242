#pragma once
// The content of the dialog that moves the open sales document to another
// customer. It sends nothing itself: it reads the chosen customer's record,
// warns when the delivery date falls on a day that customer's main address
// is not delivered, and closes with the parameters of the change.
#include "models/customer/customer.h"
#include "models/json/zavo_date_time.h"
#include "models/sale/sale_requests.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace zavo {

struct CustomerAddress;
class ZavoCheckbox;
class ZavoCustomerSelector;
class ZavoDateFormField;
class ZavoElevatedButton;

class SaleChangeCustomerView : public QWidget
{
    Q_OBJECT
public:
    SaleChangeCustomerView(qint64 headerId,
                           std::optional<ZavoDateTime> deliveryDate,
                           QWidget *parent = nullptr);

    // Shows the view under its header; none when the dialog was closed.
    static QFuture<std::optional<SaleChangeCustomerParameters>> show(
        QWidget *context, qint64 headerId, std::optional<ZavoDateTime> deliveryDate);

    // Delivered when the address's rule for the date's weekday says "DELIVER".
    static bool isDeliverable(const CustomerAddress &address, const QDate &date);

    const std::optional<Customer> &selectedCustomer() const { return m_customer; }
    bool isDateIncompatible() const { return m_dateIncompatible; }
    bool isLoading() const { return m_loading; }
    SaleChangeCustomerParameters parameters() const;

    ZavoCustomerSelector *customerSelector() const { return m_selector; }
    ZavoCheckbox *keepAddressBox() const { return m_keep; }
    ZavoDateFormField *dateField() const { return m_date; }
    QLabel *warningLabel() const { return m_warning; }
    ZavoElevatedButton *confirmButton() const { return m_confirm; }

    void onCustomerChanged(const std::optional<Customer> &customer);
    void onDateSelected(const std::optional<QDateTime> &date);
    void confirm();

private:
    void recomputeDateValidity();
    void refresh();

    qint64 m_headerId;
    std::optional<ZavoDateTime> m_deliveryDate;
    std::optional<Customer> m_customer;
    bool m_keepDeliveryAddress = false;
    bool m_loading = false;
    bool m_dateIncompatible = false;
    int m_readGeneration = 0;

    ZavoCustomerSelector *m_selector = nullptr;
    QWidget *m_cardSlot = nullptr;
    QWidget *m_card = nullptr;
    ZavoCheckbox *m_keep = nullptr;
    ZavoDateFormField *m_date = nullptr;
    QWidget *m_warningRow = nullptr;
    QLabel *m_warning = nullptr;
    ZavoElevatedButton *m_confirm = nullptr;
};

} // namespace zavo
