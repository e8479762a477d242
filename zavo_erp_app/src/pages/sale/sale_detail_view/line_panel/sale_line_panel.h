#pragma once
// The full entry form of one sale line: the standard line view shows it under
// its line list, the fast grid's line dialog for one saved line. It edits the
// host's SaleLineEditor through the editor's fields and keeps no line data of
// its own; the host decides what saving, cancelling, deleting and resetting mean.
#include "models/stock/warehouse.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel_rules.h"
#include <QFuture>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QStackedWidget;

namespace zavo {

class LineField;
class SaleDetailChangeNotifier;
class SaleLineEditor;
class SaleLineFields;
class SaleProductSelector;
class ZavoBoxLabel;
class ZavoCheckbox;
class ZavoElevatedButton;
class ZavoLotSelector;
class ZavoNumberForm;
class ZavoSwitch;
class ZavoTextForm;
class ZavoWarehouseSelector;
struct SaleRemainder;

struct SaleLinePanelInputs
{
    SaleLineEditor *editor = nullptr; // absent while no line is open
    SaleDetailChangeNotifier *provider = nullptr;
    SaleLineFields *fields = nullptr;
    bool tareEnabled = false;
    QList<Warehouse> warehouses;
    bool confirmationMode = false;
    bool readOnly = false;
    bool isEditing = false;
    // Turns a product code into a line; true when the code was taken.
    std::function<QFuture<bool>(const QString &code)> onCodeSelection;
    std::function<QFuture<void>()> onSave;
    std::function<void()> onCodeEscape;
    std::function<void()> onDelete;
    std::function<void()> onCancel;
    std::function<void()> onReset;
};

// The inputs of the panel a save or the remainder dialog checks.
enum class SaleLinePanelInput { label1, lot, warehouse, tare, grossWeight, priceEntry, discount };

class SaleLinePanel : public QWidget
{
    Q_OBJECT
public:
    explicit SaleLinePanel(QWidget *parent = nullptr);
    ~SaleLinePanel() override;

    // The host calls this whenever the editor, the mode or the flags change.
    void setInputs(SaleLinePanelInputs inputs);
    const SaleLinePanelInputs &inputs() const { return m_inputs; }

    // Runs the validators of the enabled inputs (designation, lot, warehouse,
    // numbers) and shows their state; true when valid.
    bool validate();
    // The inputs that failed the last validate().
    QList<SaleLinePanelInput> invalidInputs() const { return m_invalid; }

    // Redraws the panel from the editor and the inputs.
    void refresh();
    SaleLinePanelFacts facts() const;
    SaleLinePanelControls controls() const { return m_controls; }

    // The operations the host's keys reach (F3, F4, F9, F10).
    QFuture<void> openLotSelection();
    bool canPickPreparationInstruction() const;
    QFuture<void> pickPreparationInstruction();
    QFuture<void> openProductSelector(const QString &query = {});
    bool canOpenRemainderModal() const;
    QFuture<void> openRemainderModal();
    QFuture<void> save();

    // Gives the keyboard focus to the input showing this field (the code
    // field for `code`); nothing when that input is disabled or hidden.
    bool focusField(const LineField &field);
    void focusCode();

    // The inputs, for the host's focus decisions and for tests.
    ZavoTextForm *codeInput() const { return m_code; }
    ZavoTextForm *inputOf(SaleLinePanelInput input) const;
    ZavoNumberForm *boxInput() const { return m_box; }
    ZavoNumberForm *unitInput() const { return m_unit; }
    ZavoNumberForm *weightInput() const { return m_weight; }
    ZavoTextForm *label2Input() const { return m_label2; }
    ZavoTextForm *preparationInput() const { return m_preparation; }
    ZavoNumberForm *grossPriceInput() const { return m_grossPrice; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *remainderButton() const { return m_remainder; }
    QString lineTotalText() const;
    QStringList marginTexts() const; // line %, line amount, order %, order amount

signals:
    // After each redraw of the panel.
    void refreshed();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Target {
        code,
        label1,
        label2,
        lot,
        warehouse,
        preparation,
        box,
        unit,
        weight,
        tare,
        grossPrice,
        grossWeight,
        priceEntry,
        discount,
        save,
        quantity, // the quantity entry field of the line
    };

    void build();
    QWidget *buildIdentification();
    QWidget *buildStockColumn();
    QWidget *buildQuantityColumn();
    QWidget *buildPriceColumn();
    QWidget *buildFooter();
    void retranslate();
    void bindFields();
    void bind(ZavoTextForm *form, LineField *field);
    void rebuildLotSelector();
    void applyControls();
    void applyFormatters();
    void applyDisplays();
    void applyFocusTint();
    void connectKeys();

    // Keys
    void onEnter(Target from);
    void onEscape(Target from);
    bool focusTarget(Target target);
    QWidget *widgetOf(Target target) const;
    Target quantityTarget() const;
    bool isLotRequiredAndEmpty() const;
    static bool holdsNoQuantity(const QString &text);
    void submit(ZavoTextForm *form);

    // Actions
    QFuture<bool> resolveCode(const QString &code);
    QFuture<void> onCodeEntered();
    void onCodeSubmitted(const QString &text);
    void onLotCodeSelection(const QString &lotCode, qint64 warehouseId, bool replaceProduct);
    void resyncFields();
    void onClearLot();
    void onWarehouseSelected(const Warehouse &warehouse);
    QFuture<void> toggleIsFree();
    void toggleNetWeightInvoicing();
    void onEscapeInLabel1();
    bool remainderInputsAllowOpening();
    void applyRemainderResult(const std::optional<SaleRemainder> &result, bool hadPending);
    QFuture<void> onTotalRemainderConfirmed(const SaleRemainder &remainder);
    void openAdditionalInfo();
    void openLotInfo();
    void openStockDetail();
    void openPriceDetail();

    SaleLinePanelInputs m_inputs;
    SaleLinePanelControls m_controls;
    QList<SaleLinePanelInput> m_invalid;
    std::unique_ptr<SaleProductSelector> m_productSelector;
    QPointer<SaleLineEditor> m_watchedEditor;
    SaleLineFields *m_boundFields = nullptr;
    bool m_lotAllowsOtherProduct = false;
    std::optional<QString> m_lastResolvedCode;

    // Identification
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_label1 = nullptr;
    ZavoTextForm *m_label2 = nullptr;
    ZavoElevatedButton *m_additionalInfo = nullptr;
    // Stock and preparation
    QLabel *m_stockTitle = nullptr;
    QWidget *m_lotSlot = nullptr;
    ZavoLotSelector *m_lot = nullptr;
    QStackedWidget *m_warehouseSlot = nullptr;
    ZavoWarehouseSelector *m_warehouse = nullptr;
    ZavoElevatedButton *m_lotInfo = nullptr;
    ZavoElevatedButton *m_stockDetail = nullptr;
    ZavoTextForm *m_preparation = nullptr;
    ZavoElevatedButton *m_instructions = nullptr;
    // Quantities
    QLabel *m_quantityTitle = nullptr;
    ZavoNumberForm *m_box = nullptr;
    ZavoNumberForm *m_unit = nullptr;
    ZavoNumberForm *m_weight = nullptr;
    QWidget *m_tareRow = nullptr;
    ZavoNumberForm *m_tare = nullptr;
    ZavoNumberForm *m_netWeight = nullptr;
    QWidget *m_billingRow = nullptr;
    ZavoCheckbox *m_netWeightBilling = nullptr;
    ZavoNumberForm *m_grossPrice = nullptr;
    ZavoNumberForm *m_grossWeight = nullptr;
    // Prices and margins
    QLabel *m_priceTitle = nullptr;
    ZavoSwitch *m_free = nullptr;
    ZavoElevatedButton *m_priceDetail = nullptr;
    ZavoNumberForm *m_purchasePrice = nullptr;
    ZavoNumberForm *m_priceEntry = nullptr;
    ZavoNumberForm *m_discount = nullptr;
    ZavoNumberForm *m_netUnitPrice = nullptr;
    QList<QLabel *> m_marginCaptions;
    QList<ZavoBoxLabel *> m_margins;
    // Footer
    QLabel *m_totalCaption = nullptr;
    QLabel *m_total = nullptr;
    ZavoElevatedButton *m_delete = nullptr;
    ZavoElevatedButton *m_remainder = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
    ZavoElevatedButton *m_save = nullptr;
};

} // namespace zavo
