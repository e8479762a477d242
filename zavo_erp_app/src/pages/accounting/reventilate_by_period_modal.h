#pragma once

// The period of a re-posting: two dates, today at first, and "Confirmation",
// which runs the re-posting and closes the dialog whatever its outcome.
#include <QDateTime>
#include <QFuture>
#include <QWidget>

#include <functional>

namespace zavo {

class ZavoDateFormField;
class ZavoElevatedButton;

class ReventilateByPeriodModal : public QWidget
{
    Q_OBJECT
public:
    using Confirm = std::function<QFuture<void>(const QDateTime &start, const QDateTime &end)>;

    explicit ReventilateByPeriodModal(Confirm onConfirm, QWidget *parent = nullptr);

    QDateTime startDate() const { return m_start; }
    QDateTime endDate() const { return m_end; }
    ZavoDateFormField *startField() const { return m_startField; }
    ZavoDateFormField *endField() const { return m_endField; }
    ZavoElevatedButton *confirmButton() const { return m_confirm; }

    void onConfirm();

private:
    Confirm m_onConfirm;
    QDateTime m_start;
    QDateTime m_end;
    ZavoDateFormField *m_startField = nullptr;
    ZavoDateFormField *m_endField = nullptr;
    ZavoElevatedButton *m_confirm = nullptr;
};

} // namespace zavo
