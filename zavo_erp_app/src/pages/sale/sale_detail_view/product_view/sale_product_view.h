#pragma once
// The "Products" tab of the sale editor in the normal entry mode: the action
// bar, the paged list of the document's lines and the line panel of the
// current line, driven from the keyboard.
#include "pages/sale/sale_detail_view/sale_document_callbacks.h"
#include <QWidget>

namespace zavo {

class SaleDetailChangeNotifier;

class SaleProductView : public QWidget
{
    Q_OBJECT
public:
    SaleProductView(SaleDetailChangeNotifier &provider,
                    SaleDocumentCallbacks callbacks,
                    QWidget *parent = nullptr);

    // Called by the page when the tab is shown: focus goes to the entry point.
    void focusEntry();
    // Re-reads the lines of the document (after a header save or an action).
    void reloadLines();

private:
    SaleDetailChangeNotifier *m_provider;
    SaleDocumentCallbacks m_callbacks;
};

} // namespace zavo
