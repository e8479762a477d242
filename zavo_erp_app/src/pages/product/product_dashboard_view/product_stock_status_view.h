#pragma once

// The stock-status dialog: "Réel" asks for the current stock, "A date" for the
// stock at the date of its field (now at opening). Closes with the date, or
// with an invalid date for the current stock; dismissed, with nothing.
#include <QDateTime>
#include <QWidget>

namespace zavo {

class ZavoDateFormField;
class ZavoElevatedButton;

class ProductStockStatusView : public QWidget
{
    Q_OBJECT
public:
    explicit ProductStockStatusView(QWidget *parent = nullptr);

    const QDateTime &date() const { return m_date; }
    ZavoDateFormField *dateField() const { return m_field; }
    ZavoElevatedButton *realButton() const { return m_real; }
    ZavoElevatedButton *atDateButton() const { return m_atDate; }

private:
    QDateTime m_date;
    ZavoDateFormField *m_field = nullptr;
    ZavoElevatedButton *m_real = nullptr;
    ZavoElevatedButton *m_atDate = nullptr;
};

} // namespace zavo
