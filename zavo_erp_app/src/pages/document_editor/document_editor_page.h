#pragma once
// What the sale and arrival editors are built on: the page's screens (the
// loader, then the framed editor with its title bar, header row and four
// tabs), the side bar and the keys that choose the tabs, the header save and
// the question before unsaved header edits are written or left behind, the
// quit flow and the page's closing. Each editor gives its document, its
// partner, its views, its services and its rules through the hooks below.
#include "pages/document_editor/document_editor_kit.h"
#include "pages/document_editor/document_header_row.h"

#include <QFuture>
#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;
class QStackedWidget;

namespace zavo {

class AppContext;
class DocumentEditorSideBar;
class DocumentGeneralTab;
class DocumentHeaderRow;
class FormChangeNotifierBase;
class TravellingWrites;
class ZavoChip;
class ZavoElevatedButton;

class DocumentEditorPage : public QWidget
{
    Q_OBJECT
public:
    enum Tab {
        generalTab = DocumentEditorKit::generalTab,
        linesTab = DocumentEditorKit::linesTab,
        synthesisTab = DocumentEditorKit::synthesisTab,
        documentsTab = DocumentEditorKit::documentsTab,
    };

    ~DocumentEditorPage() override;

    qint64 headerId() const { return m_headerId; }
    bool isLoading() const { return m_loading; }
    int currentTab() const { return m_currentTab; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *deleteButton() const { return m_delete; }
    ZavoElevatedButton *actionsButton() const { return m_actions; }
    QString titleText() const;
    QString statusText() const;

    // F5, F6, F7 and the side bar: the field being edited is left first.
    void navigate(int index);
    // True when the page may close: unsaved header edits are offered for
    // saving, then the quit dialog decides.
    QFuture<bool> confirmQuit();

signals:
    // The document is on screen, or the load failed and the page closes.
    void loaded(bool found);
    void reloaded();
    void saveFinished(bool saved);
    void tabShown(int index);
    // Emitted before the route is popped.
    void closing();

protected:
    using SaveChoice = DocumentSaveChoice;

    // `prefix` names the editor's widgets ("saleDetail"); `partner` names the
    // header row's partner fields ("Customer"), labelled in both languages.
    struct Names
    {
        QString prefix;
        QString partner;
        const char *partnerEnglish = nullptr;
        const char *partnerFrench = nullptr;
    };
    DocumentEditorPage(AppContext &context, qint64 headerId, Names names, QWidget *parent);

    // Builds the screens and starts the load; called last by the editor's
    // constructor, once `notifier` (the editor's edit state) exists.
    void start(FormChangeNotifierBase &notifier);

    // ---- what each editor gives ----
    // Widgets of its own in the title bar, after the title and the status.
    virtual void addTitleExtras(QWidget *bar, QHBoxLayout *row);
    // Reads the document and its context, then calls finishLoad().
    virtual void load() = 0;
    // The four tabs (or the one view standing in for them), added to m_stack.
    virtual void buildViews() = 0;
    // The title bar, the header row and the tabs' lock from the document.
    virtual void refreshDocument() = 0;
    virtual bool hasDocument() const = 0;
    virtual DocumentGeneralTab *generalTabView() const = 0;
    // Re-reads the document; a failed read closes the page.
    virtual QFuture<void> reloadDocument() = 0;
    // Writes the header (through saveHeader()); true when saved.
    virtual QFuture<bool> saveDocument() = 0;
    virtual void deleteDocument() = 0;
    virtual void showActions() = 0;
    virtual QFuture<bool> showQuitDialog() = 0;
    // A line being typed and not yet saved: the quit flow asks "Voulez-vous
    // annuler la saisie en cours ?" first, and stays unless the answer is yes.
    virtual bool holdsLineEntry() const;
    virtual void focusLineEntry() = 0;
    // The line view on screen in the lines tab, owner of the document's keys.
    virtual QWidget *currentLineView() const = 0;
    virtual void reloadSynthesis() = 0;
    // Whether the side bar and F5-F7 choose tabs (a single entry view has none).
    virtual bool hasTabs() const;
    // A key of the editor's own; true when it was handled. By default the
    // document's keys (printing, invoicing) go to the line view.
    virtual bool handleEditorKey(QKeyEvent *event);
    virtual void retranslateExtras();
    // Leaving the header tab with unsaved edits the user did not save: by
    // default the edits stay and so does the tab.
    virtual void leaveUnsavedHeader(int index, int from);
    // What is done once the document is on screen, before `loaded`.
    virtual void afterLoad();

    // ---- what the editors call ----
    // The status chip of the document's status letter, Save hidden once the
    // document is invoiced, the header row, the header tab's lock and Save's state.
    void showDocument(const QString &status, bool invoiced, const DocumentHeaderRow::Shown &row);
    void finishLoad();
    void refreshSave();
    void applyTab(int index);
    // After the document changed on the server (a status change, a reload):
    // the summary tab, when it is the one shown, reads it again.
    void reloadShownSynthesis();
    QFuture<SaveChoice> askSave(bool leaving);
    // The title bar's Save: asks, then saves.
    void askAndSave();
    // Runs an entry of the actions menu. One that reads the document again
    // once done (a status move, a print) asks first about a header edit not
    // saved yet: saved on "Yes", dropped on "No"; Escape keeps it and runs
    // nothing. The others run at once.
    void runMenuEntry(bool rereadsDocument, std::function<void()> action);
    // Saves the header under the loading overlay with `send`; only a
    // successful write re-reads the document.
    QFuture<bool> saveHeader(std::function<QFuture<bool>()> send);
    void startQuitFlow();
    void closePage();

    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

    AppContext &m_context;
    std::unique_ptr<DocumentEditorSideBar> m_sideBar;
    qint64 m_headerId;

    QStackedWidget *m_pages = nullptr; // loader, editor
    QStackedWidget *m_stack = nullptr; // the four tabs
    QLabel *m_title = nullptr;
    ZavoChip *m_statusChip = nullptr;
    ZavoElevatedButton *m_delete = nullptr;
    ZavoElevatedButton *m_actions = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    DocumentHeaderRow *m_headerRow = nullptr;

    int m_currentTab = generalTab;
    bool m_loading = true;
    bool m_quitting = false;
    bool m_saving = false;
    bool m_closing = false;

private:
    QWidget *buildTitleBar();
    void handleScreenChanged(int index);
    void retranslate();

    Names m_names;
    FormChangeNotifierBase *m_notifier = nullptr;
    TravellingWrites *m_writes = nullptr; // what the documents tab uploads
};

} // namespace zavo
