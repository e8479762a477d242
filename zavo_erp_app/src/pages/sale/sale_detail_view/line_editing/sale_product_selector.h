#pragma once

// The product pick dialog of sale line entry. It remembers the search text
// and filter chips of the last dialog, so that, when the user's preferences
// ask for it, the next dialog starts where the user left off. While the
// caller attaches a picked product the loading overlay is shown; it is hidden
// on every way out, also when the view is gone meanwhile.
#include "components/line_editing/line_loading_overlay.h"
#include "models/common/search_filter.h"
#include "models/product/product.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zavo {

class ProductListModalController;
class SaleDetailChangeNotifier;

class SaleProductSelector
{
public:
    using OnPicked = std::function<QFuture<void>(const Product &)>;

    struct Start
    {
        QString text;
        QList<SearchFilter> filters;
    };

    SaleProductSelector();
    ~SaleProductSelector();

    const QString &lastQuery() const { return m_state->lastQuery; }
    const std::optional<QList<SearchFilter>> &lastFilters() const { return m_state->lastFilters; }
    bool isOpen() const { return m_state->isOpen; }

    // The typed code without blanks; when empty, the remembered search if the
    // preference is on. Filters: the remembered ones when the preference is
    // on and a dialog left some, otherwise the user's default filters.
    Start startOf(const QString &query, bool remember, const QList<SearchFilter> &defaults) const;
    // Keeps the search of the dialog being closed, whatever the preference.
    void memorize(const QString &query, const QList<SearchFilter> &filters);

    // Shows the dialog and completes when it is closed (isOpen meanwhile).
    QFuture<void> open(QWidget *context,
                       const QString &query,
                       OnPicked onPicked,
                       const SaleDetailChangeNotifier &notifier);

    // A pick: the overlay is shown while onPicked runs and hidden however it
    // ends; `close` runs afterwards only while the view is there.
    static QFuture<void> runPick(QWidget *view,
                                 const Product &product,
                                 const OnPicked &onPicked,
                                 std::shared_ptr<LineLoadingOverlay> overlay,
                                 std::function<void()> close);

private:
    // Shared with the open dialog, which may outlive the view that owns the selector.
    struct State
    {
        std::unique_ptr<ProductListModalController> controller;
        QString lastQuery;
        std::optional<QList<SearchFilter>> lastFilters;
        bool isOpen = false;

        void memorizeList();
    };
    std::shared_ptr<State> m_state;
};

} // namespace zavo
