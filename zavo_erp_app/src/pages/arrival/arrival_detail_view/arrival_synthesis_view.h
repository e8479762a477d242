#pragma once
// The "Summary" tab of the arrival editor: the document's lines as a short
// paged table (six a page, by line id; a row opens the line's dossier) and
// below them the figures the server computes for the document. Two
// information icons open the fee and tax details of the header the editor
// holds. The figures are read only when the editor asks (reloadSynthesis).
#include "models/arrival/arrival_detail.h"
#include "pages/document_editor/synthesis/document_synthesis_view.h"

#include <memory>

namespace zavo {

class ArrivalDetailChangeNotifier;
template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;

class ArrivalSynthesisView : public DocumentSynthesisView
{
    Q_OBJECT
public:
    explicit ArrivalSynthesisView(ArrivalDetailChangeNotifier &notifier, QWidget *parent = nullptr);
    ~ArrivalSynthesisView() override;

    ZavoDataList<ArrivalDetail> *lineList() const { return m_list; }

private:
    std::unique_ptr<ZavoDataListController<ArrivalDetail>> m_controller;
    ZavoDataList<ArrivalDetail> *m_list = nullptr;
};

} // namespace zavo
