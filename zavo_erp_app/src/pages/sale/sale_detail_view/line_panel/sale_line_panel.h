#pragma once
// The full entry form of one sale line: the standard line view shows it under
// its line list, the fast grid's line dialog for one saved line. It edits the
// host's SaleLineEditor through the editor's fields and keeps no line data of
// its own; the host decides what saving, cancelling, deleting and resetting mean.
#include "models/stock/warehouse.h"
#include <QFuture>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

namespace zavo {

class SaleDetailChangeNotifier;
class SaleLineEditor;
class SaleLineFields;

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

class SaleLinePanel : public QWidget
{
    Q_OBJECT
public:
    explicit SaleLinePanel(QWidget *parent = nullptr);

    // The host calls this whenever the editor, the mode or the flags change.
    void setInputs(SaleLinePanelInputs inputs);
    const SaleLinePanelInputs &inputs() const { return m_inputs; }

    // Runs the lot and warehouse validators of the form; true when valid.
    bool validate();

private:
    SaleLinePanelInputs m_inputs;
};

} // namespace zavo
