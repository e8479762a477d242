#pragma once

// The dispatcher's view of one delivery day: the runs of the chosen date
// with their driver, vehicle and status, and the orders of one run, or of
// every run together, with what the deliverers' phones reported. From here
// the orders of a run are put in stop order, a run's driver and vehicle are
// changed, orders move to another round or day, and the route sheet prints.
#include "models/delivery/delivery_round.h"
#include "models/delivery/delivery_round_instance.h"
#include "models/delivery/delivery_round_instance_order.h"

#include <QColor>
#include <QDate>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace zavo {

class ReadFailurePanel;
class ZavoSwitch;
template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;

class DeliveryTodayPage : public QWidget
{
    Q_OBJECT
public:
    explicit DeliveryTodayPage(QWidget *parent = nullptr);
    ~DeliveryTodayPage() override;

    QDate selectedDate() const { return m_date.date(); }
    // A new date, as the picker gives it: reloads unless it is the one shown.
    void pickDate(const QDateTime &date);
    bool isLoading() const { return m_loading; }
    const QList<DeliveryRoundInstance> &instances() const { return m_instances; }
    // None: nothing chosen; 0: every run of the day; else a run's id.
    std::optional<qint64> selectedEntry() const { return m_selected; }
    void selectInstance(qint64 entry);
    bool selectionMode() const { return m_selectionMode; }
    // The profile may change the runs (their driver, vehicle, stop order and
    // orders): only then are those changes offered.
    bool mayDispatch() const { return m_mayDispatch; }
    QColor roundColourFor(const std::optional<QString> &code) const;
    std::optional<QString> instanceStatusForLog(const DeliveryRoundInstanceOrder &log) const;

    // What the panels show, for tests and screenshots.
    QLabel *runsMessage() const { return m_runsMessage; }
    QList<QWidget *> runCards() const { return m_cards; }
    QLabel *ordersTitle() const { return m_ordersTitle; }
    ZavoSwitch *showTransferredSwitch() const { return m_showTransferred; }
    QPushButton *dateButton() const { return m_dateButton; }
    QPushButton *batchButton() const { return m_batchButton; }
    QToolButton *routeSheetButton() const { return m_routeSheetButton; }
    QToolButton *selectionButton() const { return m_selectionButton; }
    ZavoDataList<DeliveryRoundInstanceOrder> *ordersList() const { return m_orders; }
    ZavoDataListController<DeliveryRoundInstanceOrder> &ordersController() const
    {
        return *m_ordersController;
    }

    // The actions of the page's buttons.
    void showEditInstanceDialog(const DeliveryRoundInstance &instance);
    void showTransferDialog(const DeliveryRoundInstanceOrder &log);
    void showBatchTransferDialog();
    void openReport(const DeliveryRoundInstanceOrder &log);
    void printRouteSheet();
    void setSelectionMode(bool on);

signals:
    // After every run load has been applied.
    void instancesLoaded();
    // After a transfer's answer has been read (true when it went through).
    void transferFinished(bool moved);

private:
    // The selection button's tick, filled while selecting, in the theme's colour.
    void showSelectionModeIcon();
    QWidget *buildHeader();
    QWidget *buildRunsPanel();
    QWidget *buildRunsFailure();
    QWidget *buildOrdersPanel();
    QWidget *buildOrdersList();
    QWidget *allRoundsCard();
    QWidget *instanceCard(const DeliveryRoundInstance &instance);
    void styleCard(QWidget *card, bool selected);
    // The row's report (0), its sales document (1) or its transfer (2), when open to it.
    void runRowAction(const DeliveryRoundInstanceOrder &log, int action);

    void loadInstances(std::optional<qint64> reselectInstanceId = std::nullopt);
    void applyInstances(const QList<DeliveryRoundInstance> &instances,
                        const std::optional<QString> &failure,
                        std::optional<qint64> reselect);
    void showRuns(const std::optional<QString> &failure);
    void refreshOrdersHeader();
    void onShowTransferredChanged(bool value);
    void openDatePicker();
    QFuture<bool> onReorderOrders(const DeliveryRoundInstanceOrder &moved, int from, int to);
    void executeEditInstance(const DeliveryRoundInstance &instance,
                             std::optional<qint64> delivererId,
                             std::optional<qint64> vehicleId);
    QFuture<std::optional<QList<DeliveryRound>>> loadRounds();
    void executeTransfer(const DeliveryRoundInstanceOrder &log,
                         const DeliveryRound &round,
                         const QDate &date);
    void executeBatchTransfer(const QList<DeliveryRoundInstanceOrder> &logs,
                              const DeliveryRound &round,
                              const QDate &date);
    void afterTransfer(const QDate &date);

    QDateTime m_date;
    bool m_loading = true;
    int m_loadGeneration = 0;
    QList<DeliveryRoundInstance> m_instances;
    QHash<QString, QColor> m_roundColours;
    std::optional<qint64> m_selected;
    std::optional<DeliveryRoundInstanceOrderFilter> m_filter;
    bool m_showTransferredValue = false;
    bool m_selectionMode = false;
    std::unique_ptr<ZavoDataListController<DeliveryRoundInstanceOrder>> m_ordersController;
    bool m_mayDispatch = false;

    QLabel *m_dateTitle = nullptr;
    ZavoSwitch *m_showTransferred = nullptr;
    QPushButton *m_dateButton = nullptr;
    QStackedWidget *m_runsPages = nullptr;
    QLabel *m_runsMessage = nullptr;
    ReadFailurePanel *m_runsUnread = nullptr;
    QLabel *m_runsReason = nullptr;
    QWidget *m_cardsBox = nullptr;
    QVBoxLayout *m_cardsColumn = nullptr;
    QList<QWidget *> m_cards;
    QLabel *m_ordersTitle = nullptr;
    QPushButton *m_batchButton = nullptr;
    QToolButton *m_routeSheetButton = nullptr;
    QToolButton *m_selectionButton = nullptr;
    QStackedWidget *m_ordersPages = nullptr;
    QLabel *m_ordersHint = nullptr;
    QVBoxLayout *m_ordersHolder = nullptr;
    ZavoDataList<DeliveryRoundInstanceOrder> *m_orders = nullptr;
};

} // namespace zavo
