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
#include "pages/document_editor/document_editor_kit.h"
#include "pages/sale/sale_detail_view/actions/sale_document_actions.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/sale_document_callbacks.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace zavo {

class DocumentHeaderRow;

class AppContext;
class DocumentEditorSideBar;
class KitIconWidget;
class SaleDocumentView;
class SaleFastGridView;
class SaleGeneralView;
class SaleProductView;
class SaleSupplyInputGridView;
class SaleSynthesisView;
class ZavoChip;
class ZavoElevatedButton;
class ZavoTextForm;

class SaleDetailPage : public QWidget
{
    Q_OBJECT
public:
    enum Tab { generalTab = 0, linesTab = 1, synthesisTab = 2, documentsTab = 3 };

    SaleDetailPage(AppContext &context, qint64 headerId, QWidget *parent = nullptr);
    ~SaleDetailPage() override;

    SaleDetailChangeNotifier &provider() { return m_provider; }
    qint64 headerId() const { return m_headerId; }
    bool isLoading() const { return m_loading; }
    int currentTab() const { return m_currentTab; }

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
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *deleteButton() const { return m_delete; }
    ZavoElevatedButton *actionsButton() const { return m_actions; }
    QToolButton *provisioningButton() const { return m_provisioning; }
    KitIconWidget *forcedDateMarker() const { return m_forcedDate; }
    QString titleText() const;
    QString statusText() const;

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
    void onSaveSale();
    void onDeleteSale();
    // F5, F6, F7 and the side bar: the field being edited is left first.
    void navigate(int index);
    // True when the page may close: unsaved header edits are offered for
    // saving, then the quit dialog decides.
    QFuture<bool> confirmQuit();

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

signals:
    // The document is on screen, or the load failed and the page closes.
    void loaded(bool found);
    void reloaded();
    void saveFinished(bool saved);
    void tabShown(int index);
    // Emitted before the route is popped.
    void closing();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    using SaveChoice = DocumentSaveChoice;

    QWidget *buildEditor();
    QWidget *buildTitleBar();
    QWidget *buildHeaderRow();
    void buildViews();

    void load();
    void loadCustomer();
    void loadTariff();
    void loadTaxProfile();
    void loadVatAppliance();
    void loadConditionalPrices();
    void loadSettings();
    void finishLoad();

    void refreshDocument();
    void refreshSave();
    void handleScreenChanged(int index);
    void applyTab(int index);
    QFuture<SaveChoice> askSave(bool leaving);
    QFuture<bool> showQuitDialog();
    void startQuitFlow();
    void showActions();
    void runAction(SaleDocumentAction action);
    void reloadLineViews();
    QWidget *buildLineViews();
    void focusLineEntry();
    QFuture<void> loadCustomerAfterChange();
    void closePage();
    void retranslate();

    AppContext &m_context;
    std::unique_ptr<DocumentEditorSideBar> m_sideBar;
    qint64 m_headerId;
    SaleSeizureTypeEnum m_seizureType;
    SaleDetailChangeNotifier m_provider;

    QStackedWidget *m_pages = nullptr; // loader, editor
    QStackedWidget *m_stack = nullptr; // the four tabs
    QLabel *m_title = nullptr;
    ZavoChip *m_statusChip = nullptr;
    KitIconWidget *m_forcedDate = nullptr;
    QToolButton *m_provisioning = nullptr;
    ZavoElevatedButton *m_delete = nullptr;
    ZavoElevatedButton *m_actions = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    DocumentHeaderRow *m_headerRow = nullptr;
    ZavoChip *m_source = nullptr;

    SaleGeneralView *m_general = nullptr;
    SaleProductView *m_lines = nullptr;
    SaleSynthesisView *m_synthesis = nullptr;
    SaleDocumentView *m_documents = nullptr;
    QStackedWidget *m_lineViews = nullptr;
    SaleFastGridView *m_fastGrid = nullptr;
    SaleSupplyInputGridView *m_supplyGrid = nullptr;

    int m_currentTab = generalTab;
    bool m_loading = true;
    bool m_quitting = false;
    bool m_saving = false;
    bool m_closing = false;
};

} // namespace zavo
