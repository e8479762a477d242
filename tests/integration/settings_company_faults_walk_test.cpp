// The company settings when the server refuses, fails, times out or does not
// make a save: one red notice, the input kept and still to be saved, and a
// usable window.
#include "settings_company_walk_fixture.h"

namespace zavo::testing {
namespace {

class CompanySettingsFaults : public CompanySettingsWalk
{
};

TEST_F(CompanySettingsFaults, ARefusalOrATimeOutLeavesOneRedNoticeTheInputAndAUsableWindow)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    GeneralSettingsPage *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    CompanySettingsSubView *company = companyView(settings);
    ASSERT_NE(company, nullptr);
    ASSERT_FALSE(company->record());

    // Another workstation creates the record meanwhile: this create is refused.
    type(company, "companyName", QStringLiteral("Poste A"));
    type(company, "companyCommercialName", QStringLiteral("Poste A"));
    CompanyInfoCreate elsewhere;
    elsewhere.companyName = QStringLiteral("Poste B");
    elsewhere.commercialName = QStringLiteral("Poste B");
    ASSERT_TRUE(awaited(CompanyService::create(elsewhere)).response);
    clearToasts();
    click(company->saveButton());
    expectOneRedNotice([&] { return !company->isBusy(); });
    EXPECT_EQ(company->field("companyName")->text(), QStringLiteral("Poste A")) << "the input stays";
    EXPECT_TRUE(company->saveButton()->isEnabled()) << "the view is usable again";

    // Back to the tab: the record of the other workstation, then an update that times out.
    click(settings->tabs()->tabHeader(kNoticesTabIndex));
    answerQuestion(true);
    click(settings->tabs()->tabHeader(kFirmTabIndex));
    company = companyView(settings);
    ASSERT_NE(company, nullptr);
    ASSERT_TRUE(company->record());
    EXPECT_EQ(company->field("companyName")->text(), QStringLiteral("Poste B"));
    admin("/_Test/Fault", R"({"path": "/Company/Update", "delayMs": 3000, "count": 1})");
    ApiHelpers::setTimeoutScale(0.1);
    type(company, "city", QStringLiteral("Boulogne-sur-Mer"));
    clearToasts();
    click(company->saveButton());
    expectOneRedNotice([&] { return !company->isBusy(); });
    EXPECT_EQ(company->field("city")->text(), QStringLiteral("Boulogne-sur-Mer"));
    EXPECT_TRUE(company->saveButton()->isEnabled());

    // A recalculation longer than its time-out.
    click(settings->tabs()->tabHeader(kActionsTabIndex));
    answerQuestion(true);
    auto *actions = tab<ActionSettingsView>(settings, kActionsTabIndex);
    ASSERT_NE(actions, nullptr);
    ApiHelpers::setTimeoutScale(1.0);
    admin("/_Test/Fault", R"({"path": "/Stock/RecalculAllStockAndPrices", "delayMs": 4000, "count": 1})");
    ApiHelpers::setTimeoutScale(0.0005);
    bool finished = false;
    bool succeeded = true;
    QObject::connect(actions, &ActionSettingsView::runFinished, actions, [&](bool ok) {
        finished = true;
        succeeded = ok;
    });
    clearToasts();
    click(actions->stockButton());
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([] { return LoadingOverlay::isShown(); }));
    expectOneRedNotice([&] { return finished; });
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(LoadingOverlay::isShown()) << "the window is usable again";
}


// A new folder of its own, whose firm has no record yet.
class CompanySettingsUnmade : public CompanySettingsWalk
{
protected:
    // Saves the view once for each way the server can fail the write to
    // `route`, after `edit` typed its n-th text: each is told, no success is,
    // and what was typed stays with Save still offered.
    void failEachSave(const char *route,
                      QWidget *save,
                      const std::function<void(int)> &edit,
                      const std::function<QString()> &shown,
                      const std::function<bool()> &busy)
    {
        static int n = 0;
        for (const WriteFailure failure : {WriteFailure::unmade,
                                           WriteFailure::refused,
                                           WriteFailure::serverError,
                                           WriteFailure::cutOff}) {
            SCOPED_TRACE(std::string(route) + ", " + failureName(failure).toStdString());
            edit(++n);
            const QString typed = shown();
            ASSERT_TRUE(save->isEnabled());
            clearToasts();
            failNextWrite(route, failure);
            click(save);
            EXPECT_TRUE(toldWriteFailure(failure));
            ASSERT_TRUE(waitUntil([&] { return !busy(); }, 20s));
            deleteFaults();
            EXPECT_TRUE(toasts(ToastKind::success).isEmpty());
            EXPECT_EQ(shown(), typed);
            EXPECT_TRUE(save->isEnabled()) << "still to be saved";
        }
    }
};

// The firm's card and the notices, saved while the server does not make the
// change, refuses it, fails or is cut off: each save is told, what was typed
// stays to be saved, and leaving the firm's tab still asks.
TEST_F(CompanySettingsUnmade, ASaveTheServerDoesNotMakeIsToldAndLeavingTheTabStillAsks)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    const auto keep = keepToastsUp();
    GeneralSettingsPage *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    CompanySettingsSubView *company = companyView(settings);
    ASSERT_NE(company, nullptr);
    ASSERT_FALSE(company->record());
    const auto typedIn = [&](const char *name) {
        return [company, name](int n) { type(company, name, QStringLiteral("Essai %1").arg(n)); };
    };
    const auto textOf = [&](const char *name) {
        return [company, name] { return company->field(name)->text(); };
    };
    const auto companyBusy = [company] { return company->isBusy(); };
    type(company, "companyCommercialName", QStringLiteral("Marée du Nord"));
    failEachSave("/Company/New", company->saveButton(), typedIn("companyName"),
                 textOf("companyName"), companyBusy);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(company->record());
    saveCompany(company, tx("Company created successfully.", "Dossier créé avec succès."));
    ASSERT_FALSE(HasFatalFailure());

    failEachSave("/Company/Update", company->saveButton(), typedIn("city"), textOf("city"),
                 companyBusy);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(settings->provider().hasUnsavedChanges());
    const auto asked = [&] { return topLayerShows(unsavedChangesMessage()); };
    click(settings->tabs()->tabHeader(kNoticesTabIndex));
    ASSERT_TRUE(waitUntil(asked)) << "the firm's edit is still to save";
    answerQuestion(true);

    auto *notices = tab<DocumentSettingsView>(settings, kNoticesTabIndex);
    ASSERT_NE(notices, nullptr);
    ASSERT_TRUE(waitUntil([&] { return notices->record().has_value() && !notices->isLoading(); }, 10s));
    failEachSave("/Company/Update", notices->saveButton(),
                 [notices](int n) {
                     typeNotice(notices->noticeField(1), QStringLiteral("Essai %1").arg(n),
                                notices->noticeField(2));
                 },
                 [notices] { return notices->noticeField(1)->toPlainText(); },
                 [notices] { return notices->isLoading(); });
    ASSERT_FALSE(HasFatalFailure());

    const auto stored = awaited(CompanyService::get());
    ASSERT_TRUE(stored.response);
    EXPECT_FALSE(stored.response->city.value_or(QString()).startsWith(QStringLiteral("Essai")));
    EXPECT_FALSE(stored.response->legalNotice1.value_or(QString()).startsWith(QStringLiteral("Essai")));
}

// A field typed while a slow save runs keeps its text, on the firm's card
// and on the notices: the save's success does not read the record back over
// it, and Save stays offered for it.
// A folder of its own: the walk above needs one whose firm has no record.
class CompanySettingsSlowSave : public CompanySettingsWalk
{
};

TEST_F(CompanySettingsSlowSave, AFieldTypedWhileTheSaveRunsKeepsItsText)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    GeneralSettingsPage *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    CompanySettingsSubView *company = companyWithRecord(settings, QStringLiteral("Marée du Nord"));
    ASSERT_NE(company, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    admin("/_Test/Fault", R"({"path": "/Company/Update", "delayMs": 800, "count": 1})");
    type(company, "city", QStringLiteral("Calais"));
    clearToasts();
    click(company->saveButton());
    ASSERT_TRUE(company->isBusy());
    type(company, "companyCommercialName", QStringLiteral("Marée du Nord Export"));
    const QString updated = tx("Company updated successfully.", "Dossier mis à jour avec succès.");
    ASSERT_TRUE(waitUntil([&] { return toastShown(ToastKind::success, updated) && !company->isBusy(); }, 10s));
    QTest::qWait(300);
    EXPECT_EQ(company->field("companyCommercialName")->text(), QStringLiteral("Marée du Nord Export"));
    EXPECT_EQ(company->field("city")->text(), QStringLiteral("Calais"));
    ASSERT_TRUE(company->saveButton()->isEnabled()) << "the later edit is still to save";
    saveCompany(company, updated);
    ASSERT_FALSE(HasFatalFailure());
    const auto stored = awaited(CompanyService::get());
    ASSERT_TRUE(stored.response);
    EXPECT_EQ(stored.response->commercialName, QStringLiteral("Marée du Nord Export"));
    EXPECT_EQ(stored.response->city, QStringLiteral("Calais"));
    EXPECT_FALSE(company->saveButton()->isEnabled());

    // The same on the notices.
    auto *notices = tab<DocumentSettingsView>(settings, kNoticesTabIndex);
    ASSERT_NE(notices, nullptr);
    ASSERT_TRUE(waitUntil([&] { return notices->record().has_value() && !notices->isLoading(); }, 10s));
    admin("/_Test/Fault", R"({"path": "/Company/Update", "delayMs": 800, "count": 1})");
    typeNotice(notices->noticeField(1), QStringLiteral("SARL au capital de 1500 €"), notices->noticeField(2));
    clearToasts();
    click(notices->saveButton());
    ASSERT_TRUE(notices->isLoading());
    typeNotice(notices->noticeField(2), QStringLiteral("RCS Boulogne"), notices->noticeField(1));
    const QString noticesSaved = tx("Document save success.", "Document sauvegardé avec succès.");
    ASSERT_TRUE(waitUntil([&] { return toastShown(ToastKind::success, noticesSaved) && !notices->isLoading(); }, 10s));
    QTest::qWait(300);
    EXPECT_EQ(notices->noticeField(2)->toPlainText(), QStringLiteral("RCS Boulogne"));
    ASSERT_TRUE(notices->saveButton()->isEnabled()) << "the later notice is still to save";
    click(notices->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !notices->saveButton()->isEnabled() && !notices->isLoading(); }, 10s));
    const auto withNotices = awaited(CompanyService::get());
    ASSERT_TRUE(withNotices.response);
    EXPECT_EQ(withNotices.response->legalNotice2, QStringLiteral("RCS Boulogne"));
}

} // namespace
} // namespace zavo::testing
