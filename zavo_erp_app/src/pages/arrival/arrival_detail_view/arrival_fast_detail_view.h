#pragma once

// The arrival editor in fast entry mode, alone in place of its four tabs:
// the header panel, the action line, and the "Fast Input" panel with one
// entry row above the paged list of the document's lines.
//
// Lines are keyed from the keyboard in the entry row: code, designation,
// quantity (in the line's buy unit), unit price, discount, submit; then the
// code again. Arrow keys or a click bring a listed line back into the row to
// be changed. The row's saves run one after another (the document
// editors' save queue); a failed save keeps the row as it was
// typed and shows the server's error. A selection mode confirms or deletes
// several lines in one batch.
#include "components/data_list/zavo_data_list.h"
#include "models/arrival/arrival_detail.h"
#include "models/stock/warehouse.h"
#include "pages/arrival/arrival_detail_view/arrival_lines_tab.h"
#include "pages/arrival/arrival_detail_view/fast_view/arrival_fast_entry.h"

#include <QFuture>
#include <QList>
#include <QMap>

#include <functional>
#include <optional>

namespace zavo {

class ArrivalFastEntryRow;
class ArrivalFastHeaderPanel;
class FastGridSaveQueue;
class ZavoElevatedButton;
struct ArrivalFastRowFacts;
struct Product;

class ArrivalFastDetailView : public ArrivalLinesTab
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 10;

    ArrivalFastDetailView(ArrivalDetailChangeNotifier &provider,
                          ArrivalDocumentCallbacks callbacks,
                          QWidget *parent = nullptr);
    ~ArrivalFastDetailView() override;

    void focusEntry() override;
    QFuture<void> reloadLines() override;
    bool hasPendingEdit() const override;
    QFuture<bool> commitPendingEdit() override;

    const ArrivalFastEntry &entry() const { return m_entry; }
    ArrivalFastHeaderPanel *headerPanel() const { return m_header; }
    ArrivalFastEntryRow *entryRow() const { return m_row; }
    ZavoDataList<ArrivalDetail> *list() const { return m_list; }
    ZavoDataListController<ArrivalDetail> &listController() { return m_controller; }
    ZavoElevatedButton *actionButton(const QString &name) const { return m_actions.value(name); }
    bool isSelectionMode() const { return m_selectionMode; }
    bool isInvoiced() const;
    // A save of the row is waiting for its answer.
    bool isSaving() const;
    std::optional<int> selectedIndex() const { return m_selectedIndex; }

    // The row's operations, also reached by keys and buttons.
    QFuture<bool> onCodeSelection(const QString &code);
    // Adds the row's new line or changes its listed one; nothing without a
    // line or while a save runs.
    QFuture<void> submitRow();
    void resetCurrentOrderDetailSelection();
    bool keyboardSelectOrderDetail(int index);
    void toggleSelectionMode();
    bool tickTakenLine();
    QFuture<void> confirmMultiLine();
    QFuture<void> deleteMultiLines();

    // Replaces the product selection dialog (tests): answers the picked product.
    using ProductPicker = std::function<QFuture<std::optional<Product>>(QWidget *, QString)>;
    void setProductPicker(ProductPicker picker) { m_productPicker = std::move(picker); }

signals:
    // The user chose to leave the document from the empty row.
    void quitRequested();
    // A save of the row went through (true) or was refused (false).
    void rowSaved(bool saved);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ZavoDataListConfig<ArrivalDetail> listConfig();
    QWidget *buildActionLine();
    QWidget *buildSeizurePart();
    QFuture<std::optional<ZavoList<ArrivalDetail>>> loadArrivalDetails(const ZavoFilterMap &filters);
    void loadWarehouses();
    void rebuild();
    void refreshActionLine();
    ArrivalFastRowFacts facts() const;
    void focusView();
    void focusCode();
    void afterFrame(std::function<void()> action);

    void onProductSelection(const QString &query);
    void onFieldSubmitted(const QString &key, const QString &text);
    void askReset();
    void askQuit();
    void commitFocusedField();
    QFuture<bool> addCurrentOrderDetail();
    QFuture<bool> updateCurrentOrderDetail();
    void endSelectionMode();

    ArrivalDetailChangeNotifier *m_provider;
    ArrivalDocumentCallbacks m_callbacks;
    ArrivalFastEntry m_entry;
    ZavoDataListController<ArrivalDetail> m_controller;
    ZavoFilterMap m_filters;
    QList<Warehouse> m_warehouses;
    ProductPicker m_productPicker;
    FastGridSaveQueue *m_saves;

    ArrivalFastHeaderPanel *m_header = nullptr;
    QWidget *m_actionLine = nullptr;
    QMap<QString, ZavoElevatedButton *> m_actions;
    ArrivalFastEntryRow *m_row = nullptr;
    ZavoDataList<ArrivalDetail> *m_list = nullptr;

    bool m_selectionMode = false;
    bool m_pickerOpen = false;
    bool m_hasInitialFocus = false;
    std::optional<int> m_selectedIndex;
};

} // namespace zavo
