#pragma once

#include "models/common/search_filter.h"

#include <QList>
#include <QPointer>
#include <QString>

namespace zavo {

// What a list page tells its controller of its position.
class ListPosition
{
public:
    virtual ~ListPosition() = default;
    virtual int currentPage() const = 0;
    virtual QString searchQuery() const = 0;
    virtual QList<SearchFilter> filters() const = 0;
    virtual void reload() = 0;
};

// The controller the route table gives a main list page: made once by the
// page's wrapper, attached to by the list when it starts, read by the route
// table when a row is opened. Without a list attached it answers page 1, an
// empty search and no filters, and reload() does nothing.
class ListModalController
{
public:
    virtual ~ListModalController() = default;

    void attach(ListPosition *list) { m_list = list; }
    void detach(const ListPosition *list)
    {
        if (m_list == list)
            m_list = nullptr;
    }
    bool isAttached() const { return m_list != nullptr; }

    int getCurrentPage() const { return m_list ? m_list->currentPage() : 1; }
    QString getSearchQuery() const { return m_list ? m_list->searchQuery() : QString(); }
    QList<SearchFilter> getFilters() const
    {
        return m_list ? m_list->filters() : QList<SearchFilter>();
    }
    void reload()
    {
        if (m_list)
            m_list->reload();
    }

private:
    ListPosition *m_list = nullptr;
};

} // namespace zavo
