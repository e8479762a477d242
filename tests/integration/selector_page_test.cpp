// The record fields of the developer page against the local server, as a user
// drives them: typed codes resolved with their names, an unknown code opening
// the product list on it, a list opened by F4 choosing a row by the keyboard.
//
// With ZAVO_SCREENSHOT_DIR set, the page is also saved in both themes.
#include "app_list_pages.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/selectors/entity_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_warehouse_selector.h"
#include "demo_folder_test.h"
#include "helpers/dialog_helper_layer.h"
#include "l10n/ui_language.h"
#include "models/core/folder.h"
#include "notifier/app_context.h"
#include "pages/test/selector_test_page.h"
#include "theme/zavo_theme.h"

#include <QLabel>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

class SelectorPageTest : public DemoFolderTest
{
protected:
    void SetUp() override
    {
        DemoFolderTest::SetUp();
        if (IsSkipped())
            return;
        makeWindow();
        context = new AppContext(window.get(), window.get());
        registerEntityListPages(*context);
        page = new SelectorTestPage(window.get());
        hostPage(page);
    }
    void TearDown() override
    {
        DemoFolderTest::TearDown();
        applyUiLocale(std::nullopt);
        ZavoTheme::apply(ThemeMode::light);
    }

    EntitySelector *selector(const char *name) const
    {
        return qobject_cast<EntitySelector *>(page->selector(QString::fromLatin1(name)));
    }
    QLineEdit *edit(const char *name) const { return selector(name)->field()->lineEdit(); }
    QString result(const char *name) const
    {
        return page->result(QString::fromLatin1(name))->text();
    }
    static void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        QApplication::processEvents();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    static void press(Qt::Key key)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    }
    ModalLayer *dialog() const { return ModalLayer::topLayer(window.get()); }
    ZavoDataListBase *listInDialog() const
    {
        return dialog() ? dialog()->findChild<ZavoDataListBase *>() : nullptr;
    }

    AppContext *context = nullptr;
    SelectorTestPage *page = nullptr;
};

TEST_F(SelectorPageTest, KnownCodesFillTheirFieldsWithTheRecordsTheServerHolds)
{
    struct Case
    {
        const char *name;
        const char *typed;
        const char *shown;
    } cases[] = {
        {"product", "saum01", "SAUM01"},
        {"supplier", "f0001", "F0001"},
        {"customer", "c0002", "C0002"},
        {"lot", "l2601-saum01", "L2601-SAUM01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        type(edit(c.name), QString::fromLatin1(c.typed));
        press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return result(c.name) != QStringLiteral("—"); }));
        EXPECT_EQ(edit(c.name)->text(), QString::fromLatin1(c.shown));
        EXPECT_TRUE(result(c.name).startsWith(QString::fromLatin1(c.shown) + " – "))
            << result(c.name).toStdString();
        EXPECT_EQ(page->reports(QString::fromLatin1(c.name)), 1) << "one answer applied per Enter";
    }
    EXPECT_FALSE(selector("product")->nameLabel()->text().isEmpty())
        << "the product's name beside it";
    EXPECT_FALSE(selector("supplier")->nameLabel()->text().isEmpty());
    screenshot("selectors_light.png");

    ZavoTheme::apply(ThemeMode::dark);
    QApplication::processEvents();
    screenshot("selectors_dark.png");
}

TEST_F(SelectorPageTest, AnUnknownProductCodeIsEmptiedAndTheProductListOpensOnIt)
{
    type(edit("product"), "NOPE42");
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return listInDialog() != nullptr; }));
    EXPECT_EQ(edit("product")->text(), "");
    EXPECT_EQ(result("product"), "—");
    ZavoDataListSearchBox *box = listInDialog()->searchBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->searchQuery(), "NOPE42");

    press(Qt::Key_Escape); // the search first
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
}

TEST_F(SelectorPageTest, F4OpensTheCustomerListAndDownEnterChoosesItsFirstRow)
{
    edit("customer")->setFocus();
    QApplication::processEvents();
    press(Qt::Key_F4);
    ASSERT_TRUE(waitUntil([&] { return listInDialog() && listInDialog()->pageRowCount() > 0; }));
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return result("customer") != QStringLiteral("—"); }));
    EXPECT_FALSE(edit("customer")->text().isEmpty());
    EXPECT_TRUE(result("customer").startsWith(edit("customer")->text()));
    EXPECT_TRUE(edit("customer")->hasFocus()) << "the focus comes back to the field";
}

TEST_F(SelectorPageTest, APartialDocumentNumberSurvivesOpeningItsList)
{
    type(edit("sale"), "2");
    press(Qt::Key_F4);
    ASSERT_TRUE(waitUntil([&] { return listInDialog() != nullptr; }));
    EXPECT_EQ(edit("sale")->text(), "2") << "the dialog's focus does not resolve the number";
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
    EXPECT_EQ(edit("sale")->text(), "2");
    EXPECT_EQ(page->reports("sale"), 0);
}

} // namespace
} // namespace zavo::testing
