#pragma once

// The accounting area's board: tiles leading to the two sides of the VAT-line
// breakdowns, the breakdown export, the EU goods-trade declarations and the
// re-posting of a period's purchase or sale invoices.
#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QWidget>

#include <functional>

namespace zavo {

class OverviewTileWidget;

class AccountingDashboardPage : public QWidget
{
    Q_OBJECT
public:
    // `quadraEnabled` tells, when the export opens, whether that format is offered.
    explicit AccountingDashboardPage(std::function<bool()> quadraEnabled = {},
                                     QWidget *parent = nullptr);

    const QList<OverviewTileWidget *> &tiles() const { return m_tiles; }

    void showExportDialog();
    // "arrival" re-posts purchase invoices, anything else sale invoices.
    void showReventilateDialog(const QString &side);
    QFuture<void> reventilateByPeriod(const QString &side, const QDateTime &start, const QDateTime &end);

private:
    void push(const QString &location, const QString &extra = {});

    std::function<bool()> m_quadraEnabled;
    QList<OverviewTileWidget *> m_tiles;
};

} // namespace zavo
