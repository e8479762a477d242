#pragma once
// The sale editor ("/sale/detail"): one sales document (quote, order,
// delivery note or credit note) read from the server with everything its line
// views need, a title bar and the read-only header row, and four tabs chosen
// from the side bar or with F5, F6 and F7: the header, the lines, the summary
// and the attached documents. Header edits stay in the edit state until they
// are saved; leaving the header tab or the page with unsaved edits asks
// first. Escape leaves through the quit dialog, which can print or bill the
// document before the page closes.
#include "models/json/zavo_date_time.h"
#include "models/sale/sale_enums.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/document_editor/document_editor_page.h"
#include "pages/sale/sale_detail_view/actions/sale_document_actions.h"
#include "pages/sale/sale_detail_view/sale_document_callbacks.h"

#include <QFuture>

#include <optional>

class QToolButton;

namespace zavo {

class KitIconWidget;
struct InvoiceInformation;
class SaleDocumentView;
class SaleFastGridView;
class SaleGeneralView;
class SaleProductView;
class SaleSupplyInputGridView;
class SaleSynthesisView;

class SaleDetailPage : public DocumentEditorPage
{
    Q_OBJECT
public:
    SaleDetailPage(AppContext &context, qint64 headerId, QWidget *parent = nullptr);
    ~SaleDetailPage() override;

    SaleDetailChangeNotifier &provider() { return m_provider; }

    SaleGeneralView *generalView() const { return m_general; }
    SaleProductView *productView() const { return m_lines; }
    SaleSynthesisView *synthesisView() const { return m_synthesis; }
    SaleDocumentView *documentView() const { return m_documents; }
    // The lines tab shows the fast-entry grid or the standard view; the
    // line-entry mode setting picks the first, Shift+F8 switches.
    SaleFastGridView *fastGridView() const { return m_fastGrid; }
    // The lines tab of the supply-input mode; none in the other modes.
    SaleSupplyInputGridView *supplyInputGridView() const { return m_supplyGrid; }
    bool showsFastGrid() const;
    void toggleLineView();
    QWidget *tabView(int index) const;
    QToolButton *provisioningButton() const { return m_provisioning; }
    KitIconWidget *forcedDateMarker() const { return m_forcedDate; }

    // The label the quit dialog gives its print choice ("Imprimer un devis"...).
    QString getPrintLabel() const;
    bool isDeliveryDayDeliverable() const;
    // The document in the supply-ordering application (supply-input mode only).
    std::optional<QString> provisioningLink() const;
    void openProvisioningLink();

    // Re-reads the document (and the tariff it names); a failed read closes the page.
    QFuture<void> reloadSale();
    // Writes the header; only a successful write re-reads the document, so a
    // refused one leaves the edits in place. True when saved.
    QFuture<bool> saveSale();
    // The title bar's Save: asks, then saves.
    void onSaveSale() { askAndSave(); }
    void onDeleteSale();

    // Printing for the line views, the quit dialog and the actions: the
    // document for its status (or the given letter), then the document is
    // re-read; the picking note is only previewed.
    QFuture<void> printPdf(std::optional<QString> status = std::nullopt);
    QFuture<void> printPickingNote();
    // Bills a confirmed delivery note at a chosen date, then prints the invoice.
    QFuture<void> invoiceSaleAndPrint();
    SaleDocumentCallbacks callbacks();

    // The header extras offered by the Actions menu: the deposits (written
    // with the header), the packagings (written on their own) and the fees
    // and charges. Each opens its dialog and applies what the user saved.
    QFuture<void> manageHeaderDeposits();
    QFuture<void> manageHeaderPackagings();
    QFuture<void> manageHeaderCosts();

    // The document actions of the "Actions" menu; each completes when its
    // work is done (a dialog closed without a choice does nothing).
    QList<SaleDocumentAction> availableActions() const;
    QFuture<void> transformQuoteToSaleOrder();
    QFuture<void> confirmSale();
    QFuture<void> invoiceSale();
    QFuture<void> duplicateSale();
    QFuture<void> changeCustomer();
    QFuture<void> createCreditNoteFromSale();
    QFuture<void> reventilateSale();
    QFuture<void> showSaleAudit();
    QFuture<void> sendMail();
    // The invoicing date dialog and the check against the last invoice: none
    // when the user gave up, the date is before the last invoicing day, or
    // the last invoicing date could not be read.
    QFuture<std::optional<ZavoDateTime>> chooseInvoiceDate();

private:
    // Bills this delivery note at a chosen date and re-reads it under the
    // loading dialog: the invoices made, none when nothing was billed or the
    // page is gone.
    QFuture<std::optional<QList<InvoiceInformation>>> billSale();
    void addTitleExtras(QWidget *bar, QHBoxLayout *row) override;
    void load() override;
    void loadCustomer();
    void loadTariff();
    void loadTaxProfile();
    void loadVatAppliance();
    void loadConditionalPrices();
    void loadSettings();

    void buildViews() override;
    void refreshDocument() override;
    bool hasDocument() const override { return bool(m_provider.object()); }
    DocumentGeneralTab *generalTabView() const override;
    QFuture<void> reloadDocument() override { return reloadSale(); }
    QFuture<bool> saveDocument() override { return saveSale(); }
    void deleteDocument() override { onDeleteSale(); }
    void showActions() override;
    QFuture<bool> showQuitDialog() override;
    bool holdsLineEntry() const override;
    void focusLineEntry() override;
    void reloadSynthesis() override;
    bool handleEditorKey(QKeyEvent *event) override;
    QWidget *currentLineView() const override;
    void retranslateExtras() override;
    // Leaving the header tab without saving drops the edits: the document is read again.
    void leaveUnsavedHeader(int index, int from) override;

    void runAction(SaleDocumentAction action);
    void reloadLineViews();
    QWidget *buildLineViews();
    QFuture<void> loadCustomerAfterChange();

    SaleSeizureTypeEnum m_seizureType;
    SaleDetailChangeNotifier m_provider;

    KitIconWidget *m_forcedDate = nullptr;
    QToolButton *m_provisioning = nullptr;

    SaleGeneralView *m_general = nullptr;
    SaleProductView *m_lines = nullptr;
    SaleSynthesisView *m_synthesis = nullptr;
    SaleDocumentView *m_documents = nullptr;
    QStackedWidget *m_lineViews = nullptr;
    SaleFastGridView *m_fastGrid = nullptr;
    SaleSupplyInputGridView *m_supplyGrid = nullptr;
};

} // namespace zavo
