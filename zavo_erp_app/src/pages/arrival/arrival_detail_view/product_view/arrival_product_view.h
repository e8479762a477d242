#pragma once

// The products tab of the arrival editor in standard entry mode: the action
// line, the paged list of the document's lines and the form of the current
// line, driven from the keyboard.
//
// One line at a time is in the form. With none the form takes a product code
// (or a "*" comment); a listed line is shown read-only until Enter or a double
// click opens it for entry. F10 saves it: a new line takes the list to its
// last page and the code again, a listed one moves on to the next row. A
// failed save keeps what was entered on screen, open for entry.
#include "components/data_list/zavo_data_list.h"
#include "models/arrival/arrival_detail.h"
#include "models/arrival/arrival_header.h"
#include "models/stock/warehouse.h"
#include "pages/arrival/arrival_detail_view/arrival_lines_tab.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_line_entry.h"

#include <QFuture>
#include <QList>

#include <functional>
#include <optional>

namespace zavo {

class ArrivalLineForm;
class ZavoElevatedButton;
struct ArrivalLineFormFacts;
struct Product;

class ArrivalProductView : public ArrivalLinesTab
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 6;

    ArrivalProductView(ArrivalDetailChangeNotifier &provider,
                       ArrivalDocumentCallbacks callbacks,
                       QWidget *parent = nullptr);
    ~ArrivalProductView() override;

    void focusEntry() override;
    QFuture<void> reloadLines() override;
    bool hasPendingEdit() const override;
    QFuture<bool> commitPendingEdit() override;

    // State the form, the action line and the tests read.
    const ArrivalLineEntry &entry() const { return m_entry; }
    ArrivalLineForm *form() const { return m_form; }
    ZavoDataList<ArrivalDetail> *list() const { return m_list; }
    ZavoDataListController<ArrivalDetail> &listController() { return m_controller; }
    const QList<Warehouse> &warehouses() const { return m_warehouses; }
    bool isEditing() const { return m_editing; }
    bool isBusy() const { return m_busy; }
    // From F10 until the save, its reloads and its follow-ups are over.
    bool isSaving() const { return m_saving; }
    bool isSelectionMode() const { return m_selectionMode; }
    bool isConfirmationMode() const { return m_confirmationMode; }
    bool isReadOnly() const;
    std::optional<int> selectedIndex() const { return m_selectedIndex; }
    ZavoElevatedButton *actionButton(const QString &name) const;

    // The form's and the action line's operations (also reached by keys).
    QFuture<bool> onCodeSelection(const QString &code);
    QFuture<void> saveCurrentLine();
    QFuture<void> deleteCurrentLine();
    void resetCurrentOrderDetailSelection();
    bool keyboardSelectOrderDetail(int index);
    void toggleSelectionMode();
    void toggleConfirmationMode();
    void addProductPressed();
    QFuture<void> confirmSelectedLines();
    QFuture<void> deleteSelectedLines();

    // Replaces the lot label dialog (tests): lot id and label count.
    using LabelDialog = std::function<QFuture<void>(QWidget *, qint64, double)>;
    void setLabelDialog(LabelDialog dialog) { m_labelDialog = std::move(dialog); }
    // Replaces the product selection dialog (tests): answers the picked product.
    using ProductPicker = std::function<QFuture<std::optional<Product>>(QWidget *, QString)>;
    void setProductPicker(ProductPicker picker) { m_productPicker = std::move(picker); }

    static QString printButtonLabel(const std::optional<ArrivalHeader> &header);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ZavoDataListConfig<ArrivalDetail> listConfig();
    QWidget *buildActionLine();
    QFuture<std::optional<ZavoList<ArrivalDetail>>> loadLines(const ZavoFilterMap &filters);
    void loadWarehouses();
    void onProviderChanged();
    void rebuild();
    void refreshActionLine();
    ArrivalLineFormFacts facts() const;
    void afterFrame(std::function<void()> action);
    void focusView();
    void focusCode();

    bool handleKey(QKeyEvent *event);
    void onRowTap(int index);
    void onRowDoubleTap(int index);
    void openForEntry();
    bool reorderOffered() const;
    QFuture<bool> onReorder(const ArrivalDetail &line, int to);
    void stepPage(bool forward);
    void openProductSelection(const QString &query);
    qint64 defaultWarehouseId() const;
    void commitFocusedField();
    void askReset();

    QFuture<bool> checkTraceability(const QString &status);
    // A product line of nothing is told, its quantity given the focus: true when refused.
    bool refuseLineOfNothing();
    QFuture<void> addCurrentOrderDetail();
    QFuture<void> updateCurrentOrderDetail();
    QFuture<void> afterSaved(const ArrivalDetail &saved);
    // The offers to write the price and the reference back to the product.
    QFuture<void> offerProductRecordUpdates();
    void beginBusy();
    void endBusy();
    // A save refused: the line stays in the form, open for correction.
    QFuture<void> keepLineInForm();
    // The document read again by its page, when the page reads it.
    QFuture<void> reloadDocument();

    ArrivalDetailChangeNotifier *m_provider;
    ArrivalDocumentCallbacks m_callbacks;
    ArrivalLineEntry m_entry;
    ZavoDataListController<ArrivalDetail> m_controller;
    ZavoFilterMap m_filters;
    QList<Warehouse> m_warehouses;
    LabelDialog m_labelDialog;
    ProductPicker m_productPicker;

    QWidget *m_actionLine = nullptr;
    QMap<QString, ZavoElevatedButton *> m_actions;
    ZavoDataList<ArrivalDetail> *m_list = nullptr;
    ArrivalLineForm *m_form = nullptr;

    bool m_initialized = false;
    bool m_busy = false;
    bool m_saving = false;
    bool m_hasInitialFocus = false;
    bool m_editing = false;
    bool m_selectionMode = false;
    bool m_confirmationMode = false;
    bool m_productSelectionOpen = false;
    bool m_readOnlyShown = false;
    std::optional<int> m_selectedIndex;
    quint64 m_loadingTicket = 0;
    QString m_codeSearch;
};

} // namespace zavo
