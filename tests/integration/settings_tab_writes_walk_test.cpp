// A settings tab that never raises the page's unsaved-changes flag, left
// while a write it sent travels, against the local server's demo folder: a
// legal notice, the invoice's template, the customer list's columns, an EDI
// task's file pattern or a remote volume's complements saved, or a quote's
// template deleted and the question answered, then another
// tab clicked or the side bar's home taken at once, the server answering
// 900 ms later. The way out waits for the answer
// and asks nothing: stored, it goes on and the server holds what was sent;
// refused, the refusal is told before it goes on and the server kept its own.
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "components/side_bar/side_bar_widget.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "late_save_walk.h"
#include "notifier/remote_volume_settings_change_notifier.h"
#include "components/files/file_open_picker.h"
#include "pages/settings/company_and_documents/document_settings_view.h"
#include "pages/settings/company_and_documents/template_settings_view.h"
#include "pages/settings/configuration/column_settings_view.h"
#include "pages/settings/configuration/configuration_settings_view.h"
#include "pages/settings/edi_and_volumes/import_edi/import_edi_settings_view.h"
#include "pages/settings/edi_and_volumes/remote_volumes/remote_volumes_settings_view.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "services/company/company_service.h"
#include "services/configuration/configuration_service.h"
#include "notifier/import_task_settings_change_notifier.h"
#include "services/data_import/import_service.h"
#include "services/data_import/remote_volume_service.h"
#include "services/file/file_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

namespace zavo::testing {
namespace settings_tab_writes_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Declared ahead because `TabWrite::edit` takes the fixture by reference, while the fixture's own
// parameter tuple holds a `TabWrite`.
class SettingsTabWriting;

// The view edited, what the server held before, and its save; what the
// server holds once it is stored, when that is not what was typed.
struct Edited
{
    // Turns null by itself once the view is destroyed. The test reads it both ways: set and
    // visible while the write travels, null once the way out has gone on.
    QPointer<QWidget> view;
    // What `stored` must still return after a refusal, so it has to be taken before `save` runs
    // and in the same form as `stored` gives it.
    QString before;
    // Sends the write. `edit` only prepares it, since the late answer is set up between the two.
    std::function<void()> save;
    std::optional<QString> written = std::nullopt;
};

// One row of the table below: how to make an edit in a tab, the route its save goes to, and how to
// read the result back from the server.
struct TabWrite
{
    // Picks the text to type in the test and begins the case's name, so it must be unique in the
    // table and made of letters, digits or underscores. A name the test does not compare against
    // gets the "En route N" text.
    const char *what;
    const char *route;
    // Opens the tab and puts `typed` in it.
    std::function<Edited(SettingsTabWriting &, const QString &typed)> edit;
    std::function<QString()> stored;
    // True when the refusal is looked for in a modal layer, which the test then closes; false when
    // `toldWriteFailure` is to find it.
    bool refusalInDialog;
};

// Another tab keeps the settings page, while home changes the route as well, so only home has its
// location checked.
enum class Way { anotherTab, home };

const QString kCustomerColumns = QStringLiteral("customer.columns");

// Gives an empty string alike when the request brought no response, when the key is absent and
// when its value is null.
QString storedCustomerColumns()
{
    const auto rows = awaited(ConfigurationService::getColumnsConfigs());
    for (const Configuration &row : rows.response.value_or(QList<Configuration>()))
        if (row.key == kCustomerColumns)
            return row.value.value_or(QString());
    return QString();
}

// Needs a response with at least one volume in it. It reads the first one, to match the
// `selectVolume(0)` of the remote volume row; null complements read as empty text.
QString storedFirstVolumeComplements()
{
    const auto volumes = awaited(RemoteVolumeService::search(RemoteVolumeFilters{}));
    return volumes.response->dataList.first().complements.value_or(QString());
}

QString storedFirstTaskPattern()
{
    const auto tasks = awaited(ImportService::searchImportTaskAsync());
    return tasks.response->dataList.first().filePattern.value_or(QString());
}

// The invoice's template as the tab reads it: the last file of its category.
QString storedInvoiceTemplate()
{
    FileListFilter filter;
    filter.entityType = QStringLiteral("TEMPLATE");
    QString last;
    // `value_or` returns a list of its own, which the loop keeps alive after the awaited answer is
    // gone.
    for (const FileInformation &file : awaited(FileService::listFiles(filter)).response.value_or(
             QList<FileInformation>()))
        if (file.fileCategory == QLatin1String("SALE_INVOICE"))
            last = file.filename;
    return last;
}

// The quotes' templates stored, by name.
QString storedQuoteTemplates()
{
    FileListFilter filter;
    filter.entityType = QStringLiteral("TEMPLATE");
    QStringList names;
    for (const FileInformation &file : awaited(FileService::listFiles(filter)).response.value_or(
             QList<FileInformation>()))
        if (file.fileCategory == documentTypeCode(DocumentTypeEnum::saleQuote))
            names << file.filename;
    return names.join(',');
}

// The upload is awaited, so the template is already on the server when this returns true; false
// means that no response came back.
bool storeQuoteTemplate(const QString &name)
{
    FileUploadRequest request;
    request.entityType = QStringLiteral("TEMPLATE");
    request.entityId = 0;
    request.fileCategory = documentTypeCode(DocumentTypeEnum::saleQuote);
    request.templateType = request.fileCategory;
    request.isPhoto = false;
    request.file = FileHandle::fromBytes(name,
                                         QByteArray("modele de devis"),
                                         TemplateSettingsView::templateMimeType(name));
    return awaited(FileService::uploadFile(request)).response.has_value();
}

// The names `listed` (parted by commas) without `gone`.
QString without(const QString &listed, const QString &gone)
{
    // Keeps the order of the other names, as the result is compared with the server's list as one
    // string. "a.docx,devis-2.docx" without "devis-2.docx" gives "a.docx"; when the only name
    // goes, the result is empty, just as `storedQuoteTemplates` gives for no template.
    QStringList names = listed.split(',');
    names.removeAll(gone);
    return names.join(',');
}

class SettingsTabWriting
    : public LateSaveWalk<SignedInShellTest>
    , public ::testing::WithParamInterface<std::tuple<TabWrite, Way, SaveAnswer>>
{
public:
    // Goes through the side bar only when the page is not already shown, so the test can call it
    // again after the save without navigating.
    GeneralSettingsPage *settings()
    {
        if (auto *page = shownPage<GeneralSettingsPage>())
            return page;
        EXPECT_TRUE(window->findChild<ShellRouteWrapper *>()->sideBar()->activate(
            tx("Settings", "Paramètres")));
        // `page` is the inherited template here: the variable of the same name ended with the
        // `if`.
        return page<GeneralSettingsPage>();
    }

    // Clicks the tab's header, then polls until the current view is a `View` that `ready` accepts.
    // `ready` is never called with null. A timeout records a failure and still returns the last
    // view seen, which is null if the current one is of another type.
    template<class View>
    View *tab(SettingsTabView *tabs, int index, std::function<bool(View *)> ready)
    {
        click(tabs->tabHeader(index));
        View *view = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                view = qobject_cast<View *>(tabs->currentView());
                return view && ready(view);
            },
            10s))
            << "not so within 10 s";
        return view;
    }

    bool leaveQuestionOnTop() const { return topLayerShows(unsavedChangesMessage()); }

protected:
    void TearDown() override
    {
        // The picker set by the invoice row outlives its test, so it is cleared after every case,
        // before the base class tears down.
        FileOpenPickers::setCurrent(nullptr);
        LateSaveWalk<SignedInShellTest>::TearDown();
    }

public:
    static void type(ZavoTextForm *field, const QString &text) { typeInto(field, text); }
    // "Oui" to the question a deletion asks.
    void confirm() { answerQuestion(true); }
    bool refusalDialogShown() const
    {
        // Searches every open layer and not just the top one, and accepts a label that holds more
        // than the refusal's text.
        for (ModalLayer *layer : ModalLayer::layers(window.get()))
            for (QLabel *label : layer->findChildren<QLabel *>())
                if (label->text().contains(QString::fromUtf8(kTestRefusal)))
                    return true;
        return false;
    }
};

// The numbers given to `tab` are header positions, so a tab inserted before one of them shifts it
// and the wait for its view type fails. An `edit` that cannot get its view returns an empty
// `Edited`, whose null view stops the test.
const TabWrite kWrites[] = {
    {"legalNotice",
     "/Company/Update",
     [](SettingsTabWriting &walk, const QString &typed) -> Edited {
         // `before` is read from the field itself, so the record has to be there first.
         auto *view = walk.tab<DocumentSettingsView>(walk.settings()->tabs(), 3, [](auto *v) {
             return !v->isLoading() && v->record();
         });
         if (!view)
             return {};
         const QString before = view->noticeField(1)->toPlainText();
         view->noticeField(1)->setFocus();
         // Makes the keystrokes replace the old notice; without it the stored text would not equal
         // `typed`.
         view->noticeField(1)->selectAll();
         QTest::keyClicks(view->noticeField(1), typed);
         QTest::keyClick(view->noticeField(1), Qt::Key_Tab);
         return {view, before, [view] { click(view->saveButton()); }};
     },
     [] { return awaited(CompanyService::get()).response->legalNotice1.value_or(QString()); },
     false},
    {"remoteVolume",
     "/RemoteVolume/Update",
     [](SettingsTabWriting &walk, const QString &typed) -> Edited {
         auto *view = walk.tab<RemoteVolumesSettingsView>(walk.settings()->tabs(), 8, [](auto *v) {
             return !v->notifier().isLoading() && !v->volumes().isEmpty();
         });
         if (!view)
             return {};
         view->selectVolume(0);
         const QString before = storedFirstVolumeComplements();
         SettingsTabWriting::type(view->field("complements"), typed);
         return {view, before, [view] { click(view->saveButton()); }};
     },
     storedFirstVolumeComplements,
     true},
    {"invoiceTemplate",
     "/File/Upload",
     [](SettingsTabWriting &walk, const QString &typed) -> Edited {
         // A view that has not begun its first load is not loading either, hence the load count as
         // well.
         auto *view = walk.tab<TemplateSettingsView>(walk.settings()->tabs(), 6, [](auto *v) {
             return v->loadCount() > 0 && !v->isLoading();
         });
         if (!view)
             return {};
         // Answers at once with a file held in memory, named `typed`, so no file dialog waits for
         // a user. It must stay set after `edit` returns, because the upload button is clicked
         // only in `save`; `typed` is therefore captured by copy.
         FileOpenPickers::setCurrent([typed](QWidget *, const QStringList &) {
             return QtFuture::makeReadyFuture(std::optional<FileHandle>(
                 FileHandle::fromBytes(typed, QByteArray("modele de facture"))));
         });
         QWidget *row = view->row(DocumentTypeEnum::saleInvoice);
         auto *upload = row->findChild<ZavoElevatedButton *>("templateUpload");
         if (!upload)
             upload = row->findChild<ZavoElevatedButton *>("templateChange");
         return {view, storedInvoiceTemplate(), [upload] { click(upload); }};
     },
     storedInvoiceTemplate,
     false},
    {"importTask",
     "/DataManagement/ImportTask/Update",
     [](SettingsTabWriting &walk, const QString &typed) -> Edited {
         auto *view = walk.tab<ImportEdiSettingsView>(walk.settings()->tabs(), 7, [](auto *v) {
             return !v->notifier().isLoading() && !v->tasks().isEmpty();
         });
         if (!view)
             return {};
         view->selectTask(0);
         SettingsTabWriting::type(view->patternField(), typed);
         return {view, storedFirstTaskPattern(), [view] { click(view->saveButton()); }};
     },
     storedFirstTaskPattern,
     true},
    {"quoteTemplateDeletion",
     "/File/Delete",
     [](SettingsTabWriting &walk, const QString &typed) -> Edited {
         GeneralSettingsPage *settings = walk.settings();
         // Stored before the tab is opened, so that the tab's load finds a quote template to
         // delete.
         if (!storeQuoteTemplate(typed))
             return {};
         auto *view = walk.tab<TemplateSettingsView>(settings->tabs(), 6, [](auto *v) {
             return v->loadCount() > 0 && !v->isLoading();
         });
         if (!view)
             return {};
         auto *remove = view->row(DocumentTypeEnum::saleQuote)
                            ->findChild<ZavoElevatedButton *>("templateDelete");
         if (!remove)
             return {};
         // Already lists the template just uploaded: a refused deletion must leave it there, and
         // an accepted one must remove that name alone.
         const QString before = storedQuoteTemplates();
         return {view, before, [&walk, remove] {
                     click(remove);
                     walk.confirm();
                 }, without(before, typed)};
     },
     storedQuoteTemplates,
     false},
    {"customerColumns",
     "/Configuration/Update",
     [](SettingsTabWriting &walk, const QString &typed) -> Edited {
         // The columns view sits in a second set of tabs inside the configuration view. The outer
         // view only has to exist; the wait for loaded data is on the inner one.
         auto *configuration = walk.tab<ConfigurationSettingsView>(walk.settings()->tabs(), 4,
                                                                   [](auto *) { return true; });
         if (!configuration)
             return {};
         auto *view = walk.tab<ColumnSettingsView>(configuration->tabs(), 3, [](auto *v) {
             return v->loadCount() > 0 && !v->isLoading();
         });
         if (!view)
             return {};
         const QString before = storedCustomerColumns();
         view->selectType(ColumnType::customer);
         for (const QString &name : view->selection().selected)
             view->removeColumn(name);
         // Added in the order typed, after the old selection is emptied, since the stored value is
         // compared as one string: "code,city" is not "city,code".
         for (const QString &name : typed.split(','))
             view->addColumn(name);
         return {view, before, [view] { view->saveConfiguration(); }};
     },
     storedCustomerColumns,
     false},
};

TEST_P(SettingsTabWriting, TheWayOutWaitsForTheWriteAndAsksNothing)
{
    const auto [write, way, answer] = GetParam();
    // Shared by all the cases of a run, so that successive ones send different values; a value the
    // server already held could not tell a stored write from a refused one. Only the branch taken
    // increments it: for the columns, 1 gives "companyName,code" and 2 gives "code,city".
    static int runs = 0;
    const std::string what = write.what;
    const QString typed = what == "customerColumns" ? (++runs % 2 ? QStringLiteral("companyName,code")
                                                                 : QStringLiteral("code,city"))
                          : what == "invoiceTemplate" ? QStringLiteral("facture-%1.docx").arg(++runs)
                          : what == "quoteTemplateDeletion" ? QStringLiteral("devis-%1.docx").arg(++runs)
                          : what == "importTask"      ? QStringLiteral("*.edi%1").arg(++runs)
                                                      : QStringLiteral("En route %1").arg(++runs);
    const auto keep = keepToastsUp();
    const Edited sent = write.edit(*this, typed);
    // Has to stop the case here: an empty `Edited` has an empty `save`, and calling that throws.
    ASSERT_TRUE(sent.view) << write.what;
    // Set after `edit`, whose own requests must be answered normally, and before `save`, whose
    // request is the one to delay.
    answerLate(QString::fromLatin1(write.route), answer.refused);
    sent.save();
    GeneralSettingsPage *page = settings();
    // Header 0 is opened by none of the rows, so this click always leaves the edited tab.
    if (way == Way::anotherTab)
        click(page->tabs()->tabHeader(0));
    else
        EXPECT_TRUE(window->findChild<ShellRouteWrapper *>()->sideBar()->activate(tx("Home", "Accueil")));
    // Well inside the 900 ms the answer takes: long enough for a question or an early departure to
    // show, with some 600 ms left before the answer.
    zavo::test::processEventsFor(300ms);
    EXPECT_FALSE(leaveQuestionOnTop()) << "asked while the write travels";
    EXPECT_TRUE(sent.view && sent.view->isVisible()) << "the tab went before the write was answered";

    if (answer.refused)
        EXPECT_TRUE(write.refusalInDialog ? waitUntil([this] { return refusalDialogShown(); }, 10s)
                                          : toldWriteFailure(WriteFailure::refused))
            << "the refusal was not told";
    // The refusal's dialog is closed before the way out is waited for.
    if (write.refusalInDialog && answer.refused)
        closeTopDialog();
    EXPECT_TRUE(waitUntil(
        [&] {
            // The view's destruction proves that the tab was left; for home the router must have
            // arrived too.
            return sent.view.isNull()
                   && (way == Way::anotherTab || router()->location() == "/dashboard/home");
        },
        10s))
        << "the way out did not go on once the write was answered";
    EXPECT_FALSE(leaveQuestionOnTop());
    // Refused, the server must hold `before`. Stored, it must hold `typed`, say "facture-4.docx",
    // except for the deletion, where `written` is the list without that name.
    EXPECT_EQ(write.stored(), answer.refused ? sent.before : sent.written.value_or(typed));
}

// Builds names such as "remoteVolume_home_" followed by the answer's own `what`. GoogleTest needs
// them unique and free of spaces and punctuation.
std::string caseName(const ::testing::TestParamInfo<std::tuple<TabWrite, Way, SaveAnswer>> &info)
{
    return std::string(std::get<0>(info.param).what)
           + (std::get<1>(info.param) == Way::anotherTab ? "_anotherTab_" : "_home_")
           + std::get<2>(info.param).what;
}

// Six writes by two ways make twelve cases for each entry of `kSaveAnswers`; a row added to
// `kWrites` is crossed with all of them without further change.
INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         SettingsTabWriting,
                         ::testing::Combine(::testing::ValuesIn(kWrites),
                                            ::testing::Values(Way::anotherTab, Way::home),
                                            ::testing::ValuesIn(kSaveAnswers)),
                         caseName);

} // namespace settings_tab_writes_walk
} // namespace zavo::testing
