#pragma once
// The dialog content that creates a sales document in one gesture: the user
// picks a customer in the embedded customer list and the document is created
// at once, in the status the opener asked for, for delivery today.
#include "models/sale/sale_enums.h"
#include "models/sale/sale_header.h"
#include "models/sale/sale_header_bodies.h"

#include <QFuture>
#include <QWidget>

#include <memory>
#include <optional>

class QStackedWidget;

namespace zavo {

struct Customer;
class CustomerListModal;
class CustomerListModalController;

class SaleNewView : public QWidget
{
    Q_OBJECT
public:
    explicit SaleNewView(OrderStatusEnum status, QWidget *parent = nullptr);
    ~SaleNewView() override;

    // Under the opener's title; the created document, or none.
    static QFuture<std::optional<SaleHeader>> show(QWidget *context, OrderStatusEnum status);

    const SaleHeaderCreate &saleDocument() const { return m_document; }
    CustomerListModal *customerList() const { return m_list; }
    bool isCreating() const { return m_document.customerId != 0; }

    void onCustomerPressed(const Customer &customer);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onFinish();
    void pickAgain();

    SaleHeaderCreate m_document;
    std::unique_ptr<CustomerListModalController> m_controller;
    QStackedWidget *m_stack = nullptr;
    CustomerListModal *m_list = nullptr;
};

} // namespace zavo
