// A table of dialogs left while a deletion they sent travels, against the
// local server's demo folder: a remainder type and a remainder motif of the
// settings' value lists, a tax rate's accounting breakdown and a translation
// language of the settings, each deleted from its row and confirmed, then
// left by Escape (the back arrow for the settings), by closing the window or
// by deleting it again from its row, the server answering 900 ms later,
// deleted or refused. The dialog waits for the answer: deleted, it goes (or
// no longer lists the record); refused, the refusal is told and the record
// stays.
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/text_form_selector/value_list_selector_page.h"
#include "components/top_bar/top_bar_widget.h"
#include "dialog_save_table_walk.h"
#include "pages/accounting/accounting_dashboard_page.h"
#include "pages/accounting/tax_extended_accounting_breakdown_page.h"
#include "pages/settings/configuration/translation_language_card.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "pages/settings/value_lists/value_record_list_page.h"
#include "services/accounting/accounting_service.h"
#include "services/configuration/configuration_service.h"
#include "services/remainder_type/remainder_type_service.h"
#include "services/value_list/value_list_service.h"

#include <QApplication>
#include <QPointer>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace zavo::testing {
namespace dialog_delete_table_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// A dialog showing the record to delete.
struct DeletionDialog
{
    // Turns null when the dialog is destroyed, which lets the walk check for its departure without
    // touching a dead widget. Left null by an opener that failed.
    QPointer<QWidget> content;
    // What the record's row "Supprimer" runs.
    std::function<void()> pressDelete;
    // The full text of the confirmation, with the record's own code and name where it has them, so
    // that a question about another record is not taken for this one.
    QString question;
    // The dialog still lists the record.
    std::function<bool()> listed;
};

// One dialog of the table: the deletion's path, how the dialog is opened on
// a record of its own, and whether the server still holds it.
struct DeletedRecord
{
    // Kept as a bare pointer, which suits the string literals the tests pass.
    const char *route;
    // Has to run before `stored`: the remainder openers choose the code that `stored` then looks
    // for.
    std::function<DeletionDialog()> open;
    std::function<bool()> stored;
};

// Each opener makes sure its record exists on the server, brings up the list showing it and
// returns a DeletionDialog. walkDeletion then plays the same scenario on whichever one it is
// given. The matching "stored" method asks the server itself, so the list on screen and the
// server's records are checked separately.
class DialogsDeleting : public DialogTableWalk
{
protected:
    // Opens the dialog, sends the deletion with a delayed answer, tries to leave, checks that the
    // dialog held, then checks the outcome for this answer and this way out. It returns void
    // because the ASSERT macros leave the function with a plain return.
    void walkDeletion(const DeletedRecord &record)
    {
        const auto [way, answer] = GetParam();
        // Held in a named variable to last until the end of the walk, where the refusal's message
        // is looked for.
        const auto keep = keepToastsUp();
        const DeletionDialog shown = record.open();
        ASSERT_TRUE(shown.content) << "the dialog never showed";
        // Without this, a record that was never created would satisfy the last check, which
        // expects it gone.
        ASSERT_TRUE(record.stored());
        const auto asks = [&] { return topLayerShows(shown.question); };
        // Set up before the press, so that the delay and the chosen answer are in place when the
        // confirmation sends the request.
        answerLate(QString::fromLatin1(record.route), answer.refused);
        shown.pressDelete();
        ASSERT_TRUE(waitUntil(asks));
        answerQuestion(true);
        // The question has to be gone before the way out is tried: Escape would otherwise go to it
        // rather than to the dialog, and a later `asks()` could not tell a second question from
        // the first.
        ASSERT_TRUE(waitUntil([&] { return !asks(); }));
        // Takes the press and the question's check as well as the way out, since one of the ways
        // is to press delete a second time.
        leaveWhileDeleting(way, shown.pressDelete, asks);
        // A deletion on its way is no unsaved entry, so leaving must wait without asking whether
        // to quit.
        EXPECT_FALSE(quitQuestionOnTop());
        EXPECT_TRUE(shown.content && shown.content->isVisible())
            << "the dialog went before the deletion was answered";
        // A refusal ends the same for the three ways out: it is told and the server keeps the
        // record. The checks after this block are for an accepted deletion.
        if (answer.refused) {
            EXPECT_TRUE(toldWriteFailure(WriteFailure::refused)) << "the refusal was not told";
            EXPECT_TRUE(record.stored());
            return;
        }
        // What is awaited depends on the way out: the window closes, the dialog goes, or, after a
        // second press, the dialog stays and drops the row. In that last case a dialog that
        // disappeared fails the check, as `content` would be null.
        if (way == WayOut::closingTheWindow)
            EXPECT_TRUE(waitUntil([this] { return !window->isVisible(); }, 10s))
                << "the window stays after the record was deleted";
        else if (way == WayOut::escape)
            EXPECT_TRUE(
                waitUntil([&] { return shown.content.isNull() || !shown.content->isVisible(); },
                          10s))
                << "the dialog stays after the record was deleted";
        else
            EXPECT_TRUE(waitUntil([&] { return shown.content && !shown.listed(); }, 10s))
                << "the dialog still lists the deleted record";
        EXPECT_FALSE(record.stored());
    }

    // A remainder type made for the run, in the settings' list of them.
    DeletionDialog remainderTypeList()
    {
        // Static, because each case gets a new fixture: the codes run SUP1, SUP2, SUP3 through the
        // process, so a record left by a refused case does not clash with the next one.
        static int runs = 0;
        m_code = QStringLiteral("SUP%1").arg(++runs);
        RemainderTypeCreate body;
        body.code = m_code;
        body.name = QStringLiteral("Reliquat à supprimer");
        if (!awaited(RemainderTypeService::createRemainderType(body)).response)
            return {};
        // The list is opened after the record is created, so its load can include it.
        QPointer<ValueRecordListPage> list = remainderTypes();
        if (!list)
            return {};
        // A local copy for the lambdas, which then depend on neither the fixture nor a later
        // change of m_code.
        const QString code = m_code;
        // Also false when the list is gone or has no records yet, so the same function serves to
        // wait for the row to appear and, after the deletion, to disappear.
        const auto listed = [list, code] {
            return list && list->records()
                   && std::any_of(list->records()->cbegin(),
                                  list->records()->cend(),
                                  [&code](const ValueRecord &r) { return r.code == code; });
        };
        if (!waitUntil(listed, 10s))
            return {};
        // Searches the records again at each press instead of keeping one, as the list may have
        // been reloaded between the first press and the second. If the row has gone, the press
        // does nothing.
        const auto press = [list, code] {
            if (!list || !list->records())
                return;
            for (const ValueRecord &record : *list->records())
                if (record.code == code)
                    list->onDeletePressed(record);
        };
        // `arg` with two strings fills both places in one pass. The first run in English asks:
        // Delete the remainder type "SUP1 - Reliquat à supprimer"?
        return {list.data(),
                press,
                tx("Delete the remainder type \"%1 - %2\"?",
                   "Supprimer le type de reliquat « %1 - %2 » ?")
                    .arg(code, QStringLiteral("Reliquat à supprimer")),
                listed};
    }

    // Looks for m_code, so it is meaningful once remainderTypeList has set it.
    bool remainderTypeStored() const
    {
        const auto stored = awaited(RemainderTypeService::getAll()).response->dataList;
        return std::any_of(stored.cbegin(), stored.cend(), [this](const RemainderType &type) {
            return type.code == m_code;
        });
    }

    // A remainder motif made for the run, in the settings' list of them.
    DeletionDialog remainderMotifList()
    {
        // A counter of its own, separate from the one in remainderTypeList, giving MSUP1, MSUP2
        // and so on.
        static int runs = 0;
        m_code = QStringLiteral("MSUP%1").arg(++runs);
        ValueItemCreate body;
        body.code = m_code;
        body.name = QStringLiteral("Motif à supprimer");
        // The order matters: the value is created first, and the tile is opened only if that
        // succeeded, so the page loads a list that already holds it.
        if (!awaited(ValueListService::createValueItem(body, kRemainderMotifs)).response
            || !openValueListTile(kRemainderMotifs))
            return {};
        // Assigned inside the wait: each poll searches the window again until the page exists.
        QPointer<ValueListSelectorPage> list;
        EXPECT_TRUE(waitUntil([&] {
            return (list = window->findChild<ValueListSelectorPage *>()) != nullptr;
        })) << "not so within 5 s";
        const QString code = m_code;
        // Plays the same part as in remainderTypeList, over the page's items, which may be null
        // until they are loaded.
        const auto listed = [list, code] {
            return list && list->items()
                   && std::any_of(list->items()->cbegin(),
                                  list->items()->cend(),
                                  [&code](const ValueItem &item) { return item.code == code; });
        };
        if (!waitUntil(listed, 10s))
            return {};
        const auto press = [list, code] {
            if (!list || !list->items())
                return;
            for (const ValueItem &item : *list->items())
                if (item.code == code)
                    list->onDeletePressed(item);
        };
        return {list.data(),
                press,
                tx("Delete the value \"%1 - %2\"?", "Supprimer la valeur « %1 - %2 » ?")
                    .arg(code, QStringLiteral("Motif à supprimer")),
                listed};
    }

    // Reads the same value list the opener wrote to, and finds the value by the code in m_code.
    bool remainderMotifStored() const
    {
        const auto stored = awaited(ValueListService::getValueList(kRemainderMotifs)).response;
        return std::any_of(stored->cbegin(), stored->cend(), [this](const ValueItem &item) {
            return item.code == m_code;
        });
    }

    // Gives the id of the test's own breakdown, or nothing. The server narrows the rows to the tax
    // rate; the charge is matched here, and a row that also names a product charge is passed over
    // as a different breakdown.
    static std::optional<qint64> taxBreakdownStored()
    {
        TaxExtendedAccountingBreakdownFilter filter;
        filter.taxEntryId = kTaxEntry;
        const auto stored = awaited(AccountingService::getTaxExtendedAccountingBreakdowns(filter));
        for (const TaxExtendedAccountingBreakdown &row : stored.response->dataList)
            if (row.thirdPartyAccountingChargeId == kThirdPartyCharge
                && !row.productAccountingChargeId)
                return row.id;
        return std::nullopt;
    }

    // A breakdown of the demo's second tax rate for a charge of its own,
    // made when a run before has not left it, in the rate's dialog.
    DeletionDialog taxRateBreakdowns()
    {
        // The body sets no product charge, which is what lets taxBreakdownStored recognise the row
        // afterwards.
        if (!taxBreakdownStored()) {
            TaxExtendedAccountingBreakdownCreate body;
            body.taxEntryId = kTaxEntry;
            body.thirdPartyAccountingChargeId = kThirdPartyCharge;
            body.salesAccountingId = kSalesAccount;
            if (!awaited(AccountingService::createTaxExtendedAccountingBreakdown(body)).response)
                return {};
        }
        // Read back from the server whether the row was just made or was already there, so both
        // cases go on with the same id.
        const qint64 id = *taxBreakdownStored();
        // The dashboard's own content does not matter here, so being on the page is enough; the
        // wait for rows comes later, in the dialog.
        auto *dashboard = pageAt<AccountingDashboardPage>("/accounting/dashboard",
                                                          [](AccountingDashboardPage *) {
                                                              return true;
                                                          });
        if (!dashboard)
            return {};
        openTaxRateBreakdowns(dashboard, kTaxEntry);
        QPointer<TaxExtendedAccountingBreakdownPage> page;
        EXPECT_TRUE(waitUntil([&] {
            return (page = dialog<TaxExtendedAccountingBreakdownPage>()) != nullptr;
        })) << "not so within 5 s";
        // A list still loading counts as not showing the row, so the opener goes on once the rows
        // are in and the breakdown is among them.
        const auto listed = [page, id] {
            if (!page || page->list()->isLoading())
                return false;
            const auto &rows = page->list()->items();
            return std::any_of(rows.cbegin(), rows.cend(), [id](const auto &row) {
                return row.item.id == id;
            });
        };
        if (!waitUntil(listed, 10s))
            return {};
        // The press passes the id straight to the page, with no search of the rows as in the
        // remainder lists, and does nothing once the page is gone.
        return {page.data(),
                [page, id] {
                    if (page)
                        page->onDeleteRecord(id);
                },
                tx("Do you want to delete this accounting breakdown?",
                   "Voulez-vous supprimer la ventilation comptable ?"),
                listed};
    }

    // One constant for creating, opening and checking, so that the three cannot drift to different
    // lists.
    static inline const QString kRemainderMotifs = QStringLiteral("REMAINDER_MOTIF");
    static constexpr qint64 kTaxEntry = 2;
    // Marks the row as the test's own: taxBreakdownStored recognises it by this charge, so a demo
    // breakdown of the same rate using it without a product charge would be taken for it and
    // deleted.
    static constexpr qint64 kThirdPartyCharge = 42;
    static constexpr qint64 kSalesAccount = 4481; // 707100
    // Code of the record made by the current case, set by the two remainder openers; the tax rate
    // test goes by id and leaves it empty.
    QString m_code;
};

// The braces fill a DeletedRecord in order: the path to delay, the opener, then the server check.
TEST_P(DialogsDeleting, ARemainderTypeDeletedWaitsForItsDeletion)
{
    walkDeletion({"/RemainderType/Delete",
                  [this] { return remainderTypeList(); },
                  [this] { return remainderTypeStored(); }});
}

TEST_P(DialogsDeleting, ARemainderMotifDeletedWaitsForItsDeletion)
{
    walkDeletion({"/ValueList/Delete",
                  [this] { return remainderMotifList(); },
                  [this] { return remainderMotifStored(); }});
}

// The check needs nothing from the fixture, as the breakdown is known by its constants rather than
// by a code made for the run.
TEST_P(DialogsDeleting, ATaxRateBreakdownDeletedWaitsForItsDeletion)
{
    walkDeletion({"/Accounting/TaxExtendedAccountingBreakdown/Delete",
                  [this] { return taxRateBreakdowns(); },
                  [] { return taxBreakdownStored().has_value(); }});
}

// The settings' translation languages are a card of the input settings, not
// a dialog: leaving the settings by the back arrow or closing the window
// waits for the deletion as a dialog's way out does.
TEST_P(DialogsDeleting, ATranslationLanguageDeletedWaitsForItsDeletion)
{
    // Follows the steps of walkDeletion, written out here because there is no dialog to watch:
    // what must hold is the router's location, and the ways out act on the settings page.
    const auto [way, answer] = GetParam();
    const auto keep = keepToastsUp();
    // The name is the one thing the test knows the language by, so it has to differ from case to
    // case: a refused case leaves its language behind.
    static int runs = 0;
    const QString name = QStringLiteral("Langue à supprimer %1").arg(++runs);
    ASSERT_TRUE(awaited(ConfigurationService::createLanguage(LanguageCreate{name})).response);
    const auto stored = [&name] {
        const auto languages = awaited(ConfigurationService::getLanguages()).response->dataList;
        return std::any_of(languages.cbegin(), languages.cend(), [&name](const Language &l) {
            return l.name == name;
        });
    };
    auto *shell = window->findChild<ShellRouteWrapper *>();
    ASSERT_TRUE(shell->sideBar()->activate(tx("Settings", "Paramètres")));
    QPointer<GeneralSettingsPage> settings = page<GeneralSettingsPage>();
    ASSERT_NE(settings, nullptr);
    // The tab is chosen by position, counted from 0, so moving the tabs in the settings would
    // require changing this index.
    click(settings->tabs()->tabHeader(4));
    QPointer<TranslationLanguageCard> card;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Looked up again at each poll in the tab then showing, because the view and its card
            // may not be there right after the click.
            card = settings->tabs()->currentView()->findChild<TranslationLanguageCard *>();
            return card && !card->isLoading();
        },
        10s));
    // Pairs the buttons with the languages by position: the third button found is taken to delete
    // the third language. Searched anew at each call, since a reload may replace the buttons; null
    // means the language is not listed.
    const auto bin = [&]() -> QToolButton * {
        const QList<QToolButton *> bins = card->findChildren<QToolButton *>(
            QStringLiteral("translationLanguageDelete"));
        for (int i = 0; i < card->languages().size() && i < bins.size(); ++i)
            if (card->languages()[i].name == name)
                return bins[i];
        return nullptr;
    };
    ASSERT_NE(bin(), nullptr);
    const QString question = tx(QStringLiteral("Delete language \"%1\"? It can only be deleted "
                                               "if no translation uses it.")
                                    .arg(name),
                                QStringLiteral("Supprimer la langue « %1 » ? Elle ne pourra être "
                                               "supprimée que si aucune traduction ne l'utilise.")
                                    .arg(name));
    const auto asks = [&] { return topLayerShows(question); };
    answerLate(QStringLiteral("/Configuration/Language/Delete"), answer.refused);
    click(bin());
    ASSERT_TRUE(waitUntil(asks));
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return !asks(); }));
    // Noted once the question has gone and before the way out is tried, so any later difference
    // comes from leaving.
    const QString location = router()->location();
    switch (way) {
    case WayOut::escape:
        click(window->findChild<TopBarWidget *>()->backButton());
        break;
    case WayOut::closingTheWindow:
        // QWidget::close() returns false when the window refuses to close, which is what it must
        // do while the deletion travels.
        EXPECT_FALSE(window->close()) << "closed with the deletion still travelling";
        break;
    case WayOut::secondPress:
        // The row may have no button at this point; then there is nothing to press, and the checks
        // below still apply.
        if (QToolButton *again = bin())
            click(again);
        break;
    }
    // Long enough for a wrong departure or a second question to show, yet well inside the 900 ms
    // before the answer, so the checks that follow see the deletion still travelling.
    zavo::test::processEventsFor(300ms);
    EXPECT_FALSE(asks()) << "asked again to delete a language being deleted";
    // After a failed check the extra question is answered all the same, so that it does not stand
    // in the way of the remaining steps.
    if (asks())
        answerQuestion(true);
    EXPECT_EQ(router()->location(), location)
        << "the settings went before the deletion was answered";
    // With a refusal, the message and the language still on the server are the outcome, whichever
    // way out was tried.
    if (answer.refused) {
        EXPECT_TRUE(toldWriteFailure(WriteFailure::refused)) << "the refusal was not told";
        EXPECT_TRUE(stored());
        return;
    }
    // The way out that was held back must now complete: the window closes or the location changes.
    // After a second press nothing was leaving, so the card must still be there, loaded and
    // without the language.
    if (way == WayOut::closingTheWindow)
        EXPECT_TRUE(waitUntil([this] { return !window->isVisible(); }, 10s))
            << "the window stays after the language was deleted";
    else if (way == WayOut::escape)
        EXPECT_TRUE(waitUntil([&] { return router()->location() != location; }, 10s))
            << "the settings stay after the language was deleted";
    else
        EXPECT_TRUE(waitUntil([&] { return card && !card->isLoading() && !bin(); }, 10s))
            << "the card still lists the deleted language";
    // The screen alone would not prove the deletion, so the server's own list is asked last.
    EXPECT_FALSE(stored());
}

// Gives the four deletions the same combinations of way out and answer as the creating dialogs'
// table, one run for each.
INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         DialogsDeleting,
                         ::testing::ValuesIn(kWaysAndAnswers),
                         wayAndAnswerName);

} // namespace dialog_delete_table_walk
} // namespace zavo::testing
