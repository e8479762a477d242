#pragma once
// The "Products" tab of the sale editor in the fast entry mode: a keyboard
// grid in which every line of the page is an input row and one blank row
// after them (on every page) takes a new line. The user types a product code
// in the blank row, moves through the cells with Enter, and the row is saved
// when Enter is pressed past its last cell; Up and Down save the row being
// left and go on in the same column of the next row; Tab runs through the
// cells without saving. F3 opens the full line form in a dialog.
//
// Each row has its own line editor, so several rows may hold pending edits
// (drawn pale yellow); a row being edited survives a reload as long as its
// line lands in the same row. The saves of one row run one after another: a
// second commit waits for the first reply and then updates the line it made.
#include "helpers/type_ahead.h"
#include "pages/document_editor/fast_grid/fast_grid_column_editor.h"
#include "pages/document_editor/fast_grid/fast_grid_list.h"
#include "models/sale/sale_detail.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_fields.h"
#include "pages/sale/sale_detail_view/sale_document_callbacks.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace zavo {

class FastGridCellEditing;
class LineField;
struct LineValidationError;
struct Product;
class SaleActionBar;
class SaleDetailChangeNotifier;
class SaleLineEditor;
class SaleMultiLineActions;
class SaleProductSelector;
template<class T, class Fields, class Editor>
class FastGridCore;

class SaleFastGridView : public QWidget
{
    Q_OBJECT
public:
    // Lines per page; the grid has one row more, the blank row.
    static constexpr int kPageSize = 10;

    SaleFastGridView(SaleDetailChangeNotifier &provider,
                     SaleDocumentCallbacks callbacks,
                     QWidget *parent = nullptr);
    ~SaleFastGridView() override;

    // What the page calls.
    QFuture<void> reloadLines();
    // After the frame: the first input of the blank row.
    void focusEntry();
    bool hasPendingEdit() const;

    // Rows and state (the page, the action bar and tests read them).
    int boundRowCount() const;
    int blankRowIndex() const;
    SaleLineEditor *rowEditor(int row) const;
    SaleLineFields *rowFields(int row) const;
    std::optional<int> focusedRowIndex() const;
    // The inputs of the row that can take the focus now, in column order.
    QList<LineField *> orderedCells(int row) const;
    bool isBusy() const { return m_busy; }
    bool confirmationMode() const { return m_confirmationMode; }
    bool selectionMode() const { return m_selectionMode; }
    bool isReadOnly() const { return m_readOnly; }
    ZavoDataList<SaleDetail> *list() const { return m_list; }
    ZavoDataListController<SaleDetail> &listController() { return m_controller; }
    SaleActionBar *actionBar() const { return m_actionBar; }
    FastGridCellEditing *cellEditing() const;

    // The grid's operations (keys, row callbacks and the action bar).
    QFuture<void> stepCell(int delta);
    QFuture<bool> stepFocus(int delta);
    QFuture<void> saveRow(int row);
    QFuture<bool> commitRow(int row, std::function<LineField *()> target);
    QFuture<bool> resolveCode(int row, const QString &code);
    QFuture<void> selectProduct(int row, std::optional<QString> query);
    void revertRow(int row);
    QFuture<void> openLinePanel(const SaleDetail &line);
    QFuture<void> goToPage(bool next);
    QFuture<void> toggleConfirmationMode();
    QFuture<void> toggleSelectionMode();

    // The unsaved line of the blank row.
    static SaleDetail blankRow(qint64 headerId);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    using Core = FastGridCore<SaleDetail, SaleLineFields, SaleLineEditor>;

    ZavoDataListConfig<SaleDetail> listConfig();
    QList<ZavoTableColumnConfig<SaleDetail>> gridColumns();
    QFuture<std::optional<ZavoList<SaleDetail>>> loadRows(const ZavoFilterMap &filters);
    ZavoDataRow buildRow(const SelectionItem<SaleDetail> &item, int index);
    void bindSlots(const QList<SaleDetail> &rows);
    void onEditorChanged();
    void onProviderChanged();
    void rebuild();
    void refreshActionBar();
    void afterFrame(std::function<void()> action);
    void focusBlankRow();

    bool handleKey(QKeyEvent *event);
    QFuture<bool> commitNow(SaleLineEditor *editor, std::function<LineField *()> target);
    QFuture<bool> finishSave(std::function<LineField *()> target, bool created);
    QFuture<void> reportValidation(int row, const LineValidationError &error);
    LineField *focusField(int row, const QString &fieldName) const;
    QFuture<bool> attachProduct(int row, const Product &product);
    void setBusy(bool busy);
    QFuture<bool> confirmResetIfPending();

    SaleDetailChangeNotifier *m_provider;
    SaleDocumentCallbacks m_callbacks;
    std::unique_ptr<Core> m_core;
    std::unique_ptr<SaleProductSelector> m_productSelector;
    std::unique_ptr<SaleMultiLineActions> m_multiLine;
    ZavoDataListController<SaleDetail> m_controller;
    ZavoFilterMap m_filters;
    QList<ZavoTableColumnConfig<SaleDetail>> m_columns;
    FastGridColumnEditors<SaleDetail> m_editors;

    SaleActionBar *m_actionBar = nullptr;
    FastGridList<SaleDetail> *m_list = nullptr;

    bool m_tareEnabled = false;
    bool m_confirmationMode = false;
    bool m_selectionMode = false;
    bool m_readOnly = false;
    bool m_busy = false;
    bool m_refreshQueued = false;
    quint64 m_loadingTicket = 0;
    TypeAhead::Hold m_focusHold;
};

} // namespace zavo
