#pragma once
// The read-only dossier of one sale line as the server holds it: its
// identification, stock and lot, quantities, prices and amounts, taxes,
// deposits and preparation texts, under a header repeating the product and
// four key figures. Figures come from the line's active layer (quoted,
// ordered or its own values) unless they are the line's own by nature.
#include "models/sale/sale_detail.h"

#include <QFuture>
#include <QWidget>

#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace zavo {

class SaleLineDetailInfoPage : public QWidget
{
    Q_OBJECT
public:
    explicit SaleLineDetailInfoPage(qint64 lineId, QWidget *parent = nullptr);

    // The dialog without header and without inner margin.
    static QFuture<void> show(QWidget *context, qint64 lineId);

    bool isLoaded() const { return m_line.has_value(); }
    const std::optional<SaleDetail> &line() const { return m_line; }

    // The texts of the header's figure strip: boxes, pieces, net unit price, amount.
    struct Figures
    {
        QString box, unit, netPrice, amount;
        bool operator==(const Figures &) const = default;
    };
    static Figures figures(const SaleDetail &line);
    static int priceDecimals(const SaleDetail &line);
    static QString sellUnitName(const SaleDetail &line);

signals:
    void loaded();

private:
    void load();
    void showLine();
    void showBody();
    QWidget *buildHeader();
    QWidget *buildBody();

    qint64 m_lineId;
    std::optional<SaleDetail> m_line;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_header = nullptr;
    QStackedLayout *m_body = nullptr;
};

} // namespace zavo
