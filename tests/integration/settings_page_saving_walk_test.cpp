// A settings page left while its save travels, against the local server's
// demo folder: the firm's commercial name or the invoice's mail subject
// changed, saved and at once left by the side bar's home or by closing the
// window, the server answering 900 ms later. The way out waits for the
// answer: a stored change leaves with nothing asked; a refused one is told on
// the page, which then asks whether to go on without saving, and "Annuler"
// keeps it with what was typed. Two ways out taken one after the other
// while the save travels (Escape then closing the window, the back arrow
// then signing out) wait for it together and ask once, and so does a way out
// taken once a language was deleted while the input settings' save travels.
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/top_bar/user_profile_avatar.h"
#include "components/zavo_text_form.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "late_save_walk.h"
#include "pages/settings/company_and_documents/company_settings_sub_view.h"
#include "pages/settings/configuration/accounting_configuration_settings_view.h"
#include "pages/settings/configuration/configuration_settings_view.h"
#include "pages/settings/configuration/input_configuration_settings_view.h"
#include "pages/settings/configuration/translation_language_card.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/mail/document_generic_view.h"
#include "pages/settings/mail/document_settings_sub_view.h"
#include "pages/settings/mail/document_typed_view.h"
#include "pages/settings/mail/mail_account_editor.h"
#include "pages/settings/mail/mail_account_fields.h"
#include "pages/settings/mail/mail_settings_sub_view.h"
#include "pages/settings/mail/mail_settings_view.h"
#include "pages/settings/settings_tab_view.h"
#include "services/company/company_service.h"
#include "services/configuration/configuration_service.h"
#include "services/document/document_service.h"
#include "services/mail/mail_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace zavo::testing {
namespace settings_page_saving_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Compared with the `item` of the model's rows and handed to `typedView()`; where the row stands
// in the list is looked up, never assumed to be 8.
constexpr int kInvoice = 8; // the invoice's row among the templates

// `closesTheWindow` decides two things in the test: which action is taken and which sign of
// departure is awaited, the hidden window or the home route.
struct WayOut
{
    // Becomes part of the test's name, so it must hold only characters GoogleTest accepts there
    // and differ from the other ways' labels.
    const char *what;
    bool closesTheWindow;
};

// The part of the page edited, its field and its save button.
struct Shown
{
    // Guarded because leaving may destroy the page. `field` and `save` are plain pointers, so the
    // tests check the view before they read the field again. A default `Shown`, with a null view,
    // is how an opening walk reports that it failed.
    QPointer<QWidget> view;
    ZavoTextForm *field = nullptr;
    QAbstractButton *save = nullptr;
};

// Declared ahead to break a circle: `PageEdit` names the fixture in a signature, and the fixture's
// parameter tuple holds a `PageEdit`.
class SettingsPageSaving;

// One row of the parameter table: how to reach a page, which request its save sends and how to
// read the value back. A new page needs only a new entry in `pageEdits()`.
struct PageEdit
{
    const char *what;
    // Walks the interface to the page and waits until it can be edited; an empty `Shown` makes the
    // test stop at its first assertion.
    std::function<Shown(SettingsPageSaving &)> open;
    // The path given to `answerLate()`. It must be the one the page's save button calls, or the
    // save is not the request held back.
    const char *route;
    // Asks the service anew at each call, so the tests compare what the server holds and not what
    // the page displays.
    std::function<QString()> stored;
};

// The tuple's order is that of `Combine` at the instantiation and of the `std::get` indexes in
// `caseName`; the three change together.
class SettingsPageSaving
    : public LateSaveWalk<SignedInShellTest>
    , public ::testing::WithParamInterface<std::tuple<PageEdit, WayOut, SaveAnswer>>
{
public:
    // The side bar's entry is found by its translated label. Callers check the result for null
    // before using it.
    GeneralSettingsPage *settingsPage()
    {
        auto *shell = window->findChild<ShellRouteWrapper *>();
        EXPECT_TRUE(shell->sideBar()->activate(tx("Settings", "Paramètres")));
        return page<GeneralSettingsPage>();
    }

    Shown company()
    {
        // No tab is clicked here: the company view is looked for in the settings page as it opens.
        GeneralSettingsPage *settings = settingsPage();
        CompanySettingsSubView *view = nullptr;
        // `EXPECT_TRUE` and not `ASSERT_TRUE`, as in the other opening walks: a fatal assertion
        // returns without a value, which a function returning `Shown` does not allow. The failure
        // is recorded and the null check below ends the walk.
        EXPECT_TRUE(waitUntil(
            [&] {
                view = settings ? settings->findChild<CompanySettingsSubView *>() : nullptr;
                // Not being busy is not enough, since that could also be true before a first load
                // has begun; the load count shows that one took place.
                return view && view->isVisible() && view->loadCount() > 0 && !view->isBusy();
            },
            10s))
            << "not so within 10 s";
        if (!view)
            return {};
        return {view, view->findChild<ZavoTextForm *>("companyCommercialName"), view->saveButton()};
    }

    // Goes down two levels of tabs, settings then mail, and clicks the invoice's row, since its
    // template has to be visible before its subject can be typed.
    Shown invoiceTemplate()
    {
        MailSettingsView *mail = settingsTab<MailSettingsView>(2);
        if (!mail)
            return {};
        click(mail->tabs()->tabHeader(1));
        DocumentSettingsSubView *documents = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                // The cast gives null as long as another view is the current one, so the poll also
                // waits for the tab change itself.
                documents = qobject_cast<DocumentSettingsSubView *>(mail->tabs()->currentView());
                return documents && documents->typedView(kInvoice)->templateView() != nullptr;
            },
            10s))
            << "not so within 10 s";
        if (!documents)
            return {};
        ZavoDataListBase *list = documents->list();
        ZavoDataListModel *model = list->model();
        // The row's `item` is compared only on main rows, the others being passed over.
        // `visualRect()` answers in viewport coordinates, which is why the click goes to the
        // viewport and not to the table.
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->row(row).isMain() && model->row(row).item == kInvoice)
                QTest::mouseClick(list->table()->viewport(),
                                  Qt::LeftButton,
                                  {},
                                  list->table()->visualRect(model->index(row, 0)).center());
        DocumentGenericView *invoice = documents->typedView(kInvoice)->templateView();
        // Also catches a row that was not found or a click without effect: the template then never
        // shows, and the empty result stops the test.
        if (!waitUntil([invoice] { return invoice->isVisible(); }))
            return {};
        return {invoice, invoice->subjectField(), invoice->saveButton()};
    }

    // The demo's SMTP account on the mail tab, its sender's name to change.
    Shown mailAccount()
    {
        MailSettingsView *mail = settingsTab<MailSettingsView>(2);
        MailSettingsSubView *accounts = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                // A null `mail` is carried through as a null `accounts`, so a tab that failed to
                // open ends in a timeout and not in a null dereference.
                accounts = mail ? qobject_cast<MailSettingsSubView *>(mail->tabs()->currentView())
                                : nullptr;
                return accounts && accounts->loadCount() > 0 && !accounts->isLoading();
            },
            10s))
            << "not so within 10 s";
        if (!accounts)
            return {};
        // With several SMTP accounts the last would stay selected, whereas the read-back in
        // `pageEdits()` takes the first. The case therefore relies on there being just one.
        for (int i = 0; i < accounts->accounts().size(); ++i)
            if (accounts->accounts()[i].mailType == QLatin1String(MailBase::kSmtp))
                accounts->selectMail(accounts->accounts()[i], i);
        if (!accounts->selected())
            return {};
        MailAccountEditor *editor = accounts->editor();
        return {accounts, editor->fields().senderName(), editor->saveButton()};
    }

    // The sales journal's code on the configuration's accounting tab.
    Shown accountingConfiguration()
    {
        auto *configuration = settingsTab<ConfigurationSettingsView>(4);
        if (!configuration)
            return {};
        click(configuration->tabs()->tabHeader(1));
        AccountingConfigurationSettingsView *view = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                view = qobject_cast<AccountingConfigurationSettingsView *>(
                    configuration->tabs()->currentView());
                return view && view->loadCount() > 0 && !view->isLoading();
            },
            10s))
            << "not so within 10 s";
        if (!view)
            return {};
        // The field is looked up by its configuration key, the same key the "configuration" entry
        // reads back; both must change together.
        return {view,
                view->field(QStringLiteral("accounting.sales.journal.code")),
                view->saveButton()};
    }

    // Clicks the tab at a zero-based index and waits until the current view is a `View`. Index and
    // type must agree: a mismatch ends in a recorded failure and a null result, which callers have
    // to check.
    template<class View>
    View *settingsTab(int index)
    {
        GeneralSettingsPage *settings = settingsPage();
        if (!settings)
            return nullptr;
        click(settings->tabs()->tabHeader(index));
        View *view = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            return (view = qobject_cast<View *>(settings->tabs()->currentView())) != nullptr;
        })) << "not so within 5 s";
        return view;
    }

    // The settings page's own question about dropping its edits is on top.
    bool leaveQuestionOnTop() const { return topLayerShows(unsavedChangesMessage()); }
};

// The company's entry must stay first, as `SettingsPageLeftTwice` takes its route and read-back
// through `first()`. The lambdas capture nothing, so the list can be built before any window
// exists.
QList<PageEdit> pageEdits()
{
    return {
        {"company",
         [](SettingsPageSaving &walk) { return walk.company(); },
         "/Company/Update",
         [] { return awaited(CompanyService::get()).response->commercialName.value_or(QString()); }},
        {"mailTemplate",
         [](SettingsPageSaving &walk) { return walk.invoiceTemplate(); },
         "/Document/Update",
         [] {
             // The template is read back by its type's name while the page is opened through
             // `kInvoice`; both must designate the same document.
             return awaited(DocumentService::get(QStringLiteral("SALE_INVOICE")))
                 .response->templateSubject;
         }},
        {"mailAccount",
         [](SettingsPageSaving &walk) { return walk.mailAccount(); },
         "/Mail/Settings/Update",
         [] {
             // Kept in a named variable so that the response outlives the loop; a temporary
             // reached through `response->dataList` could be gone before the first turn.
             const auto stored = awaited(MailService::getAll());
             for (const MailBase &account : stored.response->dataList)
                 if (account.mailType == QLatin1String(MailBase::kSmtp))
                     return account.senderName;
             // Without an SMTP account the stored name reads as empty.
             return QString();
         }},
        {"configuration",
         [](SettingsPageSaving &walk) { return walk.accountingConfiguration(); },
         "/Configuration/Update/Bulk",
         [] {
             return awaited(ConfigurationService::getConfigurationByKey(
                                QStringLiteral("accounting.sales.journal.code")))
                 .response->value.value_or(QString());
         }},
    };
}

TEST_P(SettingsPageSaving, TheWayOutWaitsForTheSaveThenLeavesOrAsks)
{
    const auto [edit, way, answer] = GetParam();
    const Shown shown = edit.open(*this);
    ASSERT_TRUE(shown.view);
    ASSERT_NE(shown.field, nullptr);
    // Read before anything is typed, to prove at the end of a refused save that the server's value
    // did not move.
    const QString before = edit.stored();
    // Counts the runs within one process, giving "En route 1", then "En route 2". A value left
    // stored by an earlier case thus never equals the new one, which would leave no change to
    // save.
    static int runs = 0;
    const QString typed = QStringLiteral("En route %1").arg(++runs);
    typeInto(shown.field, typed);
    // Tab takes the focus out of the field, ending the edit as a user would, before the save
    // button is expected to be enabled.
    QTest::keyClick(shown.field->lineEdit(), Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return shown.save->isEnabled(); }));
    // Held in a named variable to the end of the test, because the refusal is looked for only
    // after the question has appeared.
    const auto keep = keepToastsUp();

    // Must come before the click, or the save could leave before its answer is set to be late.
    answerLate(QString::fromLatin1(edit.route), answer.refused);
    click(shown.save);
    // `QWidget::close()` returns false when the close event is ignored, which is how the window
    // holds itself open. The side bar, in contrast, accepts the activation at once although the
    // page has yet to change.
    if (way.closesTheWindow)
        EXPECT_FALSE(window->close()) << "closed with the save still travelling";
    else
        EXPECT_TRUE(window->findChild<ShellRouteWrapper *>()->sideBar()->activate(tx("Home", "Accueil")));
    // Events are processed, not slept through, so that a question asked too early has the chance
    // to show. With an answer due after 900 ms, looking at 300 ms falls well inside the save's
    // travel.
    zavo::test::processEventsFor(300ms);
    EXPECT_FALSE(leaveQuestionOnTop()) << "asked to quit without saving while the save travels";

    if (!answer.refused) {
        if (way.closesTheWindow)
            EXPECT_TRUE(waitUntil([this] { return !window->isVisible(); }, 10s))
                << "the window stays after its change was stored";
        else
            EXPECT_TRUE(waitUntil([this] { return router()->location() == "/dashboard/home"; }, 10s))
                << "the page stays after its change was stored";
        // The departure alone does not prove that nothing was asked, hence this second look once
        // the page or window has gone.
        EXPECT_FALSE(leaveQuestionOnTop());
        EXPECT_EQ(edit.stored(), typed);
        return;
    }
    // Fatal, since the answer given below needs a dialog to go to.
    ASSERT_TRUE(waitUntil([this] { return leaveQuestionOnTop(); }, 10s)) << "no question";
    EXPECT_TRUE(toldWriteFailure(WriteFailure::refused)) << "the refusal was not told";
    answerQuestion(false);
    // The dialog's closing is awaited first, so that the page is judged after the answer took
    // effect.
    ASSERT_TRUE(waitUntil([this] { return !leaveQuestionOnTop(); }));
    EXPECT_TRUE(window->isVisible());
    // Fatal because `field` is not guarded: reading its text below is valid only while the view
    // exists.
    ASSERT_FALSE(shown.view.isNull()) << "the page went with what was typed";
    EXPECT_TRUE(shown.view->isVisible());
    EXPECT_EQ(shown.field->text(), typed);
    EXPECT_EQ(edit.stored(), before);
}

// Joins the three labels in the tuple's order: the company's page left by the side bar gives
// "company_home_" followed by the answer's label.
std::string caseName(const ::testing::TestParamInfo<std::tuple<PageEdit, WayOut, SaveAnswer>> &info)
{
    return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).what + "_"
           + std::get<2>(info.param).what;
}

// Four pages and two ways make eight cases for each entry of `kSaveAnswers`.
INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         SettingsPageSaving,
                         ::testing::Combine(::testing::ValuesIn(pageEdits()),
                                            ::testing::Values(WayOut{"home", false},
                                                              WayOut{"closingTheWindow", true}),
                                            ::testing::ValuesIn(kSaveAnswers)),
                         caseName);

// The firm's commercial name saved, then left twice while the save travels.
struct TwoWaysOut
{
    const char *what;
    // The first way out, then the second; the first again once "Annuler" kept the page.
    void (*first)(QWidget &window);
    // Called while the save still travels, right after `first`. Both are plain functions without
    // captures, hence the window passed in.
    void (*second)(QWidget &window);
    // Where the stored change leads: the window closed or the sign-in page.
    bool closesTheWindow;
};

// Where the keys are once the save button, disabled while its save travels,
// has handed them on, as a clerk's next key finds them.
void pressEscape(QWidget &)
{
    // A failed assertion leaves only this function, not the test that called it; the test looks at
    // `HasFatalFailure()` for that reason.
    ASSERT_TRUE(waitUntil([] { return QApplication::focusWidget() != nullptr; })) << "no focus";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// Fits as a second way only: `first` is called again once the save has been answered, when the
// message below would no longer be true.
void closeTheWindow(QWidget &window)
{
    EXPECT_FALSE(window.close()) << "closed with the save still travelling";
}

void pressTheBackArrow(QWidget &window)
{
    click(window.findChild<TopBarWidget *>()->backButton());
}

void signOut(QWidget &window)
{
    UserProfileAvatar *avatar = window.findChild<TopBarWidget *>()->avatar();
    click(avatar);
    // Fatal, as the entry clicked next is looked for in the opened menu.
    ASSERT_TRUE(avatar->isMenuOpen());
    click(avatar->menu()->findChild<QWidget *>("avatarMenuItem"));
}

// Templated on the parameter so that suites with different parameters share the count of
// questions.
template<class Param>
class SettingsLeaveWalk
    : public LateSaveWalk<SignedInShellTest>
    , public ::testing::WithParamInterface<Param>
{
protected:
    // How many dialogs over the window ask about dropping the page's edits.
    int leaveQuestions() const
    {
        // Goes through all the window's layers, where a look at the top one alone would miss a
        // second question lying under the first.
        int asked = 0;
        for (ModalLayer *layer : ModalLayer::layers(this->window.get()))
            for (QLabel *label : layer->findChildren<QLabel *>())
                if (label->text() == unsavedChangesMessage())
                    ++asked;
        return asked;
    }
};

using SettingsPageLeftTwice = SettingsLeaveWalk<std::tuple<TwoWaysOut, SaveAnswer>>;

TEST_P(SettingsPageLeftTwice, BothWaysOutWaitForTheSaveAndAskOnce)
{
    const auto [ways, answer] = GetParam();
    // Only the route and the read-back are used. The entry's `open` takes a `SettingsPageSaving`,
    // which this fixture is not, so the walk to the page is written out below.
    const PageEdit edit = pageEdits().first();
    auto *shell = window->findChild<ShellRouteWrapper *>();
    ASSERT_TRUE(shell->sideBar()->activate(tx("Settings", "Paramètres")));
    CompanySettingsSubView *view = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            auto *settings = current<GeneralSettingsPage>();
            view = settings ? settings->findChild<CompanySettingsSubView *>() : nullptr;
            return view && view->isVisible() && view->loadCount() > 0 && !view->isBusy();
        },
        10s));
    // The plain `view` cannot tell whether the page was destroyed; this guarded copy is what the
    // test asks after the ways out.
    QPointer<CompanySettingsSubView> shown(view);
    auto *field = view->findChild<ZavoTextForm *>("companyCommercialName");
    const QString before = edit.stored();
    static int runs = 0;
    // The prefix differs from the other suite's "En route", so the two counters cannot produce the
    // same name.
    const QString typed = QStringLiteral("Deux sorties %1").arg(++runs);
    typeInto(field, typed);
    QTest::keyClick(field->lineEdit(), Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return view->saveButton()->isEnabled(); }));
    const auto keep = keepToastsUp();

    answerLate(QString::fromLatin1(edit.route), answer.refused);
    click(view->saveButton());
    ways.first(*window);
    ways.second(*window);
    // Picks up a fatal failure inside either way out, which would otherwise let the test go on as
    // if both had been taken.
    ASSERT_FALSE(HasFatalFailure());
    zavo::test::processEventsFor(300ms);
    EXPECT_EQ(leaveQuestions(), 0) << "asked to quit without saving while the save travels";
    if (!answer.refused) {
        // The second way's destination is the one expected: after the back arrow and then signing
        // out, the sign-in page and not the previous page.
        if (ways.closesTheWindow)
            EXPECT_TRUE(waitUntil([this] { return !window->isVisible(); }, 10s))
                << "the window stays after its change was stored";
        else
            EXPECT_TRUE(waitUntil([this] { return router()->location() == "/login"; }, 10s))
                << "still signed in after the change was stored: "
                << router()->location().toStdString();
        EXPECT_EQ(leaveQuestions(), 0);
        // Signing out ended the session that the read-back needs, so one is opened again; closing
        // the window calls for nothing of the kind.
        if (!ways.closesTheWindow)
            keepSession(QStringLiteral("admin"), QStringLiteral("admin")); // to read it back
        EXPECT_EQ(edit.stored(), typed);
        return;
    }
    ASSERT_TRUE(waitUntil([this] { return leaveQuestions() > 0; }, 10s)) << "no question";
    // The wait above ends at the first question. These 300 ms leave time for a second one to
    // appear before they are counted.
    zavo::test::processEventsFor(300ms);
    EXPECT_EQ(leaveQuestions(), 1) << "asked more than once";
    EXPECT_TRUE(toldWriteFailure(WriteFailure::refused)) << "the refusal was not told";
    answerQuestion(false);
    // A single answer has to bring the count to zero, which also shows that no other question was
    // queued behind it.
    ASSERT_TRUE(waitUntil([this] { return leaveQuestions() == 0; }));
    ASSERT_FALSE(shown.isNull()) << "the page went with what was typed";
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(field->text(), typed);
    // Escape is sent to whichever widget has the focus, so the focus is put back on the page
    // before the first way is tried again.
    field->lineEdit()->setFocus();
    // No save travels any more, so the question is due at once. This shows that the earlier wait
    // left nothing behind that would block or silence a later way out.
    ways.first(*window);
    EXPECT_TRUE(waitUntil([this] { return leaveQuestions() == 1; }))
        << ways.what << ": the first way out no longer asks once the question was answered";
    answerQuestion(false);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(edit.stored(), before);
}

INSTANTIATE_TEST_SUITE_P(
    WaysAndAnswers,
    SettingsPageLeftTwice,
    ::testing::Combine(
        ::testing::Values(
            TwoWaysOut{"EscapeThenClosingTheWindow", &pressEscape, &closeTheWindow, true},
            TwoWaysOut{"theBackArrowThenSigningOut", &pressTheBackArrow, &signOut, false}),
        ::testing::ValuesIn(kSaveAnswers)),
    [](const ::testing::TestParamInfo<std::tuple<TwoWaysOut, SaveAnswer>> &info) {
        // Gives for instance "EscapeThenClosingTheWindow_" followed by the answer's label.
        return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).what;
    });

using InputSettingsSavingWithALanguageDeleted = SettingsLeaveWalk<SaveAnswer>;

// The sale invoice's prefix saved, a language deleted from the same page
// while the save travels, the deletion answered at once, then the side bar's
// home: the way out still waits for the save.
TEST_P(InputSettingsSavingWithALanguageDeleted, TheWayOutWaitsForTheSaveAfterTheDeletion)
{
    const SaveAnswer answer = GetParam();
    static int runs = 0;
    // Numbered so that the language can be told from those of earlier runs, the delete button
    // being found by name. It is created before the page opens, so the page's own load brings it
    // in.
    const QString language = QStringLiteral("Langue en passant %1").arg(++runs);
    ASSERT_TRUE(awaited(ConfigurationService::createLanguage(LanguageCreate{language})).response);
    const QString key = QStringLiteral("sale_invoice.prefix");
    const auto stored = [&key] {
        return awaited(ConfigurationService::getConfigurationByKey(key))
            .response->value.value_or(QString());
    };
    const QString before = stored();
    auto *shell = window->findChild<ShellRouteWrapper *>();
    ASSERT_TRUE(shell->sideBar()->activate(tx("Settings", "Paramètres")));
    GeneralSettingsPage *settings = page<GeneralSettingsPage>();
    ASSERT_NE(settings, nullptr);
    click(settings->tabs()->tabHeader(4));
    // Guarded because the polls below go on after the way out, when the page may already be
    // destroyed.
    QPointer<InputConfigurationSettingsView> view;
    TranslationLanguageCard *card = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            view = settings->tabs()->currentView()->findChild<InputConfigurationSettingsView *>();
            card = view ? view->findChild<TranslationLanguageCard *>() : nullptr;
            // The card and the view around it load separately: the card must have its languages
            // and the view its fields before either is used.
            return card && !card->isLoading() && view->loadCount() > 0 && !view->isLoading();
        },
        10s));
    // Pairs buttons and languages by position, so the language at index 2 has the third button,
    // and stays within the shorter of the two lists. It searches anew at each call: null means the
    // language is no longer listed, which the test later takes as the sign of its deletion.
    const auto bin = [&]() -> QToolButton * {
        const QList<QToolButton *> bins = card->findChildren<QToolButton *>(
            QStringLiteral("translationLanguageDelete"));
        for (int i = 0; i < card->languages().size() && i < bins.size(); ++i)
            if (card->languages()[i].name == language)
                return bins[i];
        return nullptr;
    };
    ASSERT_NE(bin(), nullptr);
    auto *field = view->findChild<ZavoTextForm *>(key);
    const QString typed = QStringLiteral("EP%1").arg(runs);
    // Uses the counter already raised above: the first run types "EP1".
    typeInto(field, typed);
    QTest::keyClick(field->lineEdit(), Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return view->saveButton()->isEnabled(); }));
    const auto keep = keepToastsUp();

    // Holds back this route alone, so the deletion can be answered while the save is still on its
    // way.
    answerLate(QStringLiteral("/Configuration/Update/Bulk"), answer.refused);
    click(view->saveButton());
    click(bin());
    // True accepts here the deletion's own confirmation, not a question about leaving the page.
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return !card->isLoading() && !bin(); }, 10s))
        << "the language was not deleted";
    // Guards the premise: had the deletion outlasted the save's delay, the way out would no longer
    // meet a travelling save and the rest would prove nothing.
    ASSERT_TRUE(view->isLoading()) << "the save was answered before the way out";
    EXPECT_TRUE(shell->sideBar()->activate(tx("Home", "Accueil")));
    // Remembers a question seen at any poll while the view was loading. A fixed pause as in the
    // other tests would not do, since the deletion has already used an unknown part of the delay.
    bool askedWhileSaving = false;
    EXPECT_TRUE(waitUntil(
        [&] {
            askedWhileSaving = askedWhileSaving
                               || (leaveQuestions() > 0 && view && view->isLoading());
            // Ends either with the view gone, after a stored change, or with its loading over,
            // after a refusal.
            return !view || !view->isLoading();
        },
        10s))
        << "not so within 10 s";
    EXPECT_FALSE(askedWhileSaving) << "asked to quit without saving while the save travels";
    if (!answer.refused) {
        EXPECT_TRUE(waitUntil([this] { return router()->location() == "/dashboard/home"; }, 10s))
            << "the page stays after its change was stored";
        EXPECT_EQ(leaveQuestions(), 0);
        EXPECT_EQ(stored(), typed);
        return;
    }
    ASSERT_TRUE(waitUntil([this] { return leaveQuestions() > 0; }, 10s)) << "no question";
    EXPECT_TRUE(toldWriteFailure(WriteFailure::refused)) << "the refusal was not told";
    answerQuestion(false);
    ASSERT_TRUE(waitUntil([this] { return leaveQuestions() == 0; }));
    // Must precede the lines below, which reach through the view and its unguarded field.
    ASSERT_FALSE(view.isNull()) << "the page went with what was typed";
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(field->text(), typed);
    EXPECT_EQ(stored(), before);
}

// The answer is the only parameter, so its label is the whole case name and has to be unique
// within `kSaveAnswers`.
INSTANTIATE_TEST_SUITE_P(Answers,
                         InputSettingsSavingWithALanguageDeleted,
                         ::testing::ValuesIn(kSaveAnswers),
                         [](const ::testing::TestParamInfo<SaveAnswer> &info) {
                             return info.param.what;
                         });

} // namespace settings_page_saving_walk
} // namespace zavo::testing
