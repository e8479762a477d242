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
#include "pages/document_editor/document_editor_kit.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;

namespace zavo {

class DocumentHeaderRow;

class AppContext;
class DocumentEditorSideBar;
class ArrivalDocumentView;
class ArrivalGeneralView;
class ArrivalSynthesisView;
class ZavoChip;
class ZavoElevatedButton;
class ZavoTextForm;

class ArrivalDetailPage : public QWidget
{
    Q_OBJECT
public:
    enum Tab {
        generalTab = DocumentEditorKit::generalTab,
        linesTab = DocumentEditorKit::linesTab,
        synthesisTab = DocumentEditorKit::synthesisTab,
        documentsTab = DocumentEditorKit::documentsTab,
    };

    ArrivalDetailPage(AppContext &context, qint64 headerId, QWidget *parent = nullptr);
    ~ArrivalDetailPage() override;

    ArrivalDetailChangeNotifier &notifier() { return m_notifier; }
    qint64 headerId() const { return m_headerId; }
    bool isLoading() const { return m_loading; }
    // The fast entry view stands alone in place of the four tabs.
    bool isFastMode() const { return m_fastMode; }
    int currentTab() const { return m_currentTab; }

    ArrivalGeneralView *generalView() const { return m_general; }
    ArrivalLinesTab *linesView() const { return m_lines; }
    ArrivalSynthesisView *synthesisView() const { return m_synthesis; }
    ArrivalDocumentView *documentView() const { return m_documents; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *deleteButton() const { return m_delete; }
    ZavoElevatedButton *actionsButton() const { return m_actions; }
    QString titleText() const;
    QString statusText() const;
    // The label the quit dialog gives its print choice ("Imprimer un bon d'apport"...).
    QString getPrintLabel() const;

    // Re-reads the header; a failed read closes the page.
    QFuture<void> reloadArrival();
    // Writes the header; only a successful write re-reads the document, so a
    // refused one leaves the edits in place. True when saved.
    QFuture<bool> saveArrival();
    // The title bar's Save: asks, then saves.
    void onSaveArrival();
    void onDeleteArrival();
    // F5, F6, F7 and the side bar: the field being edited is left first.
    void navigate(int index);
    // True when the page may close: unsaved header edits are offered for
    // saving, then the quit dialog decides.
    QFuture<bool> confirmQuit();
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
    void loadSupplier();
    void loadTaxProfile();
    void loadVatAppliance();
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
    void closePage();
    void retranslate();

    AppContext &m_context;
    std::unique_ptr<DocumentEditorSideBar> m_sideBar;
    qint64 m_headerId;
    ArrivalDetailChangeNotifier m_notifier;

    QStackedWidget *m_pages = nullptr; // loader, editor
    QStackedWidget *m_stack = nullptr; // the four tabs
    QLabel *m_title = nullptr;
    ZavoChip *m_statusChip = nullptr;
    ZavoElevatedButton *m_delete = nullptr;
    ZavoElevatedButton *m_actions = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    DocumentHeaderRow *m_headerRow = nullptr;
    ZavoChip *m_source = nullptr;

    ArrivalGeneralView *m_general = nullptr;
    ArrivalLinesTab *m_lines = nullptr;
    ArrivalSynthesisView *m_synthesis = nullptr;
    ArrivalDocumentView *m_documents = nullptr;

    int m_currentTab = generalTab;
    bool m_loading = true;
    bool m_quitting = false;
    bool m_saving = false;
    bool m_closing = false;
    bool m_fastMode = false;
};

} // namespace zavo
