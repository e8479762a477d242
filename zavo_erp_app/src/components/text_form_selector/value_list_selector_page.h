#pragma once

#include "components/text_form_selector/value_list_backend.h"
#include "helpers/deletion_in_flight.h"
#include "helpers/utils.h"
#include "models/value_list/value_item.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QStackedLayout;

namespace zavo {

class ReadFailurePanel;
template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;
class ZavoElevatedButton;

struct ValueListSelectorParams
{
    std::function<void(const ValueItem &, int)> onSelect; // none: rows cannot be picked
    std::function<void()> onCancel;
    QString listIdentifier;
    std::optional<qint64> parentId;
    std::optional<qint64> langIdentifier; // 0 counts as none
    bool canDelete = false;
    bool canEdit = false;
    bool canAdd = false;
    std::function<bool(const ValueItem &)> itemFilter;
    QString initialSearch;
    // The initial search is the code of the item already chosen, not one the
    // user typed: it is selected, so that what is typed starts a new search.
    bool initialSearchIsChoice = false;
    ValueListBackendPtr backend; // none: the value-list service
};

// The items of one server value list in a dialog: searched and sorted on the
// client (no request per keystroke), picked with Enter or a click, and, where
// allowed, added (F2), edited, deleted after a confirmation, and their history read.
class ValueListSelectorPage : public QWidget
{
    Q_OBJECT
public:
    explicit ValueListSelectorPage(ValueListSelectorParams params, QWidget *parent = nullptr);
    ~ValueListSelectorPage() override;

    const ValueListSelectorParams &params() const { return m_params; }
    // The loaded items (after itemFilter); none before the first answer and after a failed one.
    const std::optional<QList<ValueItem>> &items() const { return m_items; }
    ZavoDataList<ValueItem> *dataList() const { return m_list; }
    ZavoDataListController<ValueItem> &controller() const { return *m_controller; }
    std::shared_ptr<SortMap> sortMap() const { return m_sortBy; }
    ZavoElevatedButton *addButton() const { return m_addButton; }

    QFuture<void> reloadValueList();
    void onAddPressed();
    void onEditPressed(const ValueItem &item);
    void onDeletePressed(const ValueItem &item);
    void showValueListAudit();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void limitToTheProfile();
    void ensureList();
    void focusSearchAtOpening();
    void rebuildColumns();
    void onSort();
    void onF2();
    ValueListBackendPtr backend() const;
    void openEditor(const std::optional<ValueItem> &item);

    ValueListSelectorParams m_params;
    std::optional<QList<ValueItem>> m_items;
    std::shared_ptr<SortMap> m_sortBy;
    std::unique_ptr<ZavoDataListController<ValueItem>> m_controller;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loader = nullptr;
    ReadFailurePanel *m_unread = nullptr;
    ZavoDataList<ValueItem> *m_list = nullptr;
    ZavoElevatedButton *m_addButton = nullptr;
    QWidget *m_historyButton = nullptr;
    bool m_focusedOnce = false;
    DeletionInFlight m_deletion;
};

} // namespace zavo
