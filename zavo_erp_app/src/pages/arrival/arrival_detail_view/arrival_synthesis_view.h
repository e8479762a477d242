#pragma once
// The "Summary" tab of the arrival editor: the document's lines as a short
// paged table (six a page, by line id; a row opens the line's dossier) and
// below them the figures the server computes for the document. Two
// information icons open the fee and tax details of the header the editor
// holds. The figures are read only when the editor asks (reloadSynthesis).
#include "models/arrival/arrival_detail.h"
#include "models/arrival/arrival_synthesis.h"

#include <QFuture>
#include <QWidget>

#include <memory>
#include <optional>

namespace zavo {

class ArrivalDetailChangeNotifier;
class DocumentSynthesisSummary;
template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;

class ArrivalSynthesisView : public QWidget
{
    Q_OBJECT
public:
    explicit ArrivalSynthesisView(ArrivalDetailChangeNotifier &notifier, QWidget *parent = nullptr);
    ~ArrivalSynthesisView() override;

    // Reloads the line table, then reads the figures; a failed read shows the
    // error and the loader until the next call.
    QFuture<void> reloadSynthesis();
    const std::optional<ArrivalSynthesis> &synthesis() const { return m_synthesis; }
    // The shown text of a figure by its English title ("Lines", "Total"...).
    QString figureText(const QString &englishTitle) const;
    // The VAT rows as shown: appliance, rate, base, amount.
    QList<QStringList> vatRows() const;
    ZavoDataList<ArrivalDetail> *lineList() const { return m_list; }
    DocumentSynthesisSummary *summary() const { return m_summary; }

    void showCostsDetailsDialog();
    void showTaxesDetailsDialog();

signals:
    void synthesisShown();

private:
    QWidget *buildLineList();

    ArrivalDetailChangeNotifier &m_notifier;
    std::unique_ptr<ZavoDataListController<ArrivalDetail>> m_controller;
    ZavoDataList<ArrivalDetail> *m_list = nullptr;
    DocumentSynthesisSummary *m_summary = nullptr;
    std::optional<ArrivalSynthesis> m_synthesis;
    int m_readGeneration = 0;
};

} // namespace zavo
