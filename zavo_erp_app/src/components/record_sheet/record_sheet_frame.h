#pragma once

// The frame of a record's sheet (a product, a customer, a lot, a warehouse...):
// a loader until the record has arrived, then a header row (the page's own
// fields and the Save, Delete and History buttons) above a stack of tab views
// that stay alive, so switching tabs keeps every edit. The tabs are chosen from
// the side bar's sub-menu, which the frame installs while it shows; the chosen
// tab's first control then takes the keyboard.
//
// Leave rule: Escape or the side bar's back entry leaves at once when the
// sheet's notifier is not modified; otherwise it asks "Quitter sans
// sauvegarder ?" and leaves only on yes. The save first validates the form
// tabs in stack order and shows the first invalid one.
#include "services/audit/audit_scopes.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QStackedWidget;
class QVBoxLayout;

namespace zavo {

class FormChangeNotifierBase;
class SideBarProvider;
class TravellingWrites;
class ZavoElevatedButton;
class ZavoLoader;

struct RecordSheetTab
{
    QString label;           // the sub-menu entry, in the current language
    QWidget *view = nullptr; // owned by the frame once added
    // Form tabs: true when the tab's form is valid. An invalid tab shows its
    // errors; the frame then selects it and focuses `firstInvalid()`.
    std::function<bool()> validate{};
    std::function<QWidget *()> firstInvalid{};
    // A tab whose edits travel by a request of their own (the customer's
    // portal access): the sheet asks before they are dropped, and the
    // header's Save sends them too. The tab calls refreshSave() when they change.
    std::function<bool()> hasOwnEdits{};
    std::function<void()> saveOwnEdits{};
};

class RecordSheetFrame : public QWidget
{
    Q_OBJECT
public:
    // `menuTitle` heads the sub-menu's one group ("Services"). The notifier
    // decides whether the sheet is modified; it outlives the frame.
    RecordSheetFrame(SideBarProvider &sideBar,
                     FormChangeNotifierBase &notifier,
                     QString menuTitle,
                     QWidget *parent = nullptr);
    ~RecordSheetFrame() override;

    // The page's header fields, left of the buttons (owned afterwards).
    void setHeader(QWidget *header);
    // Extra buttons (an "Action" menu, "Recalculer"...), placed before Save.
    void addHeaderButton(QWidget *button);
    int addTab(const RecordSheetTab &tab);

    // Loading ends: the editing view shows and the sub-menu is installed.
    void showEditor();
    bool isLoading() const { return m_loading; }

    int tabCount() const { return int(m_tabs.size()); }
    int currentTab() const;
    QWidget *tabView(int index) const;
    // Shows the tab and selects its sub-menu entry.
    void selectTab(int index);

    // Validates every form tab in stack order; at the first invalid one the
    // tab is selected and its first invalid field focused after the next
    // frame. True when every tab is valid.
    bool validateTabs();

    // The leave rule's answer: true at once when nothing is modified, else the
    // user's answer to the question (a dismissed question is no).
    QFuture<bool> confirmLeave();
    // Escape and the back entry: the leave rule, then leave().
    void requestLeave();
    // Leaves the sheet without asking (after a save or a delete): the route
    // is popped with `result`.
    void leave(std::any result = {});
    // A deletion of the record, sent: the ways out wait for its answer, as
    // for the sheet's other writes, and `deleting()` holds until then.
    void holdDeletion(QFuture<bool> deleted);
    bool deleting() const { return m_deleting; }

    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *deleteButton() const { return m_delete; }
    ZavoElevatedButton *historyButton() const { return m_history; }
    // Hidden buttons for sheets that have no such action (a new record).
    void setDeleteVisible(bool visible);
    // Hidden for a user whose profile cannot write the record.
    void setSaveVisible(bool visible);
    void setHistoryVisible(bool visible);
    // Save is enabled only while the sheet (or a tab's own edits) is modified
    // and nothing is saving.
    void setBusy(bool busy);
    void refreshSave();
    bool isBusy() const { return m_busy; }

    // The audit timeline of a record (none: of every record of the scope) in a dialog.
    static void showHistory(QWidget *context,
                            const QString &title,
                            std::optional<qint64> entityId,
                            const AuditScope &scope);

signals:
    void saveRequested();
    void deleteRequested();
    void historyRequested();
    void tabChanged(int index);
    // Emitted just before the route is popped.
    void leaving();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void orderHeaderStops();
    bool hasOwnEdits() const;
    void installSubMenu();
    void releaseSubMenu();
    // While a page pushed over the sheet covers it, its question stays with
    // the ways out that drop every page.
    void holdLeaveQuestion();
    void dropLeaveQuestion();
    void showTab(int index);
    void sizeRoomToTab(int index);
    // The focus is in the sheet, in a dialog over it, or nowhere.
    bool holdsFocus() const;
    // The first control of the tab takes the focus (the frame, without one).
    void focusTab(int index);

    SideBarProvider &m_sideBar;
    QPointer<FormChangeNotifierBase> m_notifier;
    QString m_menuTitle;
    QList<RecordSheetTab> m_tabs;
    QList<QSizePolicy> m_tabPolicies;  // each tab's own, while it is shown
    QStackedWidget *m_pages = nullptr; // loader, editor
    ZavoLoader *m_loader = nullptr;
    QWidget *m_editor = nullptr;
    QHBoxLayout *m_headerRow = nullptr;
    int m_headerButtonsAt = 0;
    QStackedWidget *m_stack = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_delete = nullptr;
    ZavoElevatedButton *m_history = nullptr;
    bool m_loading = true;
    bool m_busy = false;
    bool m_menuInstalled = false;
    int m_menuGeneration = 0;
    // The provider's token while covered; the provider may go before the sheet.
    QPointer<SideBarProvider> m_questionHolder;
    int m_heldQuestion = 0;
    bool m_leaving = false;
    bool m_deleting = false;
    // What a tab sends on its own (a file it uploads): the ways out wait for it.
    TravellingWrites *m_writes = nullptr;
};

} // namespace zavo
