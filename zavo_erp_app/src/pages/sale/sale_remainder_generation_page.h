#pragma once

// "/sale/remainder-generation": the planned back-orders of sale lines, one
// card per customer holding its orders' lines. The user narrows them (search
// on the loaded list, delivery dates and planned or abandoned lines on the
// server), ticks lines one by one or a customer's at once, then generates
// their back-orders or abandons them, each in one request. The server is
// asked for every line at once; the ticks stay through searches until the
// next load.
#include "helpers/queued_read.h"
#include "models/sale/sale_remainder.h"
#include "pages/sale/remainder_generation/remainder_generation_rules.h"

#include <QFuture>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QStackedWidget;

namespace zavo {

class RemainderGroupModel;
class RemainderGroupView;
class ZavoDateFormField;
class ZavoElevatedButton;
class ZavoTextForm;

class SaleRemainderGenerationPage : public QWidget
{
    Q_OBJECT
public:
    explicit SaleRemainderGenerationPage(QWidget *parent = nullptr);
    ~SaleRemainderGenerationPage() override;

    const RemainderGenerationFilter &filter() const { return m_filter; }
    const QList<RemainderGenerationCustomer> &customers() const { return m_customers; }
    // The customers as the search leaves them: the cards shown.
    const QList<RemainderGenerationCustomer> &shownCustomers() const { return m_shown; }
    // The ticked line ids, in the order they were ticked.
    QList<qint64> selectedIds() const { return m_selection.ids(); }
    // From its opening (the list is asked on the next turn) until it is shown.
    bool isLoading() const { return m_loading || m_firstLoad.pending(); }

    RemainderGroupView *groups() const { return m_groups; }
    ZavoTextForm *searchField() const { return m_search; }
    ZavoDateFormField *fromField() const { return m_from; }
    ZavoDateFormField *toField() const { return m_to; }
    ZavoElevatedButton *cancelledSwitch() const { return m_cancelledSwitch; }
    ZavoElevatedButton *refreshButton() const { return m_refresh; }
    ZavoElevatedButton *selectAllButton() const { return m_selectAll; }
    ZavoElevatedButton *abandonButton() const { return m_abandon; }
    ZavoElevatedButton *generateButton() const { return m_generate; }
    QLabel *customersCount() const { return m_customersCount; }
    QLabel *linesCount() const { return m_linesCount; }
    QLabel *selectionCount() const { return m_selectionCount; }
    QLabel *emptyText() const { return m_empty; }

    // Asks the server again with the current filter; the ticks are dropped.
    QFuture<void> loadData();
    void setSearchText(const QString &text);
    void toggleCancelled();
    void toggleSelectAll();
    // The customer shown at `group`: all its planned lines ticked or none.
    void toggleCustomer(int group);
    void toggleLine(int group, int line);
    void generateSelected();
    void cancelSelected();
    void openOrder(qint64 headerId);

signals:
    void dataLoaded();
    void runFinished();

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildStats();
    QWidget *buildFilterRow();
    QWidget *buildActions();
    QWidget *buildList();
    void setDate(bool from, const std::optional<QDateTime> &date);
    void takeTypedDates();
    void listLoaded(int request, const QList<RemainderGenerationCustomer> &customers, bool unread);
    // Shows the loaded customers as the search leaves them.
    void showList();
    void selectionChanged();
    void openOrderOf(int group, int line);
    void generationAnswered(const QList<qint64> &sent, QList<RemainderGenerationResult> results);
    QList<RemainderGenerationResult> unansweredLines(
        const QList<qint64> &sent, const QList<RemainderGenerationResult> &results) const;
    void reloadAfterRun();
    QFuture<std::optional<QVariant>> showFailures(const QList<RemainderGenerationResult> &failures);
    void refreshChrome();
    void retranslate();
    QString emptyMessage() const;

    RemainderGenerationFilter m_filter;
    QList<RemainderGenerationCustomer> m_customers;
    QList<RemainderGenerationCustomer> m_shown;
    remainder_generation::RemainderSelection m_selection;
    QString m_searchText;
    bool m_loading = false;
    // The last load failed: nothing is known of the remainders.
    bool m_unread = false;
    QueuedRead m_firstLoad;
    bool m_running = false;
    int m_request = 0; // only the latest load applies

    RemainderGroupModel *m_model = nullptr;
    RemainderGroupView *m_groups = nullptr;
    QStackedWidget *m_listStack = nullptr;
    QBoxLayout *m_bar = nullptr;
    QWidget *m_filterRow = nullptr;
    QWidget *m_actionsRow = nullptr;
    QWidget *m_loader = nullptr;
    ZavoTextForm *m_search = nullptr;
    ZavoDateFormField *m_from = nullptr;
    ZavoDateFormField *m_to = nullptr;
    ZavoElevatedButton *m_cancelledSwitch = nullptr;
    ZavoElevatedButton *m_refresh = nullptr;
    ZavoElevatedButton *m_selectAll = nullptr;
    ZavoElevatedButton *m_abandon = nullptr;
    ZavoElevatedButton *m_generate = nullptr;
    QLabel *m_customersTitle = nullptr;
    QLabel *m_linesTitle = nullptr;
    QLabel *m_selectionTitle = nullptr;
    QLabel *m_customersCount = nullptr;
    QLabel *m_linesCount = nullptr;
    QLabel *m_selectionCount = nullptr;
    QLabel *m_empty = nullptr;
};

} // namespace zavo
