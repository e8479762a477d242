// The import dashboard against the local server, as a new user meets it:
// the products template filled with three rows, one naming an unknown unit;
// the simulation reports that row and keeps nothing; the corrected file is
// imported; LibreOffice's .xlsx is imported and its .xls refused for what it
// is; the customers export is saved and read back. With
// ZAVO_SCREENSHOT_DIR set, the dashboard and both dialogs are saved in both
// themes.
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/top_bar/top_bar_widget.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/utils.h"
#include "hosted_app_fixture.h"
#include "pages/import/export_article_dialog.h"
#include "pages/import/import_dashboard_page.h"
#include "pages/import/import_dialog.h"
#include "services/data_import/import_service.h"
#include "services/settings_service.h"
#include "spreadsheet/xlsx_reader.h"
#include "spreadsheet/xlsx_writer.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/charts/overview_tile_widget.h"
#include "widgets/theme_toggler.h"

#include <QFile>
#include <QTest>

#include <zavo_source_paths.h>

namespace zavo::testing {
namespace {

using server::spreadsheet::Cell;
using zavo::test::waitUntil;

QWidget *importWalkHome(Router &, const RouteState &, const PageArguments &)
{
    return new QWidget;
}

Cell textCell(const std::string &text)
{
    return {Cell::Kind::Text, text};
}

class ImportDashboardWalk : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        AppConfigFile file;
        file.folders = {Folder{m_server->baseUrl(), true, "DEMO", AppConfig::byteForm("Démo")}};
        SettingsService::saveAppConfig(file, AppConfig::kProduction);
        AppRoutes::registerPage("HomePage", importWalkHome);
        AppRoutes::registerPage("HomeOperatorPage", importWalkHome);
        ImportDialog::setFilePicker(
            [this](QWidget *) { return QtFuture::makeReadyFuture(nextPick); });
        Utils::setSavePathPicker(
            [this](QWidget *, const QString &, const QString &proposed, const QStringList &) {
                savedAs = dir.filePath("saved-" + proposed);
                return QtFuture::makeReadyFuture(std::optional<QString>(savedAs));
            });
        startWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(waitUntil([] { return ApiHelpers::client() != nullptr; }));
        keepSession("admin", "admin");
        router()->go("/import");
        ASSERT_TRUE(waitUntil([this] { return page() != nullptr; }));
    }
    void TearDown() override
    {
        if (ZavoTheme::isDark() && topBar())
            click(topBar()->themeToggler());
        ImportDialog::setFilePicker(nullptr);
        Utils::setSavePathPicker(nullptr);
        HostedAppTest::TearDown();
        AppRoutes::registerPage("HomePage", nullptr);
        AppRoutes::registerPage("HomeOperatorPage", nullptr);
    }

    ImportDashboardPage *page() const
    {
        return router() ? qobject_cast<ImportDashboardPage *>(router()->currentPage()) : nullptr;
    }
    template<class T>
    T *dialog() const
    {
        return topLayer() ? topLayer()->findChild<T *>() : nullptr;
    }
    void press(QWidget *widget, Qt::Key key)
    {
        widget->setFocus();
        QTest::keyClick(widget, key);
    }
    // Both themes of what is shown now.
    void screenshots(const QString &stem)
    {
        screenshot(stem + "_light.png");
        click(topBar()->themeToggler());
        screenshot(stem + "_dark.png");
        click(topBar()->themeToggler());
    }

    // The products' import dialog, opened from its tile by the keys.
    ImportDialog *openProductsImport()
    {
        press(page()->importTiles()[0], Qt::Key_Return);
        return waitUntil([this] { return dialog<ImportDialog>() != nullptr; })
                   ? dialog<ImportDialog>()
                   : nullptr;
    }
    // Picks the file and presses one of the dialog's runs: true once its
    // result shows.
    bool runWith(ImportDialog *importDialog, const FileHandle &file, QWidget *run)
    {
        nextPick = file;
        click(importDialog->pickButton());
        if (!waitUntil([&] {
                return importDialog->pickedFile().has_value()
                       && !importDialog->result().has_value();
            }))
            return false;
        click(run);
        return waitUntil([&] { return importDialog->result().has_value(); },
                         std::chrono::seconds(10));
    }
    // The products' labels, as the server exports them now.
    static QStringList exportedProductLabels()
    {
        const auto answer = awaited(ImportService::exportProducts());
        EXPECT_TRUE(answer.response);
        if (!answer.response)
            return {};
        const auto sheets = server::spreadsheet::readXlsx(answer.response->content.toStdString());
        QStringList labels;
        for (const auto &row : sheets.at(0).rows)
            if (row.size() > 1)
                labels << QString::fromStdString(row[1].text);
        return labels;
    }

    static FileHandle productsFile(const std::string &secondUnit)
    {
        const std::string bytes = server::spreadsheet::writeXlsx(
            {{"Articles",
              {{textCell("Libellé"), textCell("Unité de vente")},
               {textCell("Walk bread"), textCell("KG")},
               {textCell("Walk butter"), textCell(secondUnit)},
               {textCell("Walk jam"), textCell("COL")}}}});
        return FileHandle::fromBytes("articles.xlsx", QByteArray::fromStdString(bytes));
    }

    std::optional<FileHandle> nextPick;
    QString savedAs;
};

TEST_F(ImportDashboardWalk, SimulateReportsTheUnknownUnitThenTheFixedFileImportsThreeProducts)
{
    ImportDashboardPage *dashboard = page();
    ASSERT_EQ(dashboard->exportTiles().size(), 4);
    ASSERT_EQ(dashboard->importTiles().size(), 4);
    EXPECT_EQ(dashboard->importTiles()[0]->title(), "Importer des articles");
    screenshots("import_dashboard");

    ImportDialog *importDialog = openProductsImport();
    ASSERT_TRUE(importDialog);
    EXPECT_FALSE(importDialog->simulateButton()->isEnabled());
    EXPECT_FALSE(importDialog->importButton()->isEnabled());

    nextPick = productsFile("BOGUS");
    click(importDialog->pickButton());
    ASSERT_TRUE(waitUntil([&] { return importDialog->pickedFile().has_value(); }));
    EXPECT_EQ(importDialog->pickButton()->text(), "Changer");
    click(importDialog->simulateButton());
    ASSERT_TRUE(
        waitUntil([&] { return importDialog->result().has_value(); }, std::chrono::seconds(10)));
    EXPECT_EQ(importDialog->headlineText(), "1 erreur(s) — rien n'a été importé");
    EXPECT_EQ(importDialog->countsText(),
              "À créer : 2    À mettre à jour : 0    Éléments de liste : 0");
    ASSERT_EQ(importDialog->errorRowTexts().size(), 1);
    EXPECT_TRUE(
        importDialog->errorRowTexts()[0].startsWith("Articles • ligne 3 • Unité de vente\n"))
        << importDialog->errorRowTexts()[0].toStdString();
    EXPECT_TRUE(importDialog->errorRowTexts()[0].contains("BOGUS"));
    screenshots("import_import_dialog");

    EXPECT_FALSE(exportedProductLabels().contains("Walk bread"));

    ASSERT_TRUE(runWith(importDialog, productsFile("U"), importDialog->importButton()));
    EXPECT_EQ(importDialog->headlineText(), "Import terminé");
    EXPECT_EQ(importDialog->countsText(), "Créés : 3    Mis à jour : 0    Éléments de liste : 0");
    const QStringList labels = exportedProductLabels();
    for (const char *label : {"Walk bread", "Walk butter", "Walk jam"})
        EXPECT_TRUE(labels.contains(label)) << label;

    click(importDialog->cancelButton());
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
}

// A simulation answered without its result checked nothing, and an import
// answered without it brought nothing in: each is told in a red notice, the
// dialog keeps its file and shows no result.
TEST_F(ImportDashboardWalk, ARunAnsweredWithoutItsResultIsToldAndShowsNoResult)
{
    const auto keep = keepToastsUp();
    ImportDialog *importDialog = openProductsImport();
    ASSERT_TRUE(importDialog);
    nextPick = productsFile("U");
    click(importDialog->pickButton());
    ASSERT_TRUE(waitUntil([&] { return importDialog->pickedFile().has_value(); }));
    const struct
    {
        const char *route;
        QWidget *button;
        QString told;
    } runs[] = {
        {"/DataManagement/Validate/Products/FromFile", importDialog->simulateButton(),
         ImportDialog::simulationNotRunText()},
        {"/DataManagement/Import/Products/FromFile", importDialog->importButton(), changeNotMadeText()},
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.route);
        answerUnmadeOnce(run.route, "null");
        click(run.button);
        EXPECT_TRUE(waitUntil([&] {
            for (ZavoToast *toast : toasts(ToastKind::error))
                if (toast->title() == run.told)
                    return true;
            return false;
        }));
        ASSERT_TRUE(waitUntil([&] { return importDialog->simulateButton()->isEnabled(); }));
        EXPECT_FALSE(importDialog->result().has_value());
        EXPECT_TRUE(importDialog->pickedFile().has_value());
    }
}

// LibreOffice's own files: its .xls, even named .xlsx, is refused in one
// error row saying what it is and how to save it; its .xlsx imports as typed.
TEST_F(ImportDashboardWalk, ALibreOfficeWorkbookImportsAndItsXlsFormIsRefusedForWhatItIs)
{
    const auto fixture = [](const char *name) {
        QFile file(QStringLiteral(ZAVO_SERVER_TEST_FIXTURE_DIR "/") + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return FileHandle::fromBytes("articles.xlsx", file.readAll());
    };
    ImportDialog *importDialog = openProductsImport();
    ASSERT_TRUE(importDialog);

    ASSERT_TRUE(
        runWith(importDialog, fixture("libreoffice_articles.xls"), importDialog->simulateButton()));
    EXPECT_EQ(importDialog->headlineText(), "1 erreur(s) — rien n'a été importé");
    ASSERT_EQ(importDialog->errorRowTexts().size(), 1);
    const QString refusal = importDialog->errorRowTexts()[0];
    EXPECT_TRUE(refusal.contains("(.xls)") && refusal.contains("(.xlsx)")) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains("endommag") || refusal.contains("damaged"))
        << refusal.toStdString();
    screenshots("import_dialog_xls_refused");

    ASSERT_TRUE(
        runWith(importDialog, fixture("libreoffice_articles.xlsx"), importDialog->importButton()));
    EXPECT_EQ(importDialog->headlineText(), "Import terminé");
    EXPECT_EQ(importDialog->countsText(), "Créés : 2    Mis à jour : 0    Éléments de liste : 0");
    const QStringList labels = exportedProductLabels();
    EXPECT_TRUE(labels.contains("Pâté de campagne")) << labels.join('|').toStdString();
    EXPECT_TRUE(labels.contains("Rillettes cachées"));
}

TEST_F(ImportDashboardWalk, TheCustomersExportIsSavedAndReadsBackAsTheServersCustomers)
{
    press(page()->exportTiles()[1], Qt::Key_Space);
    ASSERT_TRUE(waitUntil([this] { return dialog<ExportArticleDialog>() != nullptr; }));
    screenshots("import_export_dialog");
    press(dialog<ExportArticleDialog>()->allTile(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return !savedAs.isEmpty() && QFile::exists(savedAs); },
                          std::chrono::seconds(10)));
    EXPECT_TRUE(savedAs.endsWith(".xlsx"));
    QFile saved(savedAs);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const auto sheets = server::spreadsheet::readXlsx(saved.readAll().toStdString());
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].name, "Clients");
    EXPECT_EQ(sheets[0].rows[0][0].text, "Code");
    // The demo folder's customers, in the server's order.
    ASSERT_GT(sheets[0].rows.size(), 20u);
    EXPECT_EQ(sheets[0].rows[1][0].text, "C0001");
    EXPECT_EQ(sheets[0].rows[1][1].text, "Boulangerie Lemoine");
}

} // namespace
} // namespace zavo::testing
