#pragma once

// The excise declarations, newest month first, 13 a page ("/drm/list"): a
// row opens its month's declaration, a draft's bin deletes it, "Ajouter"
// proposes the next month to declare. Drafts are light orange, validated
// declarations light green with their validator's chip.
#include "components/data_list/zavo_data_list.h"
#include "models/drm/drm_entity.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;

namespace zavo {

// Handed by the route; holds nothing.
class DRMListModalController
{};

class DRMListModal : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 13;
    static constexpr int kActionColumn = 4;
    static constexpr QRgb kDraftColour = 0xFFFFEDD5;
    static constexpr QRgb kValidatedColour = 0xFFDCFCE7;
    static constexpr QRgb kRowInk = 0xFF1F2937; // text on those light rows

    explicit DRMListModal(std::function<void()> escapeAction = {},
                          DRMListModalController *controller = nullptr,
                          QWidget *parent = nullptr);
    ~DRMListModal() override;

    ZavoDataList<DRMEntity> *list() const { return m_list; }
    ZavoDataListController<DRMEntity> &controller() const { return *m_controller; }
    QAbstractButton *addButton() const { return m_add; }

    static ZavoDataRow rowOf(const DRMEntity &declaration);

    void openDeclaration(int year, int month);
    void deleteDeclaration(const DRMEntity &declaration);
    void addDeclaration();

private:
    ZavoDataListConfig<DRMEntity> config();
    QFuture<std::optional<ZavoList<DRMEntity>>> load(const ZavoFilterMap &filters);
    bool cellTapped(int item, int column);

    std::function<void()> m_escapeAction;
    std::unique_ptr<ZavoDataListController<DRMEntity>> m_controller;
    ZavoDataList<DRMEntity> *m_list = nullptr;
    QAbstractButton *m_add = nullptr;
};

} // namespace zavo
