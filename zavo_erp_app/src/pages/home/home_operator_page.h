#pragma once

// The home dashboard of operators: six entry shortcuts, the order counters by
// state, the month's activity and the latest orders entered, each of which
// opens its order. The figures are read when the page opens and again after
// each shortcut or order that may have changed them.
#include "models/common/search_filter.h"
#include "models/dashboard/dashboard_operator_home.h"
#include "models/sale/sale_header.h"
#include "models/user/user.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <any>
#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace zavo {

class ZavoAnimatedDigit;
class ZavoHomeButton;
class ZavoOverviewTile;

class HomeOperatorPage : public QWidget
{
    Q_OBJECT
public:
    // What the page reads and starts; empty members take the real services,
    // helpers and session.
    struct Services
    {
        std::function<QFuture<ZavoResponseDTO<DashboardOperatorHome>>()> load;
        std::function<QFuture<ZavoResponseDTO<SaleHeader>>(qint64 id)> getSale;
        std::function<UserPreferences()> preferences;
        // The three creation shortcuts; each completes once its dialog is closed.
        std::function<QFuture<void>(QWidget *context)> newOrder;
        std::function<QFuture<void>(QWidget *context)> newCustomer;
        std::function<QFuture<void>(QWidget *context)> newArrival;
    };
    explicit HomeOperatorPage(Services services = {}, QWidget *parent = nullptr);

    enum Shortcut { NewOrder, NewCustomer, NewArrival, Traceability, DeliveryNote, OrderList };

    // The user's default sales-list filters with the first status filter (a
    // new one when there is none) set to confirmed. The list given is not touched.
    static QList<SearchFilter> deliveryNoteFilters(QList<SearchFilter> baseFilters);
    // "3 Article(s)" / "3 Product(s)".
    static QString linesText(int linesCount);

    const std::optional<DashboardOperatorHome> &figures() const { return m_figures; }
    const QList<ZavoHomeButton *> &shortcuts() const { return m_shortcuts; }
    const QList<ZavoOverviewTile *> &tiles() const { return m_tiles; }
    const QList<ZavoAnimatedDigit *> &activityDigits() const { return m_activityDigits; }
    // One row per latest order, in the order received.
    const QList<QWidget *> &orderRows() const { return m_orderRows; }
    int loadCount() const { return m_loads; }
    // How many readings were answered, applied or not.
    int answeredCount() const { return m_answered; }
    // Columns of the shortcut grid for a page width: 6, 2 or 1.
    static int shortcutColumns(int width);

    void runShortcut(Shortcut shortcut);
    void openOrder(const DashboardOrder &order);

signals:
    // A reading of the figures was answered (applied or not).
    void loadFinished();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();
    void showFigures();
    void showFiguresUnread();
    void rebuildOrders();
    void relayout();
    void retranslate();
    // The colours of the moment's theme.
    void restyle();
    void reloadAfter(QFuture<void> done);
    void reloadAfterPush(const QString &location, std::any extra);

    Services m_services;
    std::optional<DashboardOperatorHome> m_figures;
    int m_loads = 0;
    int m_answered = 0;
    int m_columns = 0;
    bool m_wide = false;
    bool m_laidOut = false;

    QLabel *m_shortcutTitle = nullptr;
    QGridLayout *m_shortcutGrid = nullptr;
    QList<ZavoHomeButton *> m_shortcuts;
    QGridLayout *m_tileGrid = nullptr;
    QList<ZavoOverviewTile *> m_tiles;
    QGridLayout *m_cardGrid = nullptr;
    QWidget *m_activityCard = nullptr;
    QWidget *m_ordersCard = nullptr;
    QLabel *m_activityTitle = nullptr;
    QList<QLabel *> m_activityLabels;
    QList<ZavoAnimatedDigit *> m_activityDigits;
    QLabel *m_ordersTitle = nullptr;
    QLabel *m_ordersUnread = nullptr;
    QVBoxLayout *m_orderList = nullptr;
    QList<QWidget *> m_orderRows;
};

} // namespace zavo
