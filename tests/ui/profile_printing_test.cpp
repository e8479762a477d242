// The profile's printing tab: the entries of the signed-in user in the
// selected folder, the add and edit dialog, the switch and the deletion, and
// what reaches the local configuration on this computer.
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/zavo_switch.h"
#include "extensions/folder_print_configuration_store.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "l10n/tx.h"
#include "log_capture.h"
#include "notifier/providers/print_provider.h"
#include "pages/profile/print_configuration_dialog.h"
#include "pages/profile/profile_parameters_view.h"
#include "printing/file_printer_backend.h"
#include "profile_fixture.h"
#include "services/settings_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QJsonDocument>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace zavo::test {
namespace {

// Each test gets two made-up printers and its own stored settings, then drives the tab through its
// real buttons. Results are compared in three places: the rows of the view, the answers of the
// provider, and the map read back from the configuration. In that map the signed-in user is the
// key "7" and the folder the key "DEMO".
class ProfilePrintingTest : public ProfileFixture
{
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // set-up would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(printerDir.isValid());
        // The backend is shared by the whole process. The one replaced here is kept so that
        // TearDown can put it back for later tests.
        previous = PrinterBackend::setInstance(
            std::make_unique<FilePrinterBackend>(printerDir.path(),
                                                 QStringList{"HP LaserJet", "Zebra"}));
        ZavoConfig::setInstance(ZavoConfig::instance().copyWith(std::nullopt, QString("DEMO")));
    }
    void TearDown() override
    {
        // Runs while printerDir still exists, since members are destroyed only after TearDown.
        PrinterBackend::setInstance(std::move(previous));
        ProfileFixture::TearDown();
    }

    // Entries that must be there at the first load are written to the provider before this call.
    // The wait is an EXPECT because gtest's fatal assertions cannot be used in a function that
    // returns a value.
    ProfileParametersView *open()
    {
        auto *view = show(new ProfileParametersView(*context));
        EXPECT_TRUE(waitUntil([view] { return view->isInitialised(); }));
        return view;
    }
    PrintProvider &provider() const { return context->printers(); }

    // Keeps the order of the rows, so comparing with a list checks positions as well as contents.
    QStringList rowTypes(ProfileParametersView *view) const
    {
        QStringList types;
        for (DocumentConfigurationItem *row : view->rows())
            types << row->documentType();
        return types;
    }

    // Without a type the dialog opens to add an entry; with one it edits the entry of that type.
    // After a timeout the test is marked as failed but goes on, and the pointer may be null.
    PrintConfigurationDialog *openDialog(ProfileParametersView *view,
                                         std::optional<QString> type = std::nullopt)
    {
        view->showConfigurationDialog(type);
        PrintConfigurationDialog *dialog = nullptr;
        // A child can be found as soon as it is constructed, so visibility is awaited too before
        // keys and clicks are sent.
        EXPECT_TRUE(waitUntil([&] {
            dialog = window->findChild<PrintConfigurationDialog *>();
            return dialog != nullptr && dialog->isVisible();
        }));
        return dialog;
    }

    // Picks by stored value, so neither the shown label nor the position matters. ASSERT and FAIL
    // leave only this helper: the test fails, yet the caller's next lines still run.
    static void choose(ZavoDropdownButton *button, const QString &value)
    {
        for (int i = 0; i < button->entries().size(); ++i)
            if (button->entries()[i].value.toString() == value) {
                ASSERT_TRUE(button->choose(i));
                return;
            }
        FAIL() << "no entry " << value.toStdString();
    }

    QStringList offered(PrintConfigurationDialog *dialog) const
    {
        QStringList codes;
        for (const DropdownEntry &entry : dialog->documentChoice()->entries())
            codes << entry.value.toString();
        return codes;
    }

    // The printer map of the stored local configuration.
    nlohmann::json storedMap() const
    {
        // Asks the settings service instead of the provider, so the tests see what was really
        // saved. With no file the result is a null value, in which contains() finds nothing.
        const ConfigRead read = SettingsService::getAppConfig("prod");
        if (!read.file)
            return nlohmann::json();
        // Qt's JSON and nlohmann's have no direct conversion, so the map passes through text.
        return nlohmann::json::parse(
            QJsonDocument(read.file->printerConfigurations).toJson().toStdString());
    }

    // Closes from the topmost layer down, letting events run after each one so that the layer can
    // go away.
    void closeDialogs()
    {
        while (ModalLayer *layer = ModalLayer::topLayer(window.get())) {
            DialogHelper::close(layer->findChild<PrintConfigurationDialog *>());
            QApplication::processEvents();
            // A layer that is still on top after its close would otherwise keep this loop running
            // forever.
            if (ModalLayer::topLayer(window.get()) == layer)
                break;
        }
    }

    QTemporaryDir printerDir;
    std::unique_ptr<PrinterBackend> previous;
};

// Follows one entry from the empty tab to the stored file. "Ok" must stay disabled until both a
// type and a printer are chosen; the type alone is not enough.
TEST_F(ProfilePrintingTest, AnAddedEntryIsStoredUnderTheUserAndFolderInTheLocalConfiguration)
{
    ProfileParametersView *view = open();
    EXPECT_TRUE(view->rows().isEmpty());
    EXPECT_EQ(view->printers(), QStringList({"HP LaserJet", "Zebra"}));
    PrintConfigurationDialog *dialog = openDialog(view);
    EXPECT_EQ(dialog->title(), "Add");
    // With no entry yet every type is free, so the whole list is expected, in the same order.
    EXPECT_EQ(offered(dialog), ProfileParametersView::documentTypes());
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    choose(dialog->documentChoice(), "SALE_INVOICE");
    EXPECT_FALSE(dialog->okButton()->isEnabled()) << "a printer is needed too";
    choose(dialog->printerChoice(), "HP LaserJet");
    click(dialog->directPrintSwitch());
    ASSERT_TRUE(dialog->okButton()->isEnabled());
    click(dialog->okButton());
    // The layer's disappearance marks the end of saving; rows, provider and file are read only
    // after it.
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));

    EXPECT_EQ(rowTypes(view), QStringList({"SALE_INVOICE"}));
    EXPECT_EQ(provider().getPrinterForDocument("SALE_INVOICE"), "HP LaserJet");
    EXPECT_TRUE(provider().isDirectPrintEnabled("SALE_INVOICE"));
    const nlohmann::json stored = storedMap();
    // This has to be fatal: reading a missing key from a const nlohmann object is undefined
    // behaviour.
    ASSERT_TRUE(stored.contains("7")) << stored.dump();
    // Compares the complete array, so a second entry or an additional field would fail too. The
    // order of keys inside an object does not count.
    EXPECT_EQ(
        stored["7"]["DEMO"]["documentConfigs"],
        nlohmann::json::parse(
            R"([{"documentType":"SALE_INVOICE","printerName":"HP LaserJet","directPrintEnabled":true}])"));
}

// What is chosen in the dialog waits for "Ok": Escape asks before dropping
// it, and closes at once when nothing was touched.
TEST_F(ProfilePrintingTest, EscapeAsksBeforeDroppingAChoiceNotYetKept)
{
    ProfileParametersView *view = open();
    PrintConfigurationDialog *dialog = openDialog(view);
    ASSERT_NE(dialog, nullptr);
    // The key goes to whatever has the focus, as it would from a real keyboard, so this also needs
    // the dialog to have taken the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }))
        << "an untouched dialog closes at once";

    dialog = openDialog(view);
    ASSERT_NE(dialog, nullptr);
    // Remembered so that the waits below can tell the question's layer from the editor's, and
    // recognise the same editor when it comes back.
    ModalLayer *editor = ModalLayer::topLayer(window.get());
    click(dialog->directPrintSwitch());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // The top layer also changes if the dialog simply closes, leaving null. The ASSERT_NE below
    // tells the two cases apart.
    ASSERT_TRUE(waitUntil([&] { return ModalLayer::topLayer(window.get()) != editor; }))
        << "closed without a question";
    ModalLayer *question = ModalLayer::topLayer(window.get());
    ASSERT_NE(question, nullptr);
    QStringList texts;
    for (QLabel *label : question->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(tx("Quit without saving ?", "Quitter sans sauvegarder ?")))
        << texts.join(" | ").toStdString();
    auto *no = question->findChild<QAbstractButton *>("zavoDialogTextButton");
    ASSERT_NE(no, nullptr);
    // Neither answer has the focus when the question appears, so a key pressed in haste does not
    // land on one of them.
    EXPECT_FALSE(no->hasFocus());
    EXPECT_FALSE(question->findChild<QAbstractButton *>("zavoDialogFilledButton")->hasFocus());
    click(no);
    ASSERT_TRUE(waitUntil([&] { return ModalLayer::topLayer(window.get()) == editor; }));
    EXPECT_TRUE(dialog->directPrintSwitch()->value()) << "the choice is still there";

    // The same dialog is now completed without touching the switch again. The direct print checked
    // at the end therefore comes from the click made before the question.
    choose(dialog->documentChoice(), "SALE_INVOICE");
    choose(dialog->printerChoice(), "Zebra");
    click(dialog->okButton());
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));
    EXPECT_EQ(provider().getPrinterForDocument("SALE_INVOICE"), "Zebra");
    EXPECT_TRUE(provider().isDirectPrintEnabled("SALE_INVOICE"));
}

// A type can have one entry per user and folder, so types in use are left out of the list, except
// the one being edited.
TEST_F(ProfilePrintingTest, TheDialogOffersOnlyFreeTypesAndTheEditedOne)
{
    provider().setDocumentPrinterConfiguration("ARRIVAL_LABEL", "Zebra", false);
    provider().setDocumentPrinterConfiguration("SALE_QUOTE", "HP LaserJet", true);
    ProfileParametersView *view = open();
    PrintConfigurationDialog *add = openDialog(view);
    EXPECT_FALSE(offered(add).contains("ARRIVAL_LABEL"));
    EXPECT_FALSE(offered(add).contains("SALE_QUOTE"));
    // There are twelve types and two are in use: 12 - 2 = 10.
    EXPECT_EQ(offered(add).size(), 10);
    // openDialog takes the first dialog it finds in the window, so the one for adding has to be
    // gone before the next is opened.
    closeDialogs();

    PrintConfigurationDialog *edit = openDialog(view, QString("ARRIVAL_LABEL"));
    EXPECT_EQ(edit->title(), "Update");
    EXPECT_TRUE(offered(edit).contains("ARRIVAL_LABEL"));
    EXPECT_FALSE(offered(edit).contains("SALE_QUOTE"));
    EXPECT_EQ(edit->documentChoice()->value().toString(), "ARRIVAL_LABEL");
    EXPECT_EQ(edit->printerChoice()->value().toString(), "Zebra");
    // The dialog starts filled in from the entry, so "Ok" is available without any change.
    EXPECT_TRUE(edit->okButton()->isEnabled());
    // Cancel changes nothing.
    click(edit->cancelButton());
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));
    EXPECT_EQ(rowTypes(view), QStringList({"ARRIVAL_LABEL", "SALE_QUOTE"}));
}

// Two ways of changing an entry, with different effects on order: the switch in a row updates it
// in place, while "Ok" in the dialog puts it at the end.
TEST_F(ProfilePrintingTest, EditingMovesTheEntryToTheEndAndTheSwitchKeepsItsPlace)
{
    provider().setDocumentPrinterConfiguration("ARRIVAL_LABEL", "Zebra", false);
    provider().setDocumentPrinterConfiguration("SALE_QUOTE", "HP LaserJet", true);
    ProfileParametersView *view = open();

    // Row 0 is ARRIVAL_LABEL, stored with direct print off, so one click turns it on. Index 0 of
    // the stored list is checked below to show that the place is kept there too.
    click(view->rows()[0]->directPrintSwitch());
    ASSERT_TRUE(waitUntil([this] { return provider().isDirectPrintEnabled("ARRIVAL_LABEL"); }));
    EXPECT_EQ(rowTypes(view), QStringList({"ARRIVAL_LABEL", "SALE_QUOTE"}));
    EXPECT_EQ(storedMap()["7"]["DEMO"]["documentConfigs"][0]["directPrintEnabled"], true);

    PrintConfigurationDialog *edit = openDialog(view, QString("ARRIVAL_LABEL"));
    choose(edit->printerChoice(), "HP LaserJet");
    click(edit->okButton());
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));
    // From ARRIVAL_LABEL, SALE_QUOTE the edit of the first gives SALE_QUOTE, ARRIVAL_LABEL.
    EXPECT_EQ(rowTypes(view), QStringList({"SALE_QUOTE", "ARRIVAL_LABEL"}));
    EXPECT_EQ(provider().getPrinterForDocument("ARRIVAL_LABEL"), "HP LaserJet");

    // Moving an edited entry to another type leaves the first one as it was.
    edit = openDialog(view, QString("SALE_QUOTE"));
    choose(edit->documentChoice(), "PICKING_NOTE");
    click(edit->okButton());
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));
    // The new type is added at the end and SALE_QUOTE stays, so two entries become three.
    EXPECT_EQ(rowTypes(view), QStringList({"SALE_QUOTE", "ARRIVAL_LABEL", "PICKING_NOTE"}));
}

TEST_F(ProfilePrintingTest, TheAddButtonGoesWithTheLastFreeTypeAndComesBackOnDelete)
{
    // Uses up every type before the tab opens, which leaves nothing to add.
    for (const QString &type : ProfileParametersView::documentTypes())
        provider().setDocumentPrinterConfiguration(type, "Zebra", false);
    ProfileParametersView *view = open();
    EXPECT_EQ(view->rows().size(), 12);
    EXPECT_TRUE(view->addButton()->isHidden());
    // Rows follow the order in which the types were written, so index 3 is the fourth type,
    // ARRIVAL_DELIVERY_NOTE, checked below.
    click(view->rows()[3]->deleteButton());
    ASSERT_TRUE(waitUntil([view] { return view->rows().size() == 11; }));
    EXPECT_FALSE(view->addButton()->isHidden());
    EXPECT_FALSE(provider().getPrinterForDocument("ARRIVAL_DELIVERY_NOTE"));
    EXPECT_EQ(storedMap()["7"]["DEMO"]["documentConfigs"].size(), 11u);
}

TEST_F(ProfilePrintingTest, EntriesStayApartPerUserAndFolder)
{
    // These two go straight to the store under explicit keys, because the provider writes for the
    // signed-in user and the selected folder. Each differs from "7" and "DEMO" in just one key.
    FolderPrintConfigurationStore::setPrintConfiguration("8",
                                                         "DEMO",
                                                         {"", {{"SALE_ORDER", "Zebra", true}}});
    FolderPrintConfigurationStore::setPrintConfiguration("7",
                                                         "OTHER",
                                                         {"",
                                                          {{"SALE_ORDER", "HP LaserJet", false}}});
    ProfileParametersView *view = open();
    // Written after the tab has opened: rows()[0] exists only if the view follows the provider.
    provider().setDocumentPrinterConfiguration("PICKING_NOTE", "Zebra", true);
    click(view->rows()[0]->directPrintSwitch());
    ASSERT_TRUE(waitUntil([this] { return !provider().isDirectPrintEnabled("PICKING_NOTE"); }));
    // The click saved the entry of "7" and "DEMO"; the two neighbours must have survived that
    // write.
    const nlohmann::json stored = storedMap();
    EXPECT_EQ(stored["8"]["DEMO"]["documentConfigs"][0]["documentType"], "SALE_ORDER");
    EXPECT_EQ(stored["7"]["OTHER"]["documentConfigs"][0]["printerName"], "HP LaserJet");
    EXPECT_EQ(stored["7"]["DEMO"]["documentConfigs"][0]["documentType"], "PICKING_NOTE");

    // The same user in the other folder, and another user, read their own entries back.
    AppConfig::setPrinterConfigurations(QJsonObject());
    // The map in memory was emptied just before, so the entries found below can only come from the
    // file.
    AppConfig::fromFile(*SettingsService::getAppConfig("prod").file);
    EXPECT_EQ(FolderPrintConfigurationStore::configurationFor("7", "OTHER")->documentConfigs.size(),
              1);
    EXPECT_EQ(FolderPrintConfigurationStore::configurationFor("7", "DEMO")
                  ->documentConfigs[0]
                  .documentType,
              "PICKING_NOTE");
    // No entry was ever written for user "9", so there is no configuration at all, not an empty
    // one.
    EXPECT_FALSE(AppConfig::printerConfigurationFor("9", "DEMO"));
}

TEST_F(ProfilePrintingTest, WithoutPrintersOnlyTheWarningShows)
{
    // The returned backend is the fixture's own and may be dropped; previous still holds the one
    // that TearDown restores.
    PrinterBackend::setInstance(
        std::make_unique<FilePrinterBackend>(printerDir.path(), QStringList{}));
    // An entry exists all the same, which shows that the warning depends on the printers and not
    // on the entries.
    provider().setDocumentPrinterConfiguration("SALE_QUOTE", "HP LaserJet", true);
    ProfileParametersView *view = open();
    EXPECT_TRUE(view->noPrinterWarning()->isVisible());
    EXPECT_EQ(view->noPrinterWarning()->text(), "No printers detected on this computer");
    EXPECT_FALSE(view->addButton()->isVisible());
}

TEST_F(ProfilePrintingTest, APrinterNoLongerInstalledStaysInItsEntry)
{
    // This name is not in the backend's list. The provider then offers no printer to use, while
    // the entry keeps the name for the dialog.
    provider().setDocumentPrinterConfiguration("SALE_QUOTE", "Old printer", true);
    ProfileParametersView *view = open();
    EXPECT_EQ(provider().getSelectedPrinter("SALE_QUOTE"), std::nullopt);
    PrintConfigurationDialog *edit = openDialog(view, QString("SALE_QUOTE"));
    EXPECT_EQ(edit->printerChoice()->value().toString(), "Old printer");
    // The note is only in the shown text; the value checked above stays the plain name.
    EXPECT_EQ(edit->printerChoice()->shownText(), "Old printer (not found)");
}

TEST_F(ProfilePrintingTest, WithoutASignedInUserNothingIsWritten)
{
    AppConfig::resetState();
    // The folder is set again after the reset, so that the user is the only thing lacking.
    AppConfig::folders() = {Folder{server.baseUrl(), true, "DEMO", "Demo"}};
    ProfileParametersView *view = open();
    provider().setDocumentPrinterConfiguration("SALE_QUOTE", "Zebra", false);
    // Capturing starts after the write above, so the single message counted below belongs to the
    // deletion.
    LogCapture log;
    click(view->rows()[0]->deleteButton());
    // The row goes away even though saving is refused: the list in memory changes on its own.
    ASSERT_TRUE(waitUntil([view] { return view->rows().isEmpty(); }));
    EXPECT_EQ(log.linesStartingWith("Impossible de sauvegarder: userId est vide").size(), 1);
    EXPECT_FALSE(SettingsService::getAppConfig("prod").file);
}

} // namespace
} // namespace zavo::test
