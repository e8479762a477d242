#pragma once
// The arrival editor ("/arrival/detail"): one purchase document (supplier
// quote, purchase order, goods receipt or supplier credit note) read from the
// server with its supplier context and the purchase settings, a title bar and
// the read-only header row, and four tabs chosen from the side bar or with
// F5, F6 and F7: the header, the lines, the summary and the attached
// documents. Header edits stay in the edit state until they are saved; a
// refused save keeps them. Escape leaves through the quit dialog, which can
// print the document before the page closes; unsaved header edits are
// offered for saving first.
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "pages/arrival/arrival_detail_view/actions/arrival_document_actions.h"
#include "pages/arrival/arrival_detail_view/arrival_lines_tab.h"
#include "pages/document_editor/document_editor_page.h"

#include <QFuture>

#include <optional>

namespace zavo {

class ArrivalDocumentView;
class ArrivalGeneralView;
class ArrivalSynthesisView;

class ArrivalDetailPage : public DocumentEditorPage
{
    Q_OBJECT
public:
    ArrivalDetailPage(AppContext &context, qint64 headerId, QWidget *parent = nullptr);
    ~ArrivalDetailPage() override;

    ArrivalDetailChangeNotifier &notifier() { return m_notifier; }
    // The fast entry view stands alone in place of the four tabs.
    bool isFastMode() const { return m_fastMode; }

    ArrivalGeneralView *generalView() const { return m_general; }
    ArrivalLinesTab *linesView() const { return m_lines; }
    ArrivalSynthesisView *synthesisView() const { return m_synthesis; }
    ArrivalDocumentView *documentView() const { return m_documents; }
    // The label the quit dialog gives its print choice ("Imprimer un bon d'apport"...).
    QString getPrintLabel() const;

    // Re-reads the header; a failed read closes the page.
    QFuture<void> reloadArrival();
    // Writes the header; only a successful write re-reads the document, so a
    // refused one leaves the edits in place. True when saved.
    QFuture<bool> saveArrival();
    // The title bar's Save: asks, then saves.
    void onSaveArrival() { askAndSave(); }
    void onDeleteArrival();
    // The document for its status (or the given letter), then the document is re-read.
    QFuture<void> printPdf(std::optional<QString> status = std::nullopt);
    ArrivalDocumentCallbacks callbacks();
    // The header's deposits ("Consignes"): a returned list replaces them and
    // the header is saved at once, with any other pending header edit.
    QFuture<void> manageHeaderDeposits();
    // The header's fees and charges: a returned pair of lists is sent to the
    // server, whose stored costs and recomputed totals the document takes.
    QFuture<void> manageHeaderCosts();

    // The "Actions" menu: the entries offered now (those the editor can run),
    // and what each runs.
    QList<ArrivalDocumentAction> availableActions() const;
    void runAction(ArrivalDocumentAction action);
    QFuture<void> confirmArrival();
    QFuture<void> validateArrival();
    QFuture<void> devalidateArrival();
    QFuture<void> deInvoiceArrival();
    QFuture<void> transformQuoteToArrivalOrder();
    QFuture<void> duplicateArrival();
    QFuture<void> sendMail();
    QFuture<void> showArrivalAudit();

private:
    void load() override;
    void loadSupplier();
    void loadTaxProfile();
    void loadVatAppliance();
    void loadSettings();

    void buildViews() override;
    void refreshDocument() override;
    bool hasDocument() const override { return bool(m_notifier.object()); }
    DocumentGeneralTab *generalTabView() const override;
    QFuture<void> reloadDocument() override { return reloadArrival(); }
    QFuture<bool> saveDocument() override { return saveArrival(); }
    void deleteDocument() override { onDeleteArrival(); }
    void showActions() override;
    QFuture<bool> showQuitDialog() override;
    bool holdsLineEntry() const override { return m_lines && m_lines->hasPendingEdit(); }
    void focusLineEntry() override;
    QWidget *currentLineView() const override;
    void reloadSynthesis() override;
    bool hasTabs() const override { return !m_fastMode; }
    void afterLoad() override;

    ArrivalDetailChangeNotifier m_notifier;
    ArrivalGeneralView *m_general = nullptr;
    ArrivalLinesTab *m_lines = nullptr;
    ArrivalSynthesisView *m_synthesis = nullptr;
    ArrivalDocumentView *m_documents = nullptr;
    bool m_fastMode = false;
};

} // namespace zavo
