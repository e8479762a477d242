#pragma once

// The handle through which the host of a lot list reads it: its ticked lots
// and its "Remplacer l'article" switch. The list attaches itself while it is
// shown; a detached controller answers no lots and false.
#include "models/stock/lot.h"

#include <QList>

namespace zavo {

class LotListView
{
public:
    virtual ~LotListView() = default;
    virtual QList<Lot> selectedLots() const = 0;
    virtual bool replaceProduct() const = 0;
    virtual void reload() = 0;
};

class LotListModalController
{
public:
    void attach(LotListView *list) { m_list = list; }
    void detach(const LotListView *list)
    {
        if (m_list == list)
            m_list = nullptr;
    }
    bool isAttached() const { return m_list != nullptr; }

    QList<Lot> getSelectedLots() const { return m_list ? m_list->selectedLots() : QList<Lot>(); }
    bool getReplaceProduct() const { return m_list && m_list->replaceProduct(); }
    void reload()
    {
        if (m_list)
            m_list->reload();
    }

private:
    LotListView *m_list = nullptr;
};

} // namespace zavo
