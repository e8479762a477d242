#pragma once

// "Tout cocher" of the batch screens: ticks every row a search answers (all
// pages), under the loading dialog, then lets the screen recount.
#include "components/data_list/zavo_data_list.h"
#include "helpers/dialog_helper.h"

#include <QFuture>
#include <QPointer>

#include <functional>
#include <optional>

namespace zavo {

template<class T, class Load>
void tickEveryRow(QWidget *screen,
                  ZavoDataListController<T> *controller,
                  Load load,
                  std::function<void()> ticked)
{
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(screen);
    QPointer<QWidget> guard(screen);
    QFuture<std::optional<ZavoList<T>>> found = load();
    found.then(screen, [guard, controller, ticket, ticked](const std::optional<ZavoList<T>> &page) {
        DialogHelper::hideLoadingDialog(ticket);
        if (!guard)
            return;
        controller->setSelectedItems(page ? page->dataList : QList<T>());
        ticked();
    });
}

} // namespace zavo
