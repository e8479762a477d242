#pragma once

#include "models/common/search_filter.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace zavo {

// The position of a main list (page, search text, chips), saved when a record
// is opened from it and given back when the list page is built again.
struct ListState
{
    int page = 1;
    QString query;
    QList<SearchFilter> filters;

    bool operator==(const ListState &) const = default;
};

// "ListState(page: 3, query: "abc", filters: 2)", for logs.
QString toString(const ListState &state);

// The saved positions of the main lists, in memory for the process, by list key
// ("sale_list", "arrival_list", "product_list", "supplier_list", "customer_list").
class ZavoDataListStateProvider : public QObject
{
    Q_OBJECT
public:
    // Listens to the session and folder changes of the process-wide config.
    explicit ZavoDataListStateProvider(QObject *parent = nullptr);

    std::optional<ListState> getState(const QString &key) const;
    void saveState(const QString &key, const ListState &state);
    void clearState(const QString &key);
    bool isEmpty() const { return m_states.isEmpty(); }

public slots:
    // Forgets every position: at sign-out and when the folder changes, so the
    // next user never starts from the previous user's searches.
    void clear();

signals:
    void changed();

private:
    QHash<QString, ListState> m_states;
};

} // namespace zavo
