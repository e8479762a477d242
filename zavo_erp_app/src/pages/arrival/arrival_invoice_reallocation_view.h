#pragma once

// The re-allocation of the supplier invoices of a period: the accounting and
// VAT rows of every invoice dated within it are made again from its documents.
// A long job: the server is waited for as long as the sales one.
#include <QDateTime>
#include <QFuture>
#include <QWidget>

#include <optional>

namespace zavo {

class ZavoDatePicker;
class ZavoElevatedButton;

class ArrivalInvoiceReallocationView : public QWidget
{
    Q_OBJECT
public:
    explicit ArrivalInvoiceReallocationView(QWidget *parent = nullptr);

    // Under "Re-allocate by period"; the number of invoices re-allocated, or none.
    static QFuture<std::optional<qint64>> show(QWidget *context);

    void setPeriod(const std::optional<QDateTime> &from, const std::optional<QDateTime> &to);
    bool canConfirm() const;
    bool isRunning() const { return m_running; }
    void confirm();

    ZavoDatePicker *fromField() const { return m_fromField; }
    ZavoDatePicker *toField() const { return m_toField; }
    ZavoElevatedButton *confirmButton() const { return m_confirm; }

private:
    void refresh();

    std::optional<QDateTime> m_from, m_to;
    bool m_running = false;
    ZavoDatePicker *m_fromField = nullptr;
    ZavoDatePicker *m_toField = nullptr;
    ZavoElevatedButton *m_confirm = nullptr;
};

} // namespace zavo
