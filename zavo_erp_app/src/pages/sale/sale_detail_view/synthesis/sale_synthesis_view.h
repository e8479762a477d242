#pragma once
// The "Summary" tab of the sale editor: the document's lines as a short paged
// list, and below them the figures the server computes for the document
// (quantities, VAT breakdown, totals, amounts to pay). Two information icons
// open the fee and tax details of the header the editor holds. The figures
// are read only when the editor asks (reloadSynthesis).
#include "models/sale/sale_detail.h"
#include "models/sale/sale_synthesis.h"

#include <QFuture>
#include <QWidget>

#include <memory>
#include <optional>

class QGridLayout;
class QLabel;
class QStackedWidget;
class QToolButton;

namespace zavo {

class DocumentSynthesisSummary;
class SaleDetailChangeNotifier;
template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;

class SaleSynthesisView : public QWidget
{
    Q_OBJECT
public:
    explicit SaleSynthesisView(SaleDetailChangeNotifier &provider, QWidget *parent = nullptr);
    ~SaleSynthesisView() override;

    // Reloads the line list, then reads the summary; a failed read shows the
    // error and leaves the loader until the next call.
    QFuture<void> reloadSynthesis();
    const std::optional<SaleSynthesis> &synthesis() const { return m_synthesis; }

    // The shown text of a figure by its English title ("Lines", "Total VAT"...).
    QString figureText(const QString &englishTitle) const;
    // The VAT rows as shown: appliance, rate, base, amount.
    QList<QStringList> vatRows() const;

    void showCostsDetailsDialog();
    void showTaxesDetailsDialog();

signals:
    void synthesisShown();

private:
    QWidget *buildLineList();
    QWidget *buildSummary();
    void showSynthesis();

    SaleDetailChangeNotifier &m_provider;
    std::unique_ptr<ZavoDataListController<SaleDetail>> m_controller;
    ZavoDataList<SaleDetail> *m_list = nullptr;
    DocumentSynthesisSummary *m_summary = nullptr;
    std::optional<SaleSynthesis> m_synthesis;
    int m_readGeneration = 0;
};

} // namespace zavo
