#pragma once
// The "Summary" tab of the sale editor: the document's lines as a short paged
// list, and below them the figures the server computes for the document
// (quantities, VAT breakdown, totals, amounts to pay). Two information icons
// open the fee and tax details of the header the editor holds. The figures
// are read only when the editor asks (reloadSynthesis).
#include "models/sale/sale_detail.h"
#include "pages/document_editor/synthesis/document_synthesis_view.h"

#include <memory>

namespace zavo {

class SaleDetailChangeNotifier;
template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;

class SaleSynthesisView : public DocumentSynthesisView
{
    Q_OBJECT
public:
    explicit SaleSynthesisView(SaleDetailChangeNotifier &provider, QWidget *parent = nullptr);
    ~SaleSynthesisView() override;

private:
    std::unique_ptr<ZavoDataListController<SaleDetail>> m_controller;
    ZavoDataList<SaleDetail> *m_list = nullptr;
};

} // namespace zavo
