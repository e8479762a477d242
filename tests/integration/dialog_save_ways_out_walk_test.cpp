// A dialog left while its save travels, against the local server's demo
// folder: a module's settings (one sent through the settings frame, the B2B
// portal's through its own save), a customer's deposit return, and an
// account and a cart line of a customer's portal, a field changed, the save
// pressed and at once Escape (a warehouse's form also by closing the
// window), the server answering 900 ms later; a supply module's new status
// and a B2B portal's theme also by closing the window and by pressing their
// save again; a B2B portal's section and sub-level by Escape and by closing
// the window; a supply status deleted, and a line of a customer's portal
// cart removed, by Escape and by closing the window.
// The warehouse's form is also left by Escape and then by closing the window
// while its save travels.
#include "dialog_save_ways_out_walk.h"

#include "customer_b2b_tab_walk.h"
#include "marketplace_walk_fixture.h"
#include "pages/deposit/deposit_return_list_page.h"
#include "pages/deposit/views/deposit_return_detail_view.h"
#include "pages/module/b2b_category_page.h"
#include "pages/module/b2b_theme_page.h"
#include "pages/module/module_b2b_view.h"
#include "pages/module/module_quadra_view.h"
#include "pages/module/module_supply_input_view.h"
#include "pages/module/supply_status_detail_page.h"
#include "pages/warehouse/warehouse_add_or_update_page.h"
#include "pages/warehouse/warehouse_list_page.h"
#include "services/b2b/b2b_admin_service.h"
#include "services/deposit/deposit_service.h"
#include "services/provisioning/provisioning_service.h"
#include "services/stock/stock_service.h"

#include <QPlainTextEdit>
#include <QPointer>

#include <algorithm>
#include <functional>

namespace zavo::testing {
namespace dialog_save_ways_out_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

using ModuleSettingsSaving = DialogSaveWaysOut<MarketplaceWalk>;

// One module's settings page as the test below sees it. Both pages go through the same steps, so
// what differs is kept here: the code that installs and opens the module, the route its save is
// sent to, the field to retype and the way to read that field back from the server.
struct ModuleEdit
{
    const char *code;
    // Handed to answerLate, so it has to be the route this page's save really uses; with another
    // one the save would not be held back and the way out would have nothing to wait for.
    const char *route;
    // Takes the common frame and casts it to the page's own class without a check, so it may only
    // be given the view opened with the same entry's `code`.
    std::function<ZavoTextForm *(ModuleSettingsFrame *)> field;
    // Asks the server on every call rather than the page, so it tells what was written and not
    // what is shown. A parameter without a value reads as an empty string.
    std::function<QString()> stored;
};

// The entries hold no state of their own, so the test can build the list twice: once to install
// what is missing, once to walk the pages.
QList<ModuleEdit> moduleEdits()
{
    return {
        {"QUADRA",
         "/Module/Quadra/Update",
         [](ModuleSettingsFrame *view) {
             return static_cast<ModuleQuadraView *>(view)->analyticCenterField();
         },
         [] {
             return awaited(ModuleService::getQuadraModule())
                 .response->parameters.analyticCenter.value_or(QString());
         }},
        {"B2B",
         "/Module/B2b/Update",
         [](ModuleSettingsFrame *view) {
             return static_cast<ModuleB2bView *>(view)->welcomeTitleField();
         },
         [] {
             return awaited(ModuleService::getB2bModule())
                 .response->parameters.welcomeTitle.value_or(QString());
         }},
    };
}

TEST_P(ModuleSettingsSaving, EscapeWaitsForTheSaveThenClosesOrAsks)
{
    // The same answer serves both modules of the run, and refused() in the base class reads it
    // from the same parameter.
    const SaveAnswer &answer = this->GetParam();
    signIn("admin");
    ASSERT_FALSE(HasFatalFailure());
    // A module already active is left alone, so the test starts from either state, including the
    // one a previous run left behind.
    for (const ModuleEdit &edit : moduleEdits())
        if (!modules().isActive(*moduleCodeFrom(edit.code)))
            ASSERT_TRUE(awaited(ModuleService::installModule(edit.code)).response) << edit.code;
    // The installs above went straight to the service, so the module list is read again and
    // applied before the marketplace opens; the pages opened next belong to modules that have to
    // count as active.
    modules().applyAllModules(*awaited(ModuleService::getAllModules()).response);
    openMarketplace();
    // The refusal is looked for after the question has come up, so its toast must still be there
    // by then. The guard is held until the test ends, which is why toasts are dismissed by hand
    // after each module.
    const auto keep = keepToastsUp();
    // Static, so the number goes on from one answer to the next within a process: Late1 and Late2
    // in the first run, Late3 and Late4 in the second. A repeated text could already be the stored
    // one, and the field would then hold no change to save.
    static int runs = 0;
    for (const ModuleEdit &edit : moduleEdits()) {
        SCOPED_TRACE(edit.code);
        // Guarded because the page may be deleted once its dialog closes; judgeWayOut takes a null
        // pointer as a closed dialog.
        QPointer<ModuleSettingsFrame> view = openSettings<ModuleSettingsFrame>(edit.code);
        ASSERT_TRUE(view);
        const QString before = edit.stored();
        const QString typed = QStringLiteral("Late%1").arg(++runs);
        retype(edit.field(view), typed);
        // Set before the click, since the click is what sends the request. The read of `before` is
        // already done by then.
        this->answerLate(QString::fromLatin1(edit.route), answer.refused);
        click(view->saveButton());
        escapeWhileSaving(view.data());
        // A failed ASSERT inside escapeWhileSaving returns from that helper alone, so the test has
        // to look for it here before it uses a page that may be gone.
        ASSERT_FALSE(HasFatalFailure());
        if (answer.refused) {
            // The page can be used without a null check: in the refused case judgeWayOut has
            // asserted that it is still there after "Annuler".
            EXPECT_EQ(edit.field(view)->text(), typed);
            EXPECT_EQ(edit.stored(), before);
            // "Annuler" left this dialog open with its unsaved text, so it is closed before the
            // next module's settings are opened. After a stored save there is nothing left to
            // close.
            closeSettings();
        } else {
            EXPECT_EQ(edit.stored(), typed);
        }
        // Without this, the refusal told for the first module could still be on screen and pass
        // for the second module's.
        dismissToasts();
    }
}

INSTANTIATE_TEST_SUITE_P(Answers,
                         ModuleSettingsSaving,
                         ::testing::ValuesIn(kSaveAnswers),
                         answerName);

using SupplyStatusSaving = DialogSaveWaysOut<MarketplaceWalk, WayAndAnswer>;

// A new status of the supply module's settings, left or saved again while
// its save travels.
TEST_P(SupplyStatusSaving, TheWayOutWaitsForTheSaveThenClosesOrAsks)
{
    // A copy of the pair. The helpers of the base class read the same parameter through refused(),
    // where the WayAndAnswer overload of answerOf picks the answer out of it.
    const auto [way, answer] = GetParam();
    signInWithModule("SUPPLY_INPUT");
    ASSERT_FALSE(HasFatalFailure());
    auto *view = openSettings<ModuleSupplyInputView>("SUPPLY_INPUT");
    ASSERT_NE(view, nullptr);
    click(window->findChild<QWidget *>("supplyInputAddStatus"));
    QPointer<SupplyStatusDetailPage> editor;
    // The assignment inside the condition is meant: each try looks the page up again, and the try
    // that succeeds leaves it in `editor`.
    ASSERT_TRUE(waitUntil([&] { return (editor = window->findChild<SupplyStatusDetailPage *>()); }));
    static int runs = 0;
    // Each of the six runs makes a status under its own code, TARD1, TARD2 and so on. A stored
    // status is not removed afterwards, so a code used twice would be counted twice below.
    const QString typed = QStringLiteral("TARD%1").arg(++runs);
    typeInto(editor->codeField(), typed);
    typeInto(editor->labelField(), QStringLiteral("Statut tardif"));
    ASSERT_TRUE(editor->categoryChoice()->choose(2));
    // Counts instead of looking for one match, so that a second press which sent a second creation
    // would show: two statuses under the typed code, where one is expected.
    const auto storedCount = [&typed] {
        // The list is copied out of the temporary reply, so both iterators below belong to the
        // same list and that list outlives the statement.
        const auto statuses = awaited(ProvisioningService::getStatusCatalog()).response->statuses;
        return std::count_if(statuses.cbegin(),
                             statuses.cend(),
                             [&typed](const SupplyStatus &status) { return status.code == typed; });
    };
    const auto keep = keepToastsUp();
    this->answerLate(QStringLiteral("/Provisioning/Status/New"), answer.refused);
    click(editor->saveButton());
    // The editor is still open here because the answer is held back, so its button can be handed
    // over. pressAgainWhileSaving guards that pointer and presses again only while the button is
    // visible and enabled.
    leaveWhileSaving(way, editor.data(), editor->saveButton());
    ASSERT_FALSE(HasFatalFailure());
    // Looked at after a refusal alone: a stored save closes the dialog, and `editor` may then be
    // null.
    if (answer.refused)
        EXPECT_EQ(editor->codeField()->text(), typed);
    EXPECT_EQ(storedCount(), answer.refused ? 0 : 1);
}

// Six runs, three ways out by two answers, each named after both, with the way first: "Escape_"
// followed by the answer's `what`.
INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         SupplyStatusSaving,
                         ::testing::ValuesIn(kWaysAndAnswers),
                         wayAndAnswerName);

using SupplyStatusDeleting = DialogSaveWaysOut<MarketplaceWalk, WayAndAnswer>;

// A status of the supply module's settings deleted from its dialog, then the
// dialog left by Escape or by closing the window while the deletion travels:
// deleted, the dialog closes; refused, the refusal is told before it goes and
// the status stays.
TEST_P(SupplyStatusDeleting, TheWayOutWaitsForTheDeletion)
{
    const auto [way, answer] = GetParam();
    signInWithModule("SUPPLY_INPUT");
    ASSERT_FALSE(HasFatalFailure());
    auto *view = openSettings<ModuleSupplyInputView>("SUPPLY_INPUT");
    ASSERT_NE(view, nullptr);
    // Each run makes the status it will delete, SDEL1, SDEL2 and so on, so no run depends on a
    // status another one has removed or kept.
    static int runs = 0;
    SupplyStatus body;
    body.code = QStringLiteral("SDEL%1").arg(++runs);
    body.name = QStringLiteral("Statut à supprimer");
    const auto made = awaited(ProvisioningService::newStatus(body));
    ASSERT_TRUE(made.response) << made.getErrorMessage().toStdString();
    const qint64 id = made.response->id;
    // Looks the status up by the id the server gave it. The list is read again on each call, so
    // the result is the state after the answer when it is called after the wait.
    const auto stored = [id] {
        const auto statuses = awaited(ProvisioningService::getStatusCatalog()).response->statuses;
        return std::any_of(statuses.cbegin(), statuses.cend(), [id](const SupplyStatus &status) {
            return status.id == id;
        });
    };
    // The settings were opened before this status was made, so its dialog is opened from the
    // server's reply rather than through the list on the page.
    view->openStatusDetail(*made.response);
    QPointer<SupplyStatusDetailPage> editor;
    ASSERT_TRUE(waitUntil([&] { return (editor = window->findChild<SupplyStatusDetailPage *>()); }));
    ASSERT_NE(editor->deleteButton(), nullptr);
    const auto keep = keepToastsUp();
    // Can be set this early: the deletion is confirmed first, and its request leaves once the
    // question below is answered.
    this->answerLate(QStringLiteral("/Provisioning/Status/Delete"), answer.refused);
    // Remembers the editor's own layer. A different top layer then means that the confirmation is
    // up, and the same one again that it has gone. Without the second wait, Escape could reach the
    // question instead of the editor.
    ModalLayer *dialog = ModalLayer::topLayer(window.get());
    click(editor->deleteButton());
    ASSERT_TRUE(waitUntil([&] { return ModalLayer::topLayer(window.get()) != dialog; }));
    HostedAppTest::answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return ModalLayer::topLayer(window.get()) == dialog; }));
    if (way == WayOut::closingTheWindow)
        EXPECT_FALSE(window->close()) << "closed with the deletion still travelling";
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // The answer comes 900 ms after the request, so these 300 ms end while it still travels: the
    // dialog has had time to close wrongly, but no reason to close yet.
    zavo::test::processEventsFor(300ms);
    EXPECT_FALSE(editor.isNull()) << "the dialog went before the deletion was answered";
    if (answer.refused) {
        // Waited for before the status is looked up: once the refusal is told the answer has come,
        // so stored() reads what the refused deletion left.
        EXPECT_TRUE(toldWriteFailure(WriteFailure::refused)) << "the refusal was not told";
        EXPECT_TRUE(stored());
        return;
    }
    // The dialog may be deleted or just hidden, so either counts as closed. The wait also makes
    // sure that the deletion was answered before stored() asks the server.
    EXPECT_TRUE(waitUntil([&] { return editor.isNull() || !editor->isVisible(); }, 10s))
        << "the dialog stays after its status was deleted";
    EXPECT_FALSE(stored());
}

// A second press is left out: the test takes whatever is not closingTheWindow for Escape, so such
// a row would repeat the Escape run under another name.
INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         SupplyStatusDeleting,
                         ::testing::Values(WayAndAnswer{WayOut::escape, kSaveAnswers[0]},
                                           WayAndAnswer{WayOut::escape, kSaveAnswers[1]},
                                           WayAndAnswer{WayOut::closingTheWindow, kSaveAnswers[0]},
                                           WayAndAnswer{WayOut::closingTheWindow, kSaveAnswers[1]}),
                         wayAndAnswerName);

using B2bThemeSaving = DialogSaveWaysOut<MarketplaceWalk, WayAndAnswer>;

// A custom theme of the B2B portal renamed, left or saved again while its
// save travels.
TEST_P(B2bThemeSaving, TheWayOutWaitsForTheSaveThenClosesOrAsks)
{
    const auto [way, answer] = GetParam();
    signInWithModule("B2B");
    ASSERT_FALSE(HasFatalFailure());
    auto *view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    std::optional<B2bTheme> custom;
    // The themes may arrive after the page has opened, so the search is repeated for up to ten
    // seconds.
    ASSERT_TRUE(waitUntil(
        [&] {
            // A theme counts as custom when the page has an edit button for it. The loop does not
            // stop at the first match, so the last such theme is the one renamed.
            for (const B2bTheme &theme : view->themes())
                if (view->themeEditButton(theme.id))
                    custom = theme;
            return custom.has_value();
        },
        10s))
        << "no custom theme to edit";
    click(view->themeEditButton(custom->id));
    QPointer<B2bThemePage> editor;
    ASSERT_TRUE(waitUntil([&] { return (editor = window->findChild<B2bThemePage *>()); }));
    static int runs = 0;
    // The theme is renamed in place and may be the same one in all six runs, so the name must
    // change each time: if the text stored by an earlier run were typed again, a refused save
    // would look stored.
    const QString typed = QStringLiteral("Thème tardif %1").arg(++runs);
    typeInto(editor->nameField(), typed);
    // Finds the theme by its id and compares its name with the typed one, so the same call serves
    // both answers: true is expected after a stored save, false after a refused one.
    const auto stored = [&] {
        const auto themes = awaited(B2bAdminService::listThemes()).response;
        for (const B2bTheme &theme : themes.value_or(QList<B2bTheme>()))
            if (theme.id == custom->id)
                return theme.name.value_or(QString()) == typed;
        return false;
    };
    const auto keep = keepToastsUp();
    this->answerLate(QStringLiteral("/B2BAdmin/Theme/Update"), answer.refused);
    click(editor->saveButton());
    leaveWhileSaving(way, editor.data(), editor->saveButton());
    ASSERT_FALSE(HasFatalFailure());
    if (answer.refused)
        EXPECT_EQ(editor->nameField()->text(), typed);
    EXPECT_EQ(stored(), !answer.refused);
}

INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         B2bThemeSaving,
                         ::testing::ValuesIn(kWaysAndAnswers),
                         wayAndAnswerName);

// The portal's first section, or its first sub-level, relabelled in its
// editor and left while its save travels. A stored label leaves nothing to
// ask about though the editor stays open after a save.
class PortalEditorSaving : public DialogSaveWaysOut<MarketplaceWalk, WayAndAnswer>
{
protected:
    // Brings the tests to the loaded editor of the portal's first section. GoogleTest does not run
    // a test's body after a fatal failure or a skip in SetUp, so the tests use m_view, m_section
    // and m_sectionEditor without checking them again.
    void SetUp() override
    {
        DialogSaveWaysOut::SetUp();
        // A skip in the base SetUp returns from that function alone; without this check the
        // sign-in would still be tried.
        if (IsSkipped())
            return;
        signInWithModule("B2B");
        ASSERT_FALSE(HasFatalFailure());
        m_view = openSettings<ModuleB2bView>("B2B");
        ASSERT_NE(m_view, nullptr);
        ASSERT_FALSE(m_view->sections().isEmpty());
        // A copy, so the ids used later do not depend on the view keeping its list as it was.
        m_section = m_view->sections().first();
        // Asserted here for the sub-level test, which takes the first family of the section.
        ASSERT_FALSE(m_section.families.isEmpty());
        click(m_view->sectionEditButton(m_section.id));
        // The page exists before its data has come, so finding it is not enough: the wait ends
        // once it has also finished loading.
        ASSERT_TRUE(waitUntil([&] {
            m_sectionEditor = window->findChild<B2bCategoryPage *>();
            return m_sectionEditor && !m_sectionEditor->isLoading();
        }));
    }

    // The stored label of the section, or of its sub-level `familyId`.
    std::optional<QString> storedLabel(std::optional<qint64> familyId) const
    {
        const auto sections = awaited(B2bAdminService::listCategories()).response;
        for (const B2bCategoryAdmin &section : sections.value_or(QList<B2bCategoryAdmin>())) {
            if (section.id != m_section.id)
                continue;
            // Without a `familyId` the section's own name is the answer, and its sub-levels are
            // not looked at.
            if (!familyId)
                return section.name;
            for (const B2bFamilyAdmin &family : section.families)
                if (family.id == *familyId)
                    return family.name;
        }
        // Nothing found is kept apart from an empty label, and it compares unequal to whatever
        // text was typed.
        return std::nullopt;
    }

    // `editor`'s label retyped, saved, the save answered late, and the way
    // out of the row taken at once.
    void relabelAndLeave(B2bLabelledEditor *editor,
                         const QString &route,
                         std::optional<qint64> familyId)
    {
        // One counter for both tests that call this helper, so section and sub-level labels never
        // repeat within a process: two tests by four parameters give "Rayon tardif 1" to "Rayon
        // tardif 8".
        static int runs = 0;
        const QString typed = QStringLiteral("Rayon tardif %1").arg(++runs);
        retype(editor->labelField(), typed);
        const auto keep = keepToastsUp();
        answerLate(route, refused());
        // Escape or the closing window may delete the editor. The raw pointer is used up to the
        // way out, and the guarded one after it.
        QPointer<B2bLabelledEditor> shown(editor);
        click(editor->saveButton());
        leaveWhileSaving(GetParam().way, shown.data(), editor->saveButton());
        ASSERT_FALSE(HasFatalFailure());
        if (refused() && shown)
            EXPECT_EQ(shown->labelField()->text(), typed);
        // One line for both answers: stored, the server's label must equal the typed one; refused,
        // it must differ from it.
        EXPECT_EQ(storedLabel(familyId) == typed, !refused());
    }

    ModuleB2bView *m_view = nullptr;
    // The section as it was before the test wrote anything. Its ids stay right, but its names may
    // be out of date after a save, so storedLabel takes nothing but the id from it.
    B2bCategoryAdmin m_section;
    // Guarded because the page may be deleted when the way out closes its dialog.
    QPointer<B2bCategoryPage> m_sectionEditor;
};

TEST_P(PortalEditorSaving, ASectionLeftWhileItsSaveTravelsWaitsForIt)
{
    // No family id, so the label checked afterwards is the section's own.
    relabelAndLeave(m_sectionEditor, QStringLiteral("/B2BAdmin/Category/Set"), std::nullopt);
}

TEST_P(PortalEditorSaving, ASubLevelLeftWhileItsSaveTravelsWaitsForIt)
{
    const qint64 familyId = m_section.families.first().id;
    click(m_sectionEditor->subLevelEditButton(familyId));
    B2bFamilyPage *subLevel = nullptr;
    // Waits for the save button as well: Qt ignores a click on a disabled button, so no save would
    // travel and the rest would judge nothing.
    ASSERT_TRUE(waitUntil([&] {
        subLevel = window->findChild<B2bFamilyPage *>();
        return subLevel && !subLevel->isLoading() && subLevel->saveButton()->isEnabled();
    }));
    // The sub-level's page is the one retyped and watched; the section's editor from SetUp is not
    // checked here.
    relabelAndLeave(subLevel, QStringLiteral("/B2BAdmin/Category/Family/Set"), familyId);
}

// A sub-level deleted from its section's editor, the section left at once:
// nothing typed is at stake, so once the deletion is answered the way out
// goes on with nothing asked; a refusal is told first.
TEST_P(PortalEditorSaving, ASectionLeftWhileASubLevelDeletionTravelsWaitsForIt)
{
    static int runs = 0;
    B2bFamilySet body;
    body.b2bCategoryId = m_section.id;
    body.code = QStringLiteral("SUPPR%1").arg(++runs);
    body.name = QStringLiteral("Sous-niveau à supprimer");
    // The server answers with the whole section, so the new sub-level is found in it by its code,
    // the one thing known about it before its id.
    const auto section = awaited(B2bAdminService::setFamily(body));
    ASSERT_TRUE(section.response) << section.getErrorMessage().toStdString();
    const auto made = std::find_if(section.response->families.cbegin(),
                                   section.response->families.cend(),
                                   [&](const B2bFamilyAdmin &f) { return f.code == body.code; });
    ASSERT_NE(made, section.response->families.cend());
    // Copied out of the reply, so that the deletion and the final check hold the sub-level itself
    // and not an iterator.
    const B2bFamilyAdmin subLevel = *made;
    const auto keep = keepToastsUp();
    answerLate(QStringLiteral("/B2BAdmin/Category/Family/Delete"), refused());
    // The section editor's layer, used as in the status deletion: another layer on top is the
    // confirmation, this one again means it is answered and gone.
    ModalLayer *dialog = topLayer();
    m_sectionEditor->deleteSubLevel(subLevel);
    ASSERT_TRUE(waitUntil([&] { return topLayer() != dialog; }));
    HostedAppTest::answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return topLayer() == dialog; }));
    // Not leaveWhileSaving, which expects a question after a refusal: here the dialog must go
    // whichever answer comes, since no typed text would be lost.
    leaveWhileRowWriteTravels(m_sectionEditor.data(), GetParam().way == WayOut::closingTheWindow);
    const auto sections = awaited(B2bAdminService::listCategories()).response;
    // Searches every section for the id, and one match anywhere is enough to count the sub-level
    // as kept.
    bool kept = false;
    for (const B2bCategoryAdmin &section : sections.value_or(QList<B2bCategoryAdmin>()))
        for (const B2bFamilyAdmin &family : section.families)
            kept = kept || family.id == subLevel.id;
    EXPECT_EQ(kept, refused());
}

// A stored save keeps its editor open: a second press has nothing to close.
INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         PortalEditorSaving,
                         ::testing::Values(WayAndAnswer{WayOut::escape, kSaveAnswers[0]},
                                           WayAndAnswer{WayOut::escape, kSaveAnswers[1]},
                                           WayAndAnswer{WayOut::closingTheWindow, kSaveAnswers[0]},
                                           WayAndAnswer{WayOut::closingTheWindow, kSaveAnswers[1]}),
                         wayAndAnswerName);

using DepositReturnSaving = DialogSaveWaysOut<SignedInShellTest>;

TEST_P(DepositReturnSaving, EscapeWaitsForTheSaveThenClosesOrAsks)
{
    const SaveAnswer &answer = this->GetParam();
    router()->go(QStringLiteral("/deposit/return/list"));
    DepositReturnListPage *returns = page<DepositReturnListPage>();
    ASSERT_NE(returns, nullptr);
    ASSERT_TRUE(waitUntil([returns] { return !returns->saleList()->items().isEmpty(); }, 10s));
    // The demo's first return still open to changes.
    QPointer<DepositReturnDetailView> editor;
    // Follows the row being opened, so after the loop it is the id of the return that could be
    // changed, and the stored remark is read back by it.
    qint64 returnId = 0;
    for (const auto &row : returns->saleList()->items()) {
        returnId = row.item.id;
        returns->openSaleReturn(row.item);
        ASSERT_TRUE(
            waitUntil([&] { return (editor = dialog<DepositReturnDetailView>()) != nullptr; }));
        // The save button is judged once the return is loaded; before that, its state would say
        // nothing about this return.
        ASSERT_TRUE(waitUntil([&] { return editor->isLoaded(); }, 10s));
        if (editor->saveButton()->isEnabled())
            break;
        closeTopDialog();
        // Cleared by hand because the closed dialog may not be deleted at once. If no return can
        // be changed, the assertion after the loop then fails instead of finding the last closed
        // editor.
        editor = nullptr;
    }
    ASSERT_TRUE(editor) << "no demo return can be changed";
    static int runs = 0;
    const QString typed = QStringLiteral("Remarque tardive %1").arg(++runs);
    // The old remark is selected so that the typed text replaces it; the checks below compare the
    // whole remark.
    editor->remarkField()->setFocus();
    editor->remarkField()->selectAll();
    QTest::keyClicks(editor->remarkField(), typed);
    const auto keep = keepToastsUp();
    this->answerLate(QStringLiteral("/Deposit/Return/Sale/Update"), answer.refused);
    click(editor->saveButton());
    escapeWhileSaving(editor.data());
    ASSERT_FALSE(HasFatalFailure());
    const auto stored = awaited(DepositService::getSaleReturnById(returnId));
    ASSERT_TRUE(stored.response);
    if (answer.refused) {
        EXPECT_EQ(editor->remarkField()->toPlainText(), typed);
        // Comparing with the typed text is enough: it carries this run's number, so finding it
        // stored would mean that the refused save was written.
        EXPECT_NE(stored.response->remark.value_or(QString()), typed);
    } else {
        EXPECT_EQ(stored.response->remark.value_or(QString()), typed);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers,
                         DepositReturnSaving,
                         ::testing::ValuesIn(kSaveAnswers),
                         answerName);

using CartLineSaving = DialogSaveWaysOut<CustomerB2bTabWalk>;

TEST_P(CartLineSaving, EscapeWaitsForTheSaveThenClosesOrAsks)
{
    const SaveAnswer &answer = this->GetParam();
    CartLineForm form;
    // openFirstCartLine fills `form` through its parameter, and a fatal failure in it would not
    // stop this test, so the macro does.
    ASSERT_NO_FATAL_FAILURE(openFirstCartLine(form));
    // The line opened is the first in the order the page shows, which need not be the order of the
    // draft, hence sortedLines.
    const qint64 lineId = B2bCartContentPage::sortedLines(form.draft).first().id;
    // Reads the cart page behind the line's dialog, not the server. A line that is not found gives
    // -1, which cannot be mistaken for a typed quantity, as those start at 41.
    const auto quantityShown = [&form, lineId] {
        for (const B2bCartLine &line : form.content->cart().lines)
            if (line.id == lineId)
                return line.quantity;
        return -1.0;
    };
    const double before = quantityShown();
    static int runs = 0;
    // 41 in the first run and 42 in the second, so the second never types what the first one
    // stored.
    const double typed = 40 + ++runs;
    typeInto(form.line->quantityField(), QString::number(typed));
    const auto keep = keepToastsUp();
    this->answerLate(QStringLiteral("/B2BAdmin/Cart/Line/Update"), answer.refused);
    click(form.line->findChild<ZavoElevatedButton *>("b2bLineSave"));
    escapeWhileSaving(form.line);
    ASSERT_FALSE(HasFatalFailure());
    if (answer.refused) {
        EXPECT_EQ(form.line->quantityField()->text().replace(',', '.').toDouble(), typed);
        EXPECT_EQ(quantityShown(), before);
    } else {
        // Waited for, because the line's dialog may close before the cart behind it shows the new
        // quantity.
        EXPECT_TRUE(waitUntil([&] { return quantityShown() == typed; }))
            << "the cart shows " << quantityShown();
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, CartLineSaving, ::testing::ValuesIn(kSaveAnswers), answerName);

using CartLineDeleting = DialogSaveWaysOut<CustomerB2bTabWalk, WayAndAnswer>;

// A line removed from the cart shown, the cart left at once: nothing typed
// is at stake, so once the deletion is answered the way out goes on with
// nothing asked; a refusal is told first. The sheet's carts follow the
// cart the server answers.
TEST_P(CartLineDeleting, TheWayOutWaitsForTheDeletion)
{
    static constexpr qint64 kHake = 4; // MERL01
    CustomerDetailPage *sheet = openSheet("C0001");
    CustomerB2bView *view = openB2bTab(sheet);
    ASSERT_NE(view, nullptr);
    const qint64 cartId = view->cartsCard()->carts().first().id;
    // Adds the line to delete through the service, so the cart keeps its other lines whatever the
    // answer. The reply is the whole cart, and it gives the line count the final check starts
    // from.
    const auto added = awaited(B2bAdminService::newCartLine({cartId, kHake, 2, std::nullopt}));
    ASSERT_TRUE(added.response) << added.getErrorMessage().toStdString();
    const B2bCart before = *added.response;
    const auto line = std::find_if(before.lines.cbegin(), before.lines.cend(),
                                   [](const B2bCartLine &l) { return l.productId == kHake; });
    ASSERT_NE(line, before.lines.cend());
    view->showCartContent(before);
    QPointer<B2bCartContentPage> content;
    ASSERT_TRUE(waitUntil([&] { return (content = dialog<B2bCartContentPage>()) != nullptr; }));
    const auto keep = keepToastsUp();
    answerLate(QStringLiteral("/B2BAdmin/Cart/Line/Delete"), refused());
    ModalLayer *cart = topLayer();
    // `line` points into `before`, a local copy that lives until the end of the test, so it stays
    // valid whatever the page does with its own cart.
    content->deleteLine(*line);
    ASSERT_TRUE(waitUntil([&] { return topLayer() != cart; }));
    HostedAppTest::answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return topLayer() == cart; }));
    const bool byWindow = GetParam().way == WayOut::closingTheWindow;
    leaveWhileRowWriteTravels(content.data(), byWindow);
    // Stays at -1 when the cart is not among the drafts. That matches neither expected count,
    // since `before` holds at least the added line.
    qsizetype stored = -1;
    const auto drafts = awaited(B2bAdminService::searchCarts(B2bCartFilter::draftsOf(1)));
    for (const B2bCart &draft : drafts.response->dataList)
        if (draft.id == cartId)
            stored = draft.lines.size();
    // With three lines after the addition, a refused deletion must leave three and a stored one
    // two.
    EXPECT_EQ(stored, before.lines.size() - (refused() ? 0 : 1));
    // The sheet is compared in one case out of four: after a closed window it is no longer shown,
    // and a refused deletion brings no new cart for it to follow.
    if (!byWindow && !refused())
        EXPECT_EQ(view->cartsCard()->carts().first().lines.size(), stored)
            << "the sheet shows another cart than the one stored";
}

INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         CartLineDeleting,
                         ::testing::Values(WayAndAnswer{WayOut::escape, kSaveAnswers[0]},
                                           WayAndAnswer{WayOut::escape, kSaveAnswers[1]},
                                           WayAndAnswer{WayOut::closingTheWindow, kSaveAnswers[0]},
                                           WayAndAnswer{WayOut::closingTheWindow, kSaveAnswers[1]}),
                         wayAndAnswerName);

using PortalAccountSaving = DialogSaveWaysOut<CustomerB2bTabWalk>;

TEST_P(PortalAccountSaving, EscapeWaitsForTheSaveThenClosesOrAsks)
{
    const SaveAnswer &answer = this->GetParam();
    CustomerB2bView *view = openB2bTab(openSheet("C0001"));
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->access()->accounts.isEmpty());
    const B2bAccount account = view->access()->accounts.first();
    // Reads the account's last name from the server, found by id. An account that is missing or
    // has no last name gives an empty string, which differs from the typed texts.
    const auto storedLastname = [&account] {
        for (const B2bAccount &stored : storedAccess(1).accounts)
            if (stored.id == account.id)
                return stored.lastname.value_or(QString());
        return QString();
    };
    view->openAccount(account);
    QPointer<B2bAccountPage> page;
    ASSERT_TRUE(waitUntil([&] { return (page = dialog<B2bAccountPage>()) != nullptr; }));
    // The page is still reading its segments when it appears; typing and saving wait until that is
    // over.
    ASSERT_TRUE(waitUntil([&] { return !page->segmentsLoading(); }, 10s));
    const QString before = storedLastname();
    static int runs = 0;
    const QString typed = QStringLiteral("Tardif%1").arg(++runs);
    // A raw pointer to a child of the page. After the way out it is used in the refused case
    // alone, where judgeWayOut has asserted that the page is still there.
    auto *lastname = page->findChild<ZavoTextForm *>("b2bAccountLastname");
    ASSERT_NE(lastname, nullptr);
    typeInto(lastname, typed);
    const auto keep = keepToastsUp();
    this->answerLate(QStringLiteral("/B2BAdmin/Account/Update"), answer.refused);
    click(page->findChild<ZavoElevatedButton *>("b2bAccountSave"));
    escapeWhileSaving(page.data());
    ASSERT_FALSE(HasFatalFailure());
    if (answer.refused) {
        EXPECT_EQ(lastname->text(), typed);
        EXPECT_EQ(storedLastname(), before);
    } else {
        EXPECT_EQ(storedLastname(), typed);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers,
                         PortalAccountSaving,
                         ::testing::ValuesIn(kSaveAnswers),
                         answerName);

// Adds to the shared walk the way to a filled warehouse list, from which both tests below open a
// warehouse's form.
class WarehouseFormSaving : public DialogSaveWaysOut<SignedInShellTest>
{
protected:
    // The warehouse list, read; null when it never showed a warehouse.
    WarehouseListPage *warehouses()
    {
        router()->go(QStringLiteral("/warehouse/list"));
        WarehouseListPage *list = page<WarehouseListPage>();
        return list && waitUntil([list] { return !list->list()->items().isEmpty(); }, 10s)
                   ? list
                   : nullptr;
    }
};

// A demo warehouse renamed, its save pressed, then Escape or the window closed.
TEST_P(WarehouseFormSaving, TheWayOutWaitsForTheSaveThenClosesOrAsks)
{
    const SaveAnswer &answer = this->GetParam();
    WarehouseListPage *list = warehouses();
    ASSERT_NE(list, nullptr);
    // A copy, so both passes edit the same warehouse even if the list is read again or sorted
    // otherwise after the first rename.
    const Warehouse warehouse = list->list()->items().first().item;
    const auto storedName = [&warehouse] {
        return awaited(StockService::getWarehouseById(warehouse.id)).response->name;
    };
    const auto keep = keepToastsUp();
    static int runs = 0;
    // Escape goes first: a stored save lets the window close in the other pass, and no form could
    // be opened after that.
    for (const bool byWindow : {false, true}) {
        SCOPED_TRACE(byWindow ? "closing the window" : "Escape");
        list->openEditor(warehouse);
        QPointer<WarehouseAddOrUpdatePage> form;
        ASSERT_TRUE(
            waitUntil([&] { return (form = dialog<WarehouseAddOrUpdatePage>()) != nullptr; }));
        // Read again in each pass, because the first one may have stored a new name, and a refusal
        // in the second must leave that one in place.
        const auto before = storedName();
        const QString typed = QStringLiteral("Quai tardif %1").arg(++runs);
        form->nameField()->setFocus();
        form->nameField()->selectAll();
        QTest::keyClicks(form->nameField(), typed);
        this->answerLate(QStringLiteral("/Stock/Warehouse/Update"), answer.refused);
        click(form->submitButton());
        leaveWhileSaving(byWindow, form.data());
        ASSERT_FALSE(HasFatalFailure());
        if (answer.refused) {
            EXPECT_EQ(form->nameField()->text(), typed);
            EXPECT_EQ(storedName(), before);
            // The refused form is still open with its text and its refusal told; both are cleared
            // so that the second pass opens a fresh form and cannot take the old toast for its
            // own.
            closeTopDialog();
            dismissToasts();
        } else {
            EXPECT_EQ(storedName(), typed);
        }
        // Stops on non-fatal failures too: a first pass that went wrong may leave a dialog or a
        // toast that would make the second one fail for no reason of its own.
        if (HasFailure())
            return;
    }
}

// Escape, then the window closed, while the save travels: both wait for it
// and share one judgement. Stored, the window closes; refused, one question
// is asked, and once "Annuler" kept the form, Escape asks again.
TEST_P(WarehouseFormSaving, EscapeThenTheWindowClosedWaitForTheSaveTogether)
{
    const SaveAnswer &answer = this->GetParam();
    WarehouseListPage *list = warehouses();
    ASSERT_NE(list, nullptr);
    const auto keep = keepToastsUp();
    list->openEditor(list->list()->items().first().item);
    QPointer<WarehouseAddOrUpdatePage> form;
    ASSERT_TRUE(waitUntil([&] { return (form = dialog<WarehouseAddOrUpdatePage>()) != nullptr; }));
    static int runs = 0;
    const QString typed = QStringLiteral("Quai double %1").arg(++runs);
    form->nameField()->setFocus();
    form->nameField()->selectAll();
    QTest::keyClicks(form->nameField(), typed);
    this->answerLate(QStringLiteral("/Stock/Warehouse/Update"), answer.refused);
    click(form->submitButton());
    // The answer is still held back when Escape is followed by the window's closing, so both ways
    // out are pending at once when it comes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window->close()) << "closed with the save still travelling";
    zavo::test::processEventsFor(300ms);
    EXPECT_FALSE(quitQuestionOnTop()) << "asked to quit without saving while the save travels";
    if (!answer.refused) {
        // It is the window that must go: had the save been followed by the dialog's closing alone,
        // the second way out would have been lost.
        EXPECT_TRUE(waitUntil([this] { return !window->isVisible(); }, 10s))
            << "the window stays after its save was stored";
        return;
    }
    ASSERT_TRUE(waitUntil([this] { return quitQuestionOnTop(); }, 10s)) << "no question";
    // Two layers are the form and one question. If Escape and the closing had each asked, there
    // would be three.
    EXPECT_EQ(ModalLayer::layers(window.get()).size(), 2) << "asked more than once";
    answerQuestion(false);
    ASSERT_TRUE(waitUntil([this] { return !quitQuestionOnTop(); }));
    ASSERT_TRUE(form && form->isVisible()) << "the form went with what was typed";
    // Puts the focus back into the form, as the next key is sent to whichever widget has it.
    form->nameField()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([this] { return quitQuestionOnTop(); }))
        << "Escape no longer asks once the question was answered";
    // Answered again, so that no question is left open and the typed name is read after a second
    // "Annuler" as well.
    answerQuestion(false);
    EXPECT_EQ(form->nameField()->text(), typed);
}

// Applies to both tests of the class, so each of them runs once per answer.
INSTANTIATE_TEST_SUITE_P(Answers,
                         WarehouseFormSaving,
                         ::testing::ValuesIn(kSaveAnswers),
                         answerName);

} // namespace dialog_save_ways_out_walk
} // namespace zavo::testing
