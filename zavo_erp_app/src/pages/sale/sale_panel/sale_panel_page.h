#pragma once

// "/sale/panel": a one-screen overview of the sales documents. The newest
// documents fill the upper part in a searchable, paged list; the document
// under the highlight is loaded into the lower part: its summary (figure
// tiles, VAT breakdown, totals) beside its first lines, with a button that
// opens it in the sale editor. Nothing is changed from here.
#include "models/common/zavo_list.h"
#include "models/sale/sale_detail.h"
#include "models/sale/sale_filters.h"
#include "models/sale/sale_header.h"

#include <QFuture>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace zavo {

class SalePanelSynthesisCard;
class ZavoElevatedButton;
class ZavoShadowContainer;
template<class T>
class DocumentListView;
template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;

class SalePanelPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSalesPerPage = 9;
    static constexpr int kLinesPerPage = 8;

    explicit SalePanelPage(QWidget *parent = nullptr);
    ~SalePanelPage() override;

    // The search bodies the two lists start from.
    static SaleFilter initialSaleFilter();
    static SaleDetailFilter initialLineFilter();

    DocumentListView<SaleHeader> *salesView() const { return m_sales; }
    ZavoDataListController<SaleHeader> &salesController() const;
    ZavoDataList<SaleDetail> *linesList() const { return m_lines; }
    ZavoDataListController<SaleDetail> &linesController() const { return *m_linesController; }
    SalePanelSynthesisCard *synthesisCard() const { return m_synthesisCard; }
    ZavoElevatedButton *openButton() const { return m_open; }
    const std::optional<SaleHeader> &selectedSale() const { return m_selected; }
    bool isBusy() const { return m_busy; }
    QString linesTitle() const;

    // Opens the selected document in the sale editor.
    void openSelectedSale();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildSalesList();
    QWidget *buildLinesList();
    QFuture<std::optional<ZavoList<SaleHeader>>> loadSales(const QVariantMap &map);
    void afterSalesLoad(bool found);
    void select(const SaleHeader &sale);
    QFuture<void> loadSaleToView(qint64 saleId);
    void openSale(const SaleHeader &sale);
    void showSelection();
    void retranslate();

    DocumentListView<SaleHeader> *m_sales = nullptr;
    std::unique_ptr<ZavoDataListController<SaleDetail>> m_linesController;
    ZavoDataList<SaleDetail> *m_lines = nullptr;
    QWidget *m_lower = nullptr;
    SalePanelSynthesisCard *m_synthesisCard = nullptr;
    ZavoShadowContainer *m_linesCard = nullptr;
    ZavoElevatedButton *m_open = nullptr;
    std::optional<SaleHeader> m_selected;
    SaleDetailFilter m_lineFilter;
    bool m_busy = false;
};

} // namespace zavo
