#pragma once
// The read-only side panels of the supply-input editor: the line's follow-up
// history and the customer's earlier sales of the product. Neither takes the
// focus; a row under the pointer is highlighted, a history row shows its
// label and the user's name in a tooltip after 400 ms.
#include "models/provisioning/provisioning.h"
#include "models/sale/sale_synthesis.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_input_numbers.h"

#include <QDate>
#include <QList>
#include <QRgb>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QStackedLayout;
class QTimer;
class QVBoxLayout;

namespace zavo {

struct SupplyInputPalette;

namespace supply_panels {

QString historyLabel(const ProvisioningLineHistory &entry, const QList<SupplyStatus> &statuses);
QRgb historyDotColour(const std::optional<SupplyHistoryEventEnum> &kind, const SupplyInputPalette &palette);
QString historyTooltip(const ProvisioningLineHistory &entry, const QList<SupplyStatus> &statuses);
QString historyDate(const ProvisioningLineHistory &entry);
// The local day of a document's date: a moment stamped in UTC just after
// midnight is the day it began on the user's clock.
QDate documentDay(const ZavoDateTime &date);
// Date, order, box, pieces, weight, unit, unit sale price, total.
QStringList salesRowTexts(const SaleHistory &sale, const SupplyInputFormatters &formatters);

} // namespace supply_panels

// The frame both panels share: a title with its count badge over a card
// that shows a progress ring, an empty text, the rows, or, when they could
// not be read, the text that says so in place of the empty one, with
// "Réessayer" where the owner reads them again.
class SupplyInputPanelBase : public QWidget
{
    Q_OBJECT
public:
    QString badgeText() const;
    bool badgeShown() const;
    bool emptyShown() const;
    // The card says the rows could not be read.
    bool unreadShown() const;
    // Offered under that text, when given, to read the rows again.
    void setRetry(std::function<void()> retry);
    QAbstractButton *retryButton() const;
    int rowCount() const;
    QWidget *row(int index) const;
    std::optional<int> hoveredRow() const { return m_hovered; }

protected:
    SupplyInputPanelBase(const QString &objectName,
                         const QString &title,
                         const QString &emptyText,
                         const QString &unreadText,
                         bool salesBadge,
                         QWidget *parent);
    void setRows(const QList<QWidget *> &rows, bool loading, bool unread);
    // A row frame that follows the hover; `tooltip` shown after 400 ms.
    QWidget *makeRow(int index, const QString &tooltip);
    // A band above the rows, painted by `paint` in the panel's colours now
    // and again after each change of theme, as the rest of the panel.
    void setHeader(QWidget *header, std::function<void(const SupplyInputPalette &)> paint);
    void applyColours();

private:
    QLabel *m_title;
    QLabel *m_badge;
    QLabel *m_empty;
    QAbstractButton *m_retry = nullptr;
    std::function<void()> m_onRetry;
    QString m_emptyText;
    QString m_unreadText;
    QWidget *m_card;
    QStackedLayout *m_stack;
    std::function<void(const SupplyInputPalette &)> m_paintHeader;
    QVBoxLayout *m_rows;
    QTimer *m_tooltipTimer;
    QString m_pendingTooltip;
    QWidget *m_tooltipRow = nullptr;
    std::optional<int> m_hovered;
    bool m_salesBadge;
};

class SupplyInputHistoryPanel : public SupplyInputPanelBase
{
    Q_OBJECT
public:
    explicit SupplyInputHistoryPanel(QWidget *parent = nullptr);
    void display(const QList<ProvisioningLineHistory> &history,
                 const QList<SupplyStatus> &statuses,
                 bool loading,
                 bool unread = false);
};

class SupplyInputSalesPanel : public SupplyInputPanelBase
{
    Q_OBJECT
public:
    explicit SupplyInputSalesPanel(QWidget *parent = nullptr);
    void display(const QList<SaleHistory> &sales,
                 bool loading,
                 const SupplyInputFormatters &formatters,
                 bool unread = false);
};

} // namespace zavo
