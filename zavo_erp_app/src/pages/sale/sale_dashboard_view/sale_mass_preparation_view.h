#pragma once

// "Édition préparation de masse": the server's sheet of the sale lines to
// prepare on one day, grouped by workshop, category or family, shown in the
// PDF preview for printing or saving.
#include "models/sale/sale_requests.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

namespace zavo {

class ZavoDateFormField;
class ZavoElevatedButton;
class ZavoSegmentedChoice;

class SaleMassPreparationView : public QWidget
{
    Q_OBJECT
public:
    explicit SaleMassPreparationView(QWidget *parent = nullptr);

    SaleMassPreparationParameters parameters() const;
    // Ignored while a print is under way.
    void print();

    const QDateTime &date() const { return m_date; }
    PrintSaleDetailGroupingModeEnum groupingMode() const { return m_mode; }
    bool isPrinting() const { return m_printing; }
    ZavoDateFormField *dateField() const { return m_dateField; }
    ZavoSegmentedChoice *groupingChoice() const { return m_grouping; }
    ZavoElevatedButton *printButton() const { return m_print; }
    // The present moment (tests fix it).
    static void setClock(std::function<QDateTime()> now);

signals:
    void printFinished();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QDateTime m_date;
    PrintSaleDetailGroupingModeEnum m_mode = PrintSaleDetailGroupingModeEnum::workshop;
    bool m_printing = false;
    ZavoDateFormField *m_dateField = nullptr;
    ZavoSegmentedChoice *m_grouping = nullptr;
    ZavoElevatedButton *m_print = nullptr;
};

} // namespace zavo
