#pragma once
// The dialog content that creates a purchase document in one gesture: the
// user picks a supplier in the embedded supplier list and the document is
// created at once, in the status the opener asked for, for delivery today.
#include "models/arrival/arrival_header.h"
#include "models/arrival/arrival_header_bodies.h"
#include "models/sale/sale_enums.h"

#include <QFuture>
#include <QWidget>

#include <memory>
#include <optional>

class QStackedWidget;

namespace zavo {

struct Supplier;
class SupplierListModal;
class SupplierListModalController;

class ArrivalNewView : public QWidget
{
    Q_OBJECT
public:
    explicit ArrivalNewView(OrderStatusEnum status, QWidget *parent = nullptr);
    ~ArrivalNewView() override;

    // Under the opener's title; the created document, or none.
    static QFuture<std::optional<ArrivalHeader>> show(QWidget *context, OrderStatusEnum status);

    const ArrivalHeaderCreate &arrivalDocument() const { return m_document; }
    SupplierListModal *supplierList() const { return m_list; }
    bool isCreating() const { return m_document.supplierId != 0; }

    void onSupplierPressed(const Supplier &supplier);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onFinish();
    void pickAgain();

    ArrivalHeaderCreate m_document;
    std::unique_ptr<SupplierListModalController> m_controller;
    QStackedWidget *m_stack = nullptr;
    SupplierListModal *m_list = nullptr;
};

} // namespace zavo
