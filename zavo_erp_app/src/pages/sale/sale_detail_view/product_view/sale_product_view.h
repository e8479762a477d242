#pragma once
// The "Products" tab of the sale editor in the normal entry mode: the action
// bar, the paged list of the document's lines and the line panel of the
// current line, driven from the keyboard.
//
// One line at a time is open in the panel. With no line open the panel takes
// a product code (new-line entry); a selected saved line is shown read-only
// until Enter or a double click starts its modification. F10 saves the open
// line: a new one takes the list to its last page and the code again, a saved
// one moves on to the next row of the page. A refused save keeps what was
// entered on screen; the document is re-read only after a save that took.
#include "components/data_list/zavo_data_list.h"
#include "models/sale/sale_detail.h"
#include "models/stock/warehouse.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_fields.h"
#include "pages/sale/sale_detail_view/sale_document_callbacks.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

namespace zavo {

class LineField;
struct LineSaveResult;
struct Product;
class SaleActionBar;
class SaleDetailChangeNotifier;
class SaleLineEditor;
class SaleLinePanel;
class SaleMultiLineActions;

class SaleProductView : public QWidget
{
    Q_OBJECT
public:
    // Lines shown per page of the list.
    static constexpr int kPageSize = 6;

    SaleProductView(SaleDetailChangeNotifier &provider,
                    SaleDocumentCallbacks callbacks,
                    QWidget *parent = nullptr);
    ~SaleProductView() override;

    // Called by the page when the tab is shown: focus goes to the view; the
    // first time the first row is selected (the code when there is none).
    void focusEntry();
    // Re-reads the current page of the lines (after a header save or an action).
    QFuture<void> reloadLines();

    // The line open in the panel, if any.
    std::optional<SaleDetail> currentOrderDetail() const;

    // What the panel and the action bar are given, and the view's state.
    SaleLineEditor *editor() const { return m_editor.get(); }
    SaleLineFields &fields() { return m_fields; }
    SaleLinePanel *panel() const { return m_panel; }
    SaleActionBar *actionBar() const { return m_actionBar; }
    ZavoDataList<SaleDetail> *list() const { return m_list; }
    ZavoDataListController<SaleDetail> &listController() { return m_controller; }
    SaleMultiLineActions *multiLineActions() const { return m_multiLine.get(); }
    const QList<Warehouse> &warehouses() const { return m_warehouses; }
    bool isModifying() const { return m_modifying; }
    bool isSaving() const { return m_saving; }
    bool confirmationMode() const { return m_confirmationMode; }
    bool selectionMode() const { return m_selectionMode; }
    bool isInvoiced() const { return m_invoiced; }
    std::optional<int> currentRowIndex() const { return m_currentRowIndex; }

    // The panel's actions (also reached by keys and the action bar).
    // A typed code: true when taken; false asks the panel to open the
    // product selector with the code as query.
    QFuture<bool> onCodeSelection(const QString &code);
    QFuture<void> saveCurrentLine();
    QFuture<void> resetCurrentLine();
    QFuture<void> deleteCurrentLine();
    void addProductPressed();
    void toggleConfirmationMode();
    void toggleSelectionMode();
    // Shows the row of the current page in the panel, not in modification.
    bool keyboardSelect(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ZavoDataListConfig<SaleDetail> listConfig();
    QFuture<std::optional<ZavoList<SaleDetail>>> loadLines(const ZavoFilterMap &filters);
    void loadWarehouses();
    void onProviderChanged();
    void rebuild();
    void refreshPanel();
    void refreshActionBar();
    void attachFieldListeners();

    bool handleKey(QKeyEvent *event);
    void afterFrame(std::function<void()> action);
    void focusField(LineField &field);
    void focusView();

    bool isNewOrderDetail() const;
    bool canAddOrModify() const;
    bool canEnterModification();
    void resetCurrentOrderDetailSelection();
    void enterModification();
    void onRowTap(int index);
    void onRowDoubleTap(int index);
    bool reorderOffered() const;
    QFuture<bool> onReorder(const SaleDetail &line, int from, int to);
    void stepPage(bool forward);

    // Line saving.
    void startCommentLine(const QString &code);
    QFuture<bool> attachLookedUpProduct(const Product &product);
    bool formAccepts();
    QFuture<bool> blockIfInvalid();
    QFuture<void> addCurrentOrderDetail();
    QFuture<void> updateCurrentOrderDetail();
    QFuture<void> saveThenUpdate();
    QFuture<void> afterUpdate();
    void finishSaving(bool endModification);
    void showSaveFailure(const LineSaveResult &result);
    std::unique_ptr<SaleLineEditor> newEditor();
    void replaceEditor(std::unique_ptr<SaleLineEditor> editor);

    SaleDetailChangeNotifier *m_provider;
    SaleDocumentCallbacks m_callbacks;
    SaleLineFields m_fields;
    std::unique_ptr<SaleLineEditor> m_editor;
    ZavoDataListController<SaleDetail> m_controller;
    ZavoFilterMap m_filters;
    QList<Warehouse> m_warehouses;

    SaleActionBar *m_actionBar = nullptr;
    ZavoDataList<SaleDetail> *m_list = nullptr;
    SaleLinePanel *m_panel = nullptr;

    bool m_tareEnabled = false;
    bool m_saving = false;
    bool m_initialFocusDone = false;
    bool m_modifying = false;
    bool m_confirmationMode = false;
    bool m_selectionMode = false;
    bool m_comment = false;
    bool m_invoiced = false;
    std::optional<int> m_currentRowIndex;
    quint64 m_loadingTicket = 0;
    std::unique_ptr<SaleMultiLineActions> m_multiLine;
};

} // namespace zavo
