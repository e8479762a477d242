#pragma once

// The line panel in a dialog, over an editor of its own built from one saved
// line, so that nothing done there touches the rows of the caller. The fast
// grid opens it; the answer says whether the line changed on the server.
#include "models/sale/sale_detail.h"
#include "models/stock/warehouse.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <memory>

namespace zavo {

class SaleDetailChangeNotifier;
class SaleLineEditor;
class SaleLineFields;
class SaleLinePanel;

// Reads the warehouses, then opens the dialog; true when the line was saved,
// deleted or reset.
QFuture<bool> showSaleLinePanelModal(QWidget *context,
                                     bool confirmationMode,
                                     bool readOnly,
                                     const SaleDetail &saleDetail,
                                     SaleDetailChangeNotifier &provider,
                                     bool tareEnabled);

class SaleLinePanelModal : public QWidget
{
    Q_OBJECT
public:
    SaleLinePanelModal(SaleDetailChangeNotifier &provider,
                       const SaleDetail &saleDetail,
                       bool tareEnabled,
                       QList<Warehouse> warehouses,
                       bool confirmationMode,
                       bool readOnly,
                       QWidget *parent = nullptr);
    ~SaleLinePanelModal() override;

    // "<code> — <designation>".
    static QString headerText(const SaleDetail &saleDetail);

    SaleLinePanel *panel() const { return m_panel; }
    SaleLineEditor *editor() const { return m_editor.get(); }
    SaleLineFields *fields() const { return m_fields.get(); }

    // Checks the line as the standard line view does, then saves it; the
    // dialog closes with true once the server took it.
    QFuture<void> save();

private:
    QFuture<void> remove();
    QFuture<void> reset();
    void close(bool changed);

    SaleDetail m_line;
    bool m_readOnly = false;
    bool m_saving = false;
    std::unique_ptr<SaleLineFields> m_fields;
    std::unique_ptr<SaleLineEditor> m_editor;
    SaleLinePanel *m_panel = nullptr;
};

} // namespace zavo
