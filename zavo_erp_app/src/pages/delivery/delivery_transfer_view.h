#pragma once

// The body of the transfer dialogs: the customer (single transfer only), the
// target round, the target date and, when the round does not run on that
// weekday, a warning that never blocks the transfer.
#include "models/delivery/delivery_round.h"

#include <QDate>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace zavo {

class ZavoDropdownButton;

class DeliveryTransferView : public QWidget
{
    Q_OBJECT
public:
    using Submit = std::function<void(const DeliveryRound &, const QDate &)>;

    DeliveryTransferView(QList<DeliveryRound> rounds,
                         const QDate &date,
                         const std::optional<QString> &customer,
                         Submit submit,
                         QWidget *parent = nullptr);

    void chooseRound(int index);
    void chooseDate(const QDate &date);
    std::optional<DeliveryRound> targetRound() const { return m_round; }
    QDate targetDate() const { return m_date; }

    ZavoDropdownButton *roundField() const { return m_rounds; }
    QPushButton *dateButton() const { return m_dateButton; }
    QLabel *warning() const { return m_warning; }
    QPushButton *transferButton() const { return m_transfer; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void refresh();
    void openCalendar();

    QList<DeliveryRound> m_roundList;
    std::optional<DeliveryRound> m_round;
    QDate m_date;
    Submit m_submit;
    ZavoDropdownButton *m_rounds = nullptr;
    QPushButton *m_dateButton = nullptr;
    QWidget *m_warningRow = nullptr;
    QLabel *m_warning = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_transfer = nullptr;
};

} // namespace zavo
