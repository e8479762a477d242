#pragma once

// Issuing invoice statements in bulk: one row per customer with invoices in
// the period (narrowed by a search text and two period codes), with the
// customer's amounts and statement address; the ticked customers' statements
// are mailed, printed and saved by one run.
#include "components/data_list/zavo_data_list.h"
#include "models/sale/sale_invoice_statement.h"
#include "pages/common/issuing_run/batch_issuing_view.h"

#include <QDate>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace zavo {

class ZavoDatePicker;
class ZavoElevatedButton;
class ZavoTextFormSelector;

class SaleInvoiceStatementEditionView : public BatchIssuingView
{
    Q_OBJECT
public:
    explicit SaleInvoiceStatementEditionView(QWidget *parent = nullptr);
    ~SaleInvoiceStatementEditionView() override;

    // The run's member for the statements of one period, in the current language.
    static IssuingRunMember statementMember(const QDate &start, const QDate &end);

    bool hasPeriod() const;
    QList<SaleInvoiceStatement> selection() const { return m_selection; }
    qint64 periodCount() const { return m_periodCount; }
    double periodAmount() const { return m_periodAmount; }
    const std::optional<std::pair<QString, QString>> &sortColumn() const { return m_sort; }

    ZavoDataList<SaleInvoiceStatement> *list() const { return m_list; }
    ZavoDataListController<SaleInvoiceStatement> *controller() const { return m_controller.get(); }
    QLineEdit *searchField() const { return m_search; }
    ZavoElevatedButton *seeButton() const { return m_see; }
    QLabel *counter() const { return m_counter; }
    QLabel *periodTotal() const { return m_periodTotal; }
    QLabel *selectionTotal() const { return m_selectionTotal; }
    QWidget *noPeriodBox() const { return m_noPeriod; }

    void setPeriod(std::optional<QDate> start, std::optional<QDate> end);
    void setBillingPeriod(const std::optional<QString> &code) { m_billingPeriod = code; }
    void setStatementPeriod(const std::optional<QString> &code) { m_statementPeriod = code; }
    void applyFilters();
    void resetFilters();
    void selectAll();
    void deselectAll();
    void sortBy(const QString &key);
    QFuture<IssuingRunResult> emitStatements();

signals:
    void loaded();

private:
    QWidget *buildFilterCard();
    QWidget *buildListCard();
    QList<ZavoDataColumn> columns() const;
    QFuture<std::optional<ZavoList<SaleInvoiceStatement>>> loadStatements(const ZavoFilterMap &filters);
    void refresh() override;
    void reloadList() override;

    std::optional<QDate> m_start, m_end;
    std::optional<QString> m_billingPeriod, m_statementPeriod;
    std::optional<std::pair<QString, QString>> m_sort{{QStringLiteral("code"), QStringLiteral("ASC")}};
    QList<SaleInvoiceStatement> m_selection;
    bool m_periodUnread = false;
    qint64 m_periodCount = 0;
    double m_periodAmountExcludingTax = 0, m_periodVatAmount = 0, m_periodAmount = 0;
    ZavoFilterMap m_filters;
    std::unique_ptr<ZavoDataListController<SaleInvoiceStatement>> m_controller;

    ZavoDatePicker *m_startPicker = nullptr;
    ZavoDatePicker *m_endPicker = nullptr;
    QLineEdit *m_search = nullptr;
    ZavoTextFormSelector *m_billing = nullptr;
    ZavoTextFormSelector *m_statement = nullptr;
    QLineEdit *m_billingId = nullptr;
    QLineEdit *m_statementId = nullptr;
    ZavoElevatedButton *m_see = nullptr;
    QStackedWidget *m_listArea = nullptr;
    QWidget *m_noPeriod = nullptr;
    QWidget *m_tablePane = nullptr;
    ZavoDataList<SaleInvoiceStatement> *m_list = nullptr;
    QLabel *m_counter = nullptr;
    QLabel *m_periodTotal = nullptr;
    QLabel *m_selectionTotal = nullptr;
};

} // namespace zavo
