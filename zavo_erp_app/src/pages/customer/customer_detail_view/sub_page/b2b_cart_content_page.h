#pragma once

// What a customer's portal cart holds: a summary (account, quote, segment,
// line count, delivery date, total), its lines by position, and the lines
// added, changed or removed on the customer's behalf. Every cart the server
// returns is shown and handed to the change callback.
#include "helpers/deletion_in_flight.h"
#include "models/b2b/b2b_cart.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace zavo {

template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;

class B2bCartContentPage : public QWidget
{
    Q_OBJECT
public:
    B2bCartContentPage(B2bCart cart,
                       std::function<void(const B2bCart &)> onCartChanged,
                       QWidget *parent = nullptr);
    ~B2bCartContentPage() override;

    const B2bCart &cart() const { return m_cart; }
    ZavoDataList<B2bCartLine> *linesList() const { return m_lines; }
    // The lines by ascending position.
    static QList<B2bCartLine> sortedLines(const B2bCart &cart);

    void showLineForm(const std::optional<B2bCartLine> &line);
    void deleteLine(const B2bCartLine &line);

private:
    void rebuild();
    QWidget *buildSummary();
    QWidget *buildTile(const char *name, const QString &label, bool highlighted);
    // The line count, delivery day and total of the cart into its tiles.
    void showFigures();
    QWidget *buildLines();
    void applyCart(const B2bCart &cart);

    B2bCart m_cart;
    std::function<void(const B2bCart &)> m_onCartChanged;
    std::unique_ptr<ZavoDataListController<B2bCartLine>> m_controller;
    QVBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_content;
    ZavoDataList<B2bCartLine> *m_lines = nullptr;
    DeletionInFlight m_deletion;
};

} // namespace zavo
