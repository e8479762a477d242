#pragma once

// The folder's monthly goods-trade declarations, 13 a page, newest first: a
// row opens its declaration, Add creates the declaration of a month and flow
// and opens it, a draft can be deleted. The list reloads whenever a
// declaration page or the creation dialog closes.
#include "components/data_list/zavo_data_list.h"
#include "models/intrastat/intrastat_entity.h"

#include <functional>
#include <memory>

namespace zavo {

class ZavoElevatedButton;

class IntrastatListModal : public QWidget
{
    Q_OBJECT
public:
    explicit IntrastatListModal(std::function<void()> escapeAction, QWidget *parent = nullptr);
    ~IntrastatListModal() override;

    ZavoDataList<IntrastatEntity> *list() const { return m_list; }
    ZavoDataListController<IntrastatEntity> *controller() const { return m_controller.get(); }
    ZavoElevatedButton *addButton() const { return m_add; }

    void onIntrastatPressed(const IntrastatEntity &declaration);
    void onDeletePressed(const IntrastatEntity &declaration);
    void onAddPressed();

    // The texts of the warnings chip's tooltip, one line per kind of warning.
    static QString warningsTooltip(const IntrastatEntity &declaration);

private:
    QList<ZavoDataColumn> columns() const;
    ZavoDataRow rowOf(const IntrastatEntity &declaration, bool selected) const;
    QFuture<std::optional<ZavoList<IntrastatEntity>>> loadIntrastats(const ZavoFilterMap &filters);
    QFuture<std::any> openIntrastat(int year, int month, const QString &flow);
    void installDeleteButtons();

    std::unique_ptr<ZavoDataListController<IntrastatEntity>> m_controller;
    ZavoDataList<IntrastatEntity> *m_list = nullptr;
    ZavoElevatedButton *m_add = nullptr;
};

} // namespace zavo
