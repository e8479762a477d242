// The value-list field, picker and editor against the local server's lists.
#include "components/data_list/zavo_data_list.h"
#include "components/small/read_failure_panel.h"
#include "components/text_form_selector/value_list_add_or_update_page.h"
#include "components/text_form_selector/value_list_selector_page.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/zavo_diacritics.h"
#include "helpers/dialog_helper.h"
#include "integration_fixture.h"
#include "notifier/value_list_change_notifier.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "window_activation.h"

#include <QApplication>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

// Hosts the widgets under test in one real window and records what they do. Selectors and dialogs
// are built on that window, submitted items and finished requests are collected in the members,
// and the window is rebuilt for each test.
class ValueListSelectorServerTest : public SignedInServerTest
{
protected:
    void SetUp() override
    {
        SignedInServerTest::SetUp();
        // The base class may skip the test, and then there is no server or client to build the
        // window for.
        if (IsSkipped())
            return;
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        new QVBoxLayout(window.get());
        ValueListChangeNotifier::provideFor(window.get());
        window->show();
        // Key presses are sent to QApplication::focusWidget(), which is null while no window of
        // the application is active.
        ASSERT_TRUE(zavo::test::activateWindow(*window));
        connect(ApiHelpers::client());
    }
    void TearDown() override
    {
        // The window goes first, while the base fixture is still set up. Its child widgets go with
        // it, and so do the callbacks that capture this fixture. Pending events are then handled
        // before the base class tears down.
        window.reset();
        QApplication::processEvents();
        SignedInServerTest::TearDown();
    }
    void connect(QNetworkAccessManager *client)
    {
        // The window is the context object, so the connection ends when the window is destroyed
        // and the next test doesn't count twice. The signal comes when a reply finishes, so a
        // request still under way is not counted yet.
        QObject::connect(client, &QNetworkAccessManager::finished, window.get(), [this] {
            ++requests;
        });
    }

    // Builds a selector in the window and returns it once its first loading is over, so that
    // typing doesn't overlap with it. The window owns both the selector and its hidden id field. A
    // parent id limits the list to the children of that item.
    ZavoTextFormSelector *selector(ETypeList kind, std::optional<qint64> parent = std::nullopt)
    {
        ZavoTextFormSelectorOptions options;
        options.label = QStringLiteral("Code");
        options.listType = kind;
        options.parentId = parent;
        options.idController = new QLineEdit(window.get());
        options.idController->hide();
        options.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
            submitted.append(item);
        };
        auto *made = new ZavoTextFormSelector(options, window.get());
        // The pause in typing, in milliseconds, after which the code is looked up.
        made->setResolveDelay(100);
        window->layout()->addWidget(made);
        made->show();
        EXPECT_TRUE(waitUntil([made] { return !made->isLoading(); }, std::chrono::seconds(10)));
        return made;
    }

    // Sends real key presses to the code field. They are inserted at the cursor, so a caller who
    // wants to replace existing text has to select it first.
    static void type(ZavoTextFormSelector *field, const QString &text)
    {
        field->codeField()->lineEdit()->setFocus();
        QTest::keyClicks(field->codeField()->lineEdit(), text);
    }

    std::unique_ptr<QWidget> window;
    // Items reported through onItemSubmitted, in order; an entry without a value is a submission
    // with no item.
    QList<std::optional<ValueItem>> submitted;
    int requests = 0;
};

TEST_F(ValueListSelectorServerTest, TypedCodeResolvesAfterThePause)
{
    auto *field = selector(ETypeList::country);
    type(field, "fr");
    // No key such as Return is pressed: the pause alone triggers the lookup. The lower-case "fr"
    // is then replaced by the stored code "FR", and the id field receives the item's id as text.
    ASSERT_TRUE(waitUntil([field] { return field->currentItem().has_value(); }));
    EXPECT_EQ(field->currentItem()->code, "FR");
    EXPECT_EQ(field->nameText(), "France");
    EXPECT_EQ(field->options().idController->text(), QString::number(field->currentItem()->id));
    // Resolving a typed code is not a submission, so the callback must not have run.
    EXPECT_TRUE(submitted.isEmpty());
}

TEST_F(ValueListSelectorServerTest, UnknownCodeLeavesTheFieldEmpty)
{
    auto *field = selector(ETypeList::country);
    type(field, "fr");
    // Starts from a resolved item, since the wait for an empty field below would pass at once on a
    // field that never held one.
    ASSERT_TRUE(waitUntil([field] { return field->currentItem().has_value(); }));
    // The selection makes "QQ" replace "FR"; without it the keys would be added to the existing
    // code.
    field->codeField()->lineEdit()->selectAll();
    QTest::keyClicks(field->codeField()->lineEdit(), "QQ");
    ASSERT_TRUE(waitUntil([field] { return !field->currentItem().has_value(); }));
    EXPECT_EQ(field->codeText(), "");
    EXPECT_EQ(field->nameText(), "");
    EXPECT_EQ(field->options().idController->text(), "");
}

TEST_F(ValueListSelectorServerTest, ChildrenOfOneParentOnlyAndTheParentIsSent)
{
    auto *underFirst = selector(ETypeList::customerSubFamily, 17);
    auto *underSecond = selector(ETypeList::customerSubFamily, 18);
    // The field under parent 18 goes first and shows that the code exists. The same code under 17
    // must then find nothing, which can only come from the parent limiting the search.
    type(underSecond, "importer");
    ASSERT_TRUE(waitUntil([underSecond] { return underSecond->currentItem().has_value(); }));
    type(underFirst, "importer");
    // The field holds "importer" right after typing, so it becomes empty only when the lookup has
    // failed and cleared it.
    ASSERT_TRUE(waitUntil([underFirst] { return underFirst->codeText().isEmpty(); }));
    EXPECT_FALSE(underFirst->currentItem());
}

TEST_F(ValueListSelectorServerTest, PickerFiltersWithoutNetworkTraffic)
{
    ValueListSelectorParams params;
    params.listIdentifier = QStringLiteral("COUNTRY");
    auto *page = new ValueListSelectorPage(params);
    page->resize(900, 600);
    DialogHelper::customDialog(window.get(), nullptr, page);
    ASSERT_TRUE(waitUntil(
        [page] {
            // There is no data list until the items have been read, and possibly no page right
            // after that, so both are checked before the page is used.
            return page->dataList()
                   && !page->controller().getPageItems().value_or(QList<ValueItem>{}).isEmpty();
        },
        std::chrono::seconds(10)));
    // Taken after the list has loaded, so any later increase comes from the filtering.
    const int before = requests;
    const qsizetype all = page->controller().getPageItems()->size();
    page->controller().focusSearch();
    QTest::keyClicks(QApplication::focusWidget(), "fra");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Typing filters as it goes ("f", "fr", ...): wait for the page of the whole text.
    auto matches = [](const ValueItem &item) {
        // Both the case and the accents are folded before comparing, so "France" contains "fra".
        // Code, name and complements are searched together.
        return foldForSearch(item.code + u' ' + item.name + u' ' + item.complements).contains(u"fra");
    };
    ASSERT_TRUE(waitUntil([page, all, matches] {
        const QList<ValueItem> shown = page->controller().getPageItems().value_or(
            QList<ValueItem>{});
        // A page shorter than the full list proves that the filter ran; a page that isn't empty
        // keeps all_of from passing on nothing.
        return !shown.isEmpty() && shown.size() < all
               && std::all_of(shown.begin(), shown.end(), matches);
    }));
    // Requests are counted when they finish, so a late one gets 300 ms to show up before the
    // counts are compared.
    zavo::test::processEventsFor(std::chrono::milliseconds(300));
    EXPECT_EQ(requests, before);
}

// The picker whose list cannot be read says so with "Réessayer", which has the
// focus, reads it again and then lists it; Escape leaves it. It kept its
// loader turning instead, Escape doing nothing.
TEST_F(ValueListSelectorServerTest, AListThatCannotBeReadSaysSoAndIsReadAgain)
{
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        // The failure has to be in place before the page opens, because the page reads its list on
        // its own.
        failReads("/ValueList/GetListByCode", failure);
        ValueListSelectorParams params;
        params.listIdentifier = QStringLiteral("COUNTRY");
        // The callback is stored in the parameters before the page exists, so it shares a pointer
        // that is filled in afterwards. The QPointer turns null when the page is destroyed, and a
        // late cancel then does nothing.
        auto shown = std::make_shared<QPointer<ValueListSelectorPage>>();
        params.onCancel = [shown] {
            if (*shown)
                DialogHelper::close(shown->data());
        };
        auto *page = new ValueListSelectorPage(params);
        *shown = page;
        page->resize(900, 600);
        QFuture<std::optional<QVariant>> closed = DialogHelper::customDialog(window.get(),
                                                                             nullptr,
                                                                             page);
        ReadFailurePanel *unread = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                unread = page->findChild<ReadFailurePanel *>(QStringLiteral("valueListUnread"));
                return unread && unread->isVisible();
            },
            std::chrono::seconds(10)));
        // No value means that the list was not read, which differs from a list read and found
        // empty.
        EXPECT_FALSE(page->items().has_value());
        EXPECT_EQ(QApplication::focusWidget(), unread->retryButton());
        // The refused case is used to test leaving with Escape, the other failures to test reading
        // again. The faults are removed on this path too, so they don't reach the next round.
        if (failure == ReadFailure::refused) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            ASSERT_TRUE(zavo::test::waitFor(closed, std::chrono::seconds(10))) << "Escape leaves";
            deleteFaults();
            continue;
        }
        // The faults are lifted before Return presses the focused retry button, so this second
        // read can succeed.
        deleteFaults();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil(
            [page] {
                return page->dataList()
                       && !page->controller().getPageItems().value_or(QList<ValueItem>{}).isEmpty();
            },
            std::chrono::seconds(10)));
        EXPECT_FALSE(unread->isVisible());
        EXPECT_TRUE(waitUntil([page] {
            QWidget *focused = QApplication::focusWidget();
            return focused && page->dataList()->isAncestorOf(focused);
        })) << "the search takes the focus";
        // The dialog is closed and waited for, so that the next round's picker doesn't open while
        // this one still holds the focus.
        DialogHelper::close(page);
        ASSERT_TRUE(zavo::test::waitFor(closed, std::chrono::seconds(10)));
    }
}

TEST_F(ValueListSelectorServerTest, NewItemUnderALanguageIsStoredWithItsTranslation)
{
    // The editor opens for a child of item 17 with language 2 chosen, which decides where the
    // typed name is stored.
    ValueListEditorParams params;
    params.listIdentifier = QStringLiteral("CUSTOMER_SUB_FAMILY");
    params.parentId = 17;
    params.langIdentifier = 2;
    auto *editor = new ValueListAddOrUpdatePage(params);
    QFuture<std::optional<QVariant>> closed = DialogHelper::customDialog(window.get(),
                                                                         nullptr,
                                                                         editor);
    // Lets the dialog handle its pending events before keys are sent to its fields.
    QApplication::processEvents();
    QTest::keyClicks(editor->codeField()->lineEdit(), "wholesale");
    QTest::keyClicks(editor->nameField()->lineEdit(), "Wholesaler");
    editor->save();
    ASSERT_TRUE(zavo::test::waitFor(closed, std::chrono::seconds(10)));
    ASSERT_TRUE(closed.result().has_value()); // closed with the stored item

    // Reads the list again from the server, so the checks apply to what was stored and not to what
    // the editor returned.
    const auto stored = awaited(ValueListService::getValueList("CUSTOMER_SUB_FAMILY", 17));
    ASSERT_TRUE(stored.response);
    std::optional<ValueItem> created;
    for (const ValueItem &item : *stored.response)
        if (item.code == "WHOLESALE")
            created = item;
    ASSERT_TRUE(created);
    // The name typed under a language goes into the translation for language 2, and the item's own
    // name stays empty. The code has no translation: "wholesale" is stored once, as "WHOLESALE".
    EXPECT_EQ(created->name, "");
    EXPECT_EQ(created->dependanceId, 17);
    ASSERT_TRUE(created->valueItemTrads);
    ASSERT_EQ(created->valueItemTrads->size(), 1);
    EXPECT_EQ(created->valueItemTrads->first().langIdentifier, 2);
    EXPECT_EQ(created->valueItemTrads->first().name, "Wholesaler");
}

} // namespace
} // namespace zavo::testing
