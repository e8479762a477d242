#pragma once

// "Édition des pins de préparation": one preparation label per sales line to
// prepare, chosen by delivery dates, customer, workshop and round, ordered by
// the preparation-label sort, printed on the label printer. Up to five labels
// are fetched at once; they print strictly in line order.
#include "models/customer/customer.h"
#include "models/sale/preparation_pins_sort.h"
#include "models/sale/sale_detail.h"
#include "models/sale/sale_filters.h"

#include <QDateTime>
#include <QFuture>
#include <QWidget>

#include <optional>

class QLineEdit;

namespace zavo {

class PreparationPinsSortSelector;
class ReadFailurePanel;
class ZavoCustomerSelector;
class ZavoDateFormField;
class ZavoElevatedButton;
class ZavoTextFormSelector;

class SalePreparationPinsView : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kDocumentType = QStringLiteral("PREPARATION_LABEL");
    static inline const QString kSortKey = QStringLiteral("sale.preparation_pins.default_sort");
    static constexpr int kLabelsInFlight = 5;

    explicit SalePreparationPinsView(QWidget *parent = nullptr);

    SaleDetailFilter buildFilters(bool exported) const;
    // Search, confirmation, printer, labels, summary; ignored while a run is under way.
    void printPreparationPins(bool exported);
    // Writes the sort shown as the default; nothing while the stored one is unread.
    void saveDefaultSort();

    bool isRunning() const { return m_running; }
    const PreparationPinsSort &sort() const { return m_sort; }
    void setSort(const PreparationPinsSort &sort);
    void setDeliveryDates(std::optional<QDateTime> from, std::optional<QDateTime> to);
    void setCustomer(std::optional<Customer> customer) { m_customer = std::move(customer); }
    QLineEdit *workshopField() const { return m_workshopId; }
    QLineEdit *deliveryRoundField() const { return m_roundId; }
    PreparationPinsSortSelector *sortSelector() const { return m_sortSelector; }
    ZavoElevatedButton *printButton() const { return m_print; }
    ZavoElevatedButton *reprintButton() const { return m_reprint; }
    // The pause before the line search (500 ms); tests shorten it.
    void setSearchDelay(int milliseconds) { m_searchDelay = milliseconds; }

signals:
    void runFinished();

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildFilterSection();
    void loadDefaultSort();
    void searchLines(bool exported);
    void confirmLines(const QList<SaleDetail> &lines);
    void processPinsPrinting(const QList<SaleDetail> &lines);
    void runLabels(const QList<SaleDetail> &lines, const QString &printer);
    void showPrintSummary(int count, int failed);
    void endRun();
    void retranslate();

    std::optional<Customer> m_customer;
    QLineEdit *m_workshopId = nullptr;
    QLineEdit *m_roundId = nullptr;
    PreparationPinsSort m_sort;
    std::optional<QDateTime> m_from;
    std::optional<QDateTime> m_to;
    bool m_running = false;
    bool m_defaultSortUnread = false;
    int m_searchDelay = 500;

    ZavoDateFormField *m_fromField = nullptr;
    ZavoDateFormField *m_toField = nullptr;
    ZavoCustomerSelector *m_customerSelector = nullptr;
    ZavoTextFormSelector *m_workshop = nullptr;
    ZavoTextFormSelector *m_round = nullptr;
    PreparationPinsSortSelector *m_sortSelector = nullptr;
    ZavoElevatedButton *m_saveSort = nullptr;
    ReadFailurePanel *m_sortUnread = nullptr;
    ZavoElevatedButton *m_print = nullptr;
    ZavoElevatedButton *m_reprint = nullptr;
};

} // namespace zavo
