// A visit is not an edit: every editor of the route table, each of its tabs
// chosen as a user chooses them (the side bar's arrows and Enter, a settings
// tab's header), is gone through with Tab alone, nothing typed, against the
// local server's demo folder. On the way no message opens (a dialog, a
// notification) and afterwards nothing counts as modified: no notifier of
// the page, no unsaved-changes flag of the settings, no question on leaving
// and none on the next settings tab.
#include "keyboard_walk_fixture.h"
#include "models/_general/form_change_notifier.h"
#include "notifier/side_bar_provider.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "helpers/leave_guard.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;

// The texts of the dialog on top, one line.
QString dialogTexts(ModalLayer *layer)
{
    QStringList texts;
    if (layer)
        for (QLabel *label : layer->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().trimmed().isEmpty())
                texts << label->text().simplified();
    return texts.join(QStringLiteral(" – "));
}

class TabOnlyWalk : public KeyboardWalkFixture
{
protected:
    void SetUp() override
    {
        KeyboardWalkFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A product whose packaging derives its pieces from its weights.
        extras["/product/detail"] = QStringLiteral("BAR01");
    }

    // Tab from the focused control until it comes back there (or the keys
    // have gone round every control), typing nothing: a dialog a step opens
    // is named and closed.
    QStringList tabRound(const QString &where)
    {
        QStringList faults;
        QWidget *start = QApplication::focusWidget();
        if (!start)
            return {where + QStringLiteral(": the focus is nowhere")};
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        const int limit = int(tabStopsIn(window.get()).size()) + 20;
        for (int i = 0; i < limit; ++i) {
            QWidget *from = QApplication::focusWidget();
            if (!from)
                break;
            QTest::keyClick(from, Qt::Key_Tab);
            QApplication::processEvents();
            QApplication::processEvents();
            if (ModalLayer *top = ModalLayer::topLayer(window.get()); top != layer) {
                faults << QStringLiteral("%1: Tab from %2 opens \"%3\"")
                              .arg(where, reachName(from), dialogTexts(top));
                closeDialogs();
                break;
            }
            if (QApplication::focusWidget() == start)
                break;
        }
        // What leaving a field asks of the server answers late.
        settle(150);
        return faults;
    }

    QStringList toastsSince(const QString &where, const QList<ZavoToast *> &before)
    {
        QStringList faults;
        for (ZavoToast *toast : toasts())
            if (!before.contains(toast))
                faults << QStringLiteral("%1: the notice \"%2 %3\"")
                              .arg(where, toast->title(), toast->subtitle().value_or(QString()));
        return faults;
    }

    // The edit states the page holds: its record notifiers and the settings' flag.
    QStringList modifiedStates(const QString &where)
    {
        QStringList faults;
        QWidget *page = router()->currentShellPage();
        if (!page)
            return faults;
        for (const FormChangeNotifierBase *notifier : page->findChildren<FormChangeNotifierBase *>())
            if (notifier->isModified())
                faults << QStringLiteral("%1: %2 is modified")
                              .arg(where, QLatin1String(notifier->metaObject()->className()));
        for (const SettingProvider *settings : page->findChildren<SettingProvider *>())
            if (settings->hasUnsavedChanges())
                faults << where + QStringLiteral(": the settings hold unsaved changes");
        return faults;
    }

    // What the back arrow asks before it leaves: nothing for a page visited,
    // or the document editors' choice of how to close the document, which
    // they offer edited or not.
    QStringList leaveQuestion(const QString &where)
    {
        const BackGuard guard = app()->context().sideBar().onBackPressed();
        if (!guard)
            return {};
        QFuture<bool> allowed = askBeforeLeaving(guard);
        QApplication::processEvents();
        if (ModalLayer *top = ModalLayer::topLayer(window.get())) {
            const bool quitChoice = top->findChild<QWidget *>(QStringLiteral("documentQuitContent"));
            const QString text = dialogTexts(top);
            closeDialogs();
            if (quitChoice)
                return {};
            return {QStringLiteral("%1: leaving asks \"%2\"").arg(where, text)};
        }
        EXPECT_TRUE(zavo::test::waitUntil([&allowed] { return allowed.isFinished(); }, 5s))
            << "not so within 5 s";
        if (!allowed.isFinished() || allowed.isCanceled() || !allowed.result())
            return {where + QStringLiteral(": leaving is refused")};
        return {};
    }

    // One part of a page gone through, and what it left behind.
    QStringList visit(const QString &where)
    {
        const QList<ZavoToast *> before = toasts();
        QStringList faults = tabRound(where);
        faults << toastsSince(where, before) << modifiedStates(where) << leaveQuestion(where);
        ++visited;
        return faults;
    }

    // A record's tabs chosen in the side bar with the arrows and Enter.
    QStringList visitSideBarTabs(const QString &location)
    {
        QStringList faults;
        QListView *menu = shell()->sideBar()->view();
        const QStringList labels = shell()->sideBar()->entryLabels();
        for (int entry = 0; entry < labels.size(); ++entry) {
            const QString where = QStringLiteral("%1 \"%2\"").arg(location, labels[entry]);
            menu->setFocus(Qt::BacktabFocusReason);
            QApplication::processEvents();
            for (int step = 0; step < entry; ++step)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
            settle();
            if (ModalLayer *top = ModalLayer::topLayer(window.get())) {
                faults << QStringLiteral("%1: choosing the tab opens \"%2\"").arg(where, dialogTexts(top));
                closeDialogs();
            }
            const QStringList found = visit(where);
            faults << found;
            // The next tab starts from the record as stored.
            if (!found.isEmpty())
                open(location);
        }
        return faults;
    }

    // Every tab of a settings tab row (and of the rows inside them), chosen
    // by its header as the mouse does; a question on the way is a fault.
    QStringList visitSettingsTabs(SettingsTabView *tabs, const QString &where)
    {
        QStringList faults;
        for (int index = 0; index < tabs->count(); ++index) {
            QWidget *header = tabs->tabHeader(index);
            const QLabel *title = header->findChild<QLabel *>();
            const QString part = QStringLiteral("%1 › %2").arg(where, title ? title->text() : QString::number(index));
            if (index != tabs->currentIndex()) {
                tabs->changeTab(index);
                QApplication::processEvents();
                if (ModalLayer *top = ModalLayer::topLayer(window.get())) {
                    faults << QStringLiteral("%1: choosing the tab asks \"%2\"").arg(part, dialogTexts(top));
                    closeDialogs();
                    tabs->provider().setUnsavedChanges(false);
                    tabs->changeTab(index);
                }
                settle();
            }
            if (tabs->currentIndex() != index)
                continue;
            QList<SettingsTabView *> inner;
            if (QWidget *view = tabs->currentView())
                for (SettingsTabView *nested : view->findChildren<SettingsTabView *>())
                    if (nested->isVisible())
                        inner << nested;
            if (inner.isEmpty()) {
                if (QWidget *first = tabStopsIn(tabs->currentView()).value(0))
                    first->setFocus(Qt::TabFocusReason);
                faults << visit(part);
            }
            for (SettingsTabView *nested : inner)
                faults << visitSettingsTabs(nested, part);
        }
        return faults;
    }

    int visited = 0;
};

// An editor is a page that asks before it is left once it holds edits: a
// back guard, or the settings' tab rows.
TEST_F(TabOnlyWalk, TabbingThroughEveryEditorMarksNothingModifiedAndRaisesNoMessage)
{
    const auto shownToasts = keepToastsUp();
    QStringList report;
    QStringList editors;
    for (const QString &location : AppRoutes::pageLocations()) {
        if (location == QLatin1String("/login") || location.startsWith(QLatin1String("/test/")))
            continue;
        SCOPED_TRACE(location.toStdString());
        open(location);
        QWidget *page = router()->currentShellPage();
        if (!isBuiltPage(page))
            continue;
        const bool guarded = bool(app()->context().sideBar().onBackPressed());
        auto *settings = qobject_cast<GeneralSettingsPage *>(page);
        if (!settings)
            settings = page->findChild<GeneralSettingsPage *>();
        if (!guarded && !settings)
            continue;
        editors << location;
        if (settings) {
            report << visitSettingsTabs(settings->tabs(), location);
        } else if (shell()->sideBar()->entryLabels().size() > 1) {
            report << visitSideBarTabs(location);
        } else {
            if (QWidget *first = tabStopsIn(page).value(0))
                first->setFocus(Qt::TabFocusReason);
            report << visit(location);
        }
    }
    for (const char *editor : {"/customer/detail", "/supplier/detail", "/product/detail",
                               "/sale/detail", "/arrival/detail", "/tariff/detail",
                               "/settings/dashboard"})
        EXPECT_TRUE(editors.contains(QLatin1String(editor))) << editor << " was not walked; walked "
                                                             << editors.join(", ").toStdString();
    EXPECT_GT(visited, 40) << editors.join(", ").toStdString();
    EXPECT_TRUE(report.isEmpty()) << report.join(QStringLiteral("\n")).toStdString();
}

} // namespace
} // namespace zavo::testing
