#pragma once

// What the inputs grid and the outputs grid of the production order page
// share: lines of two rows in a data list (the line's product, lot and
// warehouse above, its unit, quantities and costs below), the entry row that
// takes the code of a new product while the order is a draft, the fields typed
// in place (one input at a time over its painted cell) and the movement
// between them: Enter forward, Escape back, Tab and Shift+Tab in the focus
// order 10i+k of line i (the entry row's code field last, 99999), each line's
// bin after its fields, rung on the table and pressed by Space or Enter.
#include "models/product/product.h"
#include "models/stock/warehouse.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;

namespace zavo {

class FastGridCellEditing;
class ZavoDataListBase;
class ZavoNumberTextInputFormatter;
class ZavoTextForm;
struct ManufacturingProduction;
struct ManufacturingTotals;
struct ZavoDataCell;
struct ZavoDataRow;
struct ZavoDataTableRow;

// What every row of a grid shows besides its own line: the order's status and,
// for the outputs, whether their allocation is typed and whether it is whole.
struct ManufacturingRowContext
{
    QString status;
    bool allocationTyped = false;
    bool unbalanced = false;
    bool operator==(const ManufacturingRowContext &) const = default;
};

// The fields of a line; `last` is the input's cost or the output's allocation;
// `bin` the line's delete button, a stop of Tab after its fields.
enum class ManufacturingField { lot, warehouse, box, unit, weight, last, code, bin };

// A field of a line; the entry row is the line after the last one.
struct ManufacturingFieldAddress
{
    int line = 0;
    ManufacturingField field = ManufacturingField::code;
    bool operator==(const ManufacturingFieldAddress &) const = default;
};

// What the grids read and change of the page that holds them.
class ManufacturingGridHost
{
public:
    virtual ~ManufacturingGridHost() = default;
    virtual ManufacturingProduction &workingOrder() = 0;
    virtual const ManufacturingTotals &lineTotals() const = 0;
    // Outputs: the allocation is typed (manual distribution, or no common base).
    virtual bool allocationTyped() const = 0;
    virtual bool busyFlag() const = 0;
    virtual void setBusyFlag(bool busy) = 0;
    // A line's value changed: costs, shares and totals again, both grids reloaded.
    virtual void linesChanged() = 0;
    // The lines changed without anything to cost again (a warehouse, a new input).
    virtual void linesEdited() = 0;
    virtual void focusEntryOf(bool outputs) = 0;
    virtual void focusPage() = 0;
};

class ManufacturingLineGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kEntryFocusOrder = 99999;
    // 10i for the lot, 10i+1 to 10i+4 for box, pieces, weight and the last field.
    static int focusOrder(ManufacturingFieldAddress address);

    ~ManufacturingLineGrid() override;

    bool isOutputs() const { return m_outputs; }
    virtual int lineCount() const = 0;
    ZavoDataListBase *list() const { return m_list; }

    // Opens the field's input with the focus (rings the bin); false when the field takes nothing.
    bool focusField(ManufacturingFieldAddress address);
    bool focusEntryCode();
    bool hasEntryCodeFocus() const;
    // The field whose input holds the focus, or the bin the keys are on.
    std::optional<ManufacturingFieldAddress> focusedField() const;
    QWidget *openEditor() const;
    QString entryCode() const { return m_entryCode; }

    // The rows again from the order (the status, a line or a total changed):
    // only the rows of the lines that changed are built again and repainted;
    // lines added or removed, another status or a change to the line being
    // typed in load the whole list again.
    void reload();

    // A value taken into a line and not costed yet is costed now, rather
    // than after the current event.
    void costPendingChange();

    // A product by its code: a new line, or the error and the code field emptied.
    void lookUpCode(const QString &code);
    // "Sélection article": the chosen product's code is looked up.
    void selectProduct();
    // The grid's number formatter (2 decimals, no negatives), for the page's dialogs.
    std::shared_ptr<const ZavoNumberTextInputFormatter> numberFormatter() const { return m_numbers; }

signals:
    void productLookupFinished(bool added);

protected:
    ManufacturingLineGrid(ManufacturingGridHost &host, bool outputs, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void setList(ZavoDataListBase *list);
    ManufacturingGridHost &host() const { return m_host; }
    // A draft order whose profile may update it.
    bool linesEditable() const;
    // The input of `address` while it is open, else null.
    QWidget *openEditorOf(ManufacturingFieldAddress address) const;

    // `onward` and `back`: out of the grid, where Tab (Shift+Tab) goes from it.
    enum class MoveKind { none, field, otherEntry, page, onward, back };
    struct Move
    {
        MoveKind kind = MoveKind::none;
        ManufacturingFieldAddress target = {};
    };
    static Move toField(int line, ManufacturingField field)
    {
        return {MoveKind::field, {line, field}};
    }
    // Enter leaves a quantity, or the lot field, for this place.
    virtual Move enterMove(ManufacturingFieldAddress from) const = 0;
    virtual Move escapeMove(ManufacturingFieldAddress from) const = 0;
    // The field has an input now (editable line, status, base).
    virtual bool takesInput(ManufacturingFieldAddress address) const = 0;
    // Writes a typed value into its line; true when the line changed.
    virtual bool commit(ManufacturingFieldAddress address, double value) = 0;
    virtual void appendProduct(const Product &product) = 0;
    // The input of a field other than a number (lot, warehouse).
    virtual QWidget *ownEditor(QWidget *parent, ManufacturingFieldAddress address);

    // The warehouse field of line `index`: the chosen warehouse goes to `apply`.
    QWidget *warehouseEditor(QWidget *parent,
                             int index,
                             const QString &shown,
                             const std::optional<QString> &lotCode,
                             std::function<void(const Warehouse &)> apply);

    // The painted cell of a field and its input; `label` floats on its outline.
    struct FieldLook
    {
        bool editable = false;
        bool base = false;    // the quantity the unit counts: light blue
        bool missing = false; // framed in red
    };
    ZavoDataCell fieldCell(const QString &label,
                           const QString &text,
                           FieldLook look,
                           std::optional<ManufacturingFieldAddress> address) const;
    ZavoDataCell entryCodeCell() const;
    // A total of the entry row: read-only, bold.
    ZavoDataCell totalCell(const QString &label, double value) const;
    // Both rows of a line's block framed together, in red when `red`.
    static void frameBlock(ZavoDataRow &row, ZavoDataTableRow below, bool red);
    ZavoDataCell deleteCell(bool active) const;
    // A value as the page's number fields show it (2 decimals, comma).
    static QString shownNumber(const std::optional<double> &value);
    static QString shownTotal(double value);
    const ZavoNumberTextInputFormatter &numbers() const { return *m_numbers; }
    // Runs after the current event: the line changed, or the focus moves on.
    void changeLines();
    void moveAfterChange(Move move);
    void keyFrom(ManufacturingFieldAddress from, int key);
    // Page column of the delete button in the second row.
    virtual int deleteColumn() const = 0;
    virtual void deleteLine(int index) = 0;
    virtual ManufacturingRowContext rowContext() const = 0;
    // The totals the entry row shows.
    virtual QList<double> entryTotals() const = 0;
    // The lines whose rows show another value than the list's copies of them.
    virtual QList<int> changedLines() const = 0;
    // Builds the rows of one item again in place (the entry row after the lines).
    virtual void rebuildItem(int index) = 0;

private:
    QWidget *numberEditor(QWidget *parent, ManufacturingFieldAddress address);
    QWidget *codeEditor(QWidget *parent);
    int pageColumnOf(ManufacturingFieldAddress address) const;
    int subRowOf(ManufacturingFieldAddress address) const;
    Move tabMove(ManufacturingFieldAddress from, bool forward) const;
    // The fields Tab walks, in order: each line's, then the entry's code.
    QList<ManufacturingFieldAddress> tabOrder() const;
    // Reached by Tab (Shift+Tab): the first (last) field opens.
    void enterByTab(bool forward);
    void keepFieldsOffTheChain();
    void run(Move move);
    void leaveGrid(bool forward);
    void flush();
    void onCellClicked(int row, int column);
    bool ringBin(int line);
    void dropBinRing();
    // A key on the table while the bin of a line is rung; true when taken.
    bool binKey(const QKeyEvent &key);
    void pressBin(int line);
    void finishLookup(bool added, std::optional<ManufacturingFieldAddress> focus);
    bool refreshInPlace();

    ManufacturingGridHost &m_host;
    const bool m_outputs;
    std::shared_ptr<const ZavoNumberTextInputFormatter> m_numbers;
    ZavoDataListBase *m_list = nullptr;
    FastGridCellEditing *m_editing = nullptr;
    QString m_entryCode;
    bool m_changePending = false;
    bool m_flushScheduled = false;
    std::optional<Move> m_pendingMove;
    std::optional<ManufacturingFieldAddress> m_openAddress; // the field of the open input
    std::optional<ManufacturingFieldAddress> m_reopen; // dropped with the focus by a reload
    std::optional<int> m_binLine; // the line whose bin the keys are on
    struct ShownRows;
    std::unique_ptr<ShownRows> m_shown; // what the rows were last built from
};

} // namespace zavo
