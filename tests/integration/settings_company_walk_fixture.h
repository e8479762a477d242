/*
 * Starts a local server on a copy of the demo data that lacks the company record, and gives the
 * settings tests the steps they share. A test opens the settings page, switches to a tab and gets
 * its view once it is there, then edits, saves and waits on the notices and load counters. Server
 * data is shared by the tests of one suite, so a record saved by one test is still there for the
 * next.
 */
#pragma once

// The company settings walks' folder without company record and their shell.
#include "components/audit/audit_view.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/files/file_open_picker.h"
#include "components/loading_overlay.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "helpers/utils.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "models/file/file_handle.h"
#include "notifier/settings_provider.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/settings/actions/action_settings_view.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/company_and_documents/company_settings_sub_view.h"
#include "pages/settings/company_and_documents/document_settings_view.h"
#include "pages/settings/company_and_documents/settings_error_panel.h"
#include "pages/settings/company_and_documents/template_settings_view.h"
#include "pages/settings/configuration/configuration_settings_view.h"
#include "pages/settings/configuration/input_configuration_settings_view.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "pdf_text.h"
#include "services/company/company_service.h"
#include "services/configuration/configuration_service.h"
#include "services/customer/customer_service.h"
#include "services/file/file_service.h"
#include "services/print/print_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "zavo_source_paths.h"

#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>

namespace zavo::testing {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

using namespace std::chrono_literals;
using zavo::test::waitUntil;

// Positions in the settings page's tab bar, passed to tabHeader(). They must follow the order of
// the tabs: with a wrong index, tab() clicks another header and waits in vain for its view.
constexpr int kFirmTabIndex = 0;
constexpr int kNoticesTabIndex = 3;
constexpr int kTemplatesTabIndex = 6;
constexpr int kActionsTabIndex = 9;
constexpr int kConfigurationTabIndex = 4;

// The demo folder without its company record, copied once per suite.
inline QString seedWithoutCompany(QTemporaryDir &target)
{
    const QDir demo(QStringLiteral(ZAVO_SERVER_SEED_DIR "/demo"));
    QDirIterator files(demo.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString relative = demo.relativeFilePath(source);
        // Compared with the path relative to the demo folder, so only the file at its root is left
        // out.
        if (relative == QLatin1String("CompanyInfo.json"))
            continue;
        const QString copy = target.filePath(QStringLiteral("demo/") + relative);
        // QFile::copy creates no folders, so the parent must exist first.
        QDir().mkpath(QFileInfo(copy).path());
        // An existing target is not overwritten: a later suite in the same process keeps the files
        // already copied.
        QFile::copy(source, copy);
    }
    return target.path();
}

// GoogleTest runs SetUpTestSuite for each derived suite as well, so an empty subclass is enough to
// get a newly started server.
class CompanySettingsWalk : public HostedAppTest
{
protected:
    static void SetUpTestSuite()
    {
        // Static, so the folder outlives this function and stays on disk while the server uses it.
        static QTemporaryDir seed;
        m_server = std::make_unique<LocalServerProcess>();
        m_started = m_server->start(QStringList{"--db", ":memory:", "--seed-dir",
                                                seedWithoutCompany(seed), "--test-admin"}
                                    + demoFolder());
    }

    void TearDown() override
    {
        // The pickers are process-wide, and tests install lambdas that capture their locals by
        // reference. Left in place, they would dangle in the next test.
        FileOpenPickers::setCurrent(nullptr);
        Utils::setSavePathPicker(nullptr);
        ApiHelpers::setTimeoutScale(1.0);
        HostedAppTest::TearDown();
    }

    GeneralSettingsPage *openSettings()
    {
        auto *shell = window->findChild<ShellRouteWrapper *>();
        EXPECT_TRUE(shell->sideBar()->activate(tx("Settings", "Paramètres")));
        return page<GeneralSettingsPage>();
    }

    // Returns null after a recorded, non-fatal failure, so callers check the pointer.
    template<class View>
    View *tab(GeneralSettingsPage *settings, int index)
    {
        click(settings->tabs()->tabHeader(index));
        View *view = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            QWidget *shown = settings->tabs()->currentView();
            // findChild looks only at descendants, so the current view itself is tried first. The
            // input settings, for instance, sit inside the configuration view.
            view = qobject_cast<View *>(shown);
            if (!view && shown)
                view = shown->findChild<View *>();
            return view != nullptr;
        })) << "not so within 5 s";
        return view;
    }

    // Clicks no header: the firm's tab must already be the current one. On a timeout it may return
    // null or a view that is still loading.
    CompanySettingsSubView *companyView(GeneralSettingsPage *settings)
    {
        CompanySettingsSubView *view = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                view = settings->tabs()->currentView()->findChild<CompanySettingsSubView *>();
                return view && view->loadCount() > 0 && !view->isBusy();
            },
            10s))
            << "not so within 10 s";
        return view;
    }

    // The firm's card holding a record: a new folder's is created first,
    // under `companyName`.
    CompanySettingsSubView *companyWithRecord(GeneralSettingsPage *settings, const QString &companyName)
    {
        CompanySettingsSubView *company = companyView(settings);
        // With a record already stored, `companyName` is ignored and nothing is saved.
        if (company && !company->record()) {
            type(company, "companyName", companyName);
            type(company, "companyCommercialName", QStringLiteral("Marée du Nord"));
            saveCompany(company, tx("Company created successfully.", "Dossier créé avec succès."));
        }
        return company;
    }

    // Exactly one red notice, and no green one, once the view is idle again.
    void expectOneRedNotice(const std::function<bool()> &idle)
    {
        ASSERT_TRUE(waitUntil([&] { return !toasts(ToastKind::error).isEmpty() && idle(); }, 10s));
        // Leaves time for a second notice to appear before they are counted.
        QTest::qWait(300);
        EXPECT_EQ(toasts(ToastKind::error).size(), 1);
        EXPECT_TRUE(toasts(ToastKind::success).isEmpty());
    }
    bool toastShown(ToastKind kind, const QString &text) const
    {
        for (ZavoToast *toast : toasts(kind))
            if (toast->title() == text || toast->subtitle() == text)
                return true;
        return false;
    }

    // Saves and waits for the success notice and the reload that follows.
    void saveCompany(CompanySettingsSubView *view, const QString &notice)
    {
        // Read before the click, so that a quick reload still counts as new: from 1, the wait ends
        // at 2.
        const int loads = view->loadCount();
        // A failed ASSERT leaves only this helper, so callers check HasFatalFailure() afterwards.
        ASSERT_TRUE(view->saveButton()->isEnabled());
        click(view->saveButton());
        EXPECT_FALSE(view->saveButton()->isEnabled()) << "no second request while one runs";
        ASSERT_TRUE(waitUntil([&] { return toastShown(ToastKind::success, notice); }, 10s));
        ASSERT_TRUE(waitUntil([&] { return view->loadCount() > loads && !view->isBusy(); }, 10s));
    }

    // Replaces the whole text, then moves the focus to `next`, so the field is left as it would be
    // by a user.
    static void typeNotice(QPlainTextEdit *field, const QString &text, QWidget *next)
    {
        field->setFocus();
        field->selectAll();
        field->insertPlainText(text);
        next->setFocus();
        QApplication::processEvents();
    }

    static QString describeFocus()
    {
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            return QStringLiteral("nothing");
        // The three values are filled in by a single arg() call, so a percent sign in a name is
        // not taken for a placeholder.
        return QStringLiteral("%1 \"%2\" in \"%3\"")
            .arg(QLatin1String(focused->metaObject()->className()),
                 focused->objectName(),
                 focused->parentWidget() ? focused->parentWidget()->objectName() : QString());
    }

};

} // namespace zavo::testing
