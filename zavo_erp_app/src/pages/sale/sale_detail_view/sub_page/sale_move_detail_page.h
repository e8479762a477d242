#pragma once
// Where moved lines go: a new order (the dialog closes with 0) or an order,
// in progress or confirmed document picked from the sales list (closes with
// its id). Dismissing the dialog gives no value.
#include <QWidget>

namespace zavo {

class ZavoElevatedButton;

class SaleMoveDetailPage : public QWidget
{
    Q_OBJECT
public:
    explicit SaleMoveDetailPage(QWidget *parent = nullptr);

    ZavoElevatedButton *newOrderButton() const { return m_newOrder; }
    ZavoElevatedButton *existingOrderButton() const { return m_existing; }

    // A document lines can move into: ordered, in progress or confirmed.
    static bool acceptsLines(const QString &status);

private:
    void pickExistingOrder();

    ZavoElevatedButton *m_newOrder = nullptr;
    ZavoElevatedButton *m_existing = nullptr;
};

} // namespace zavo
