#pragma once
// The "Documents" tab of the sale editor: the files attached to the sales
// document, in the shared attachment panel. Built once the document is
// loaded; a re-read keeps the document's id, so the panel stays as it is.
#include <QWidget>

namespace zavo {

class SaleDetailChangeNotifier;
class ZavoDocumentManagement;

class SaleDocumentView : public QWidget
{
    Q_OBJECT
public:
    explicit SaleDocumentView(SaleDetailChangeNotifier &provider, QWidget *parent = nullptr);

    ZavoDocumentManagement *panel() const { return m_panel; }

private:
    ZavoDocumentManagement *m_panel = nullptr;
};

} // namespace zavo
