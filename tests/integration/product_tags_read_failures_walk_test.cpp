// A product sheet's tags against the demo server whose read of the folder's
// tags fails: the server errs, the connection closes, the answer is not JSON
// or the right is refused. The field says they could not be read and offers
// no creation of a name that may already be a tag, and Enter reads them
// again, after which the existing tag is suggested. A tag typed and Entered
// while they are still being read is the existing one, not a second.
#include "clerk_typist.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/zavo_text_form.h"
#include "hosted_app_fixture.h"
#include "pages/product/product_detail_page.h"
#include "pages/product/product_detail_view/product_general_view.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/zavo_tag_autocomplete.h"
#include "wait_for.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

class ProductTagsReadFailuresWalk : public SignedInShellTest
{
protected:
    ProductDetailPage *openSheet(const QString &code)
    {
        router()->push(QStringLiteral("/product/detail"), code);
        ProductDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = window->findChild<ProductDetailPage *>();
                return page && page->isVisible() && !page->frame()->isLoading()
                       && page->generalView() && page->generalView()->tags();
            },
            10s))
            << "not so within 10 s";
        return page;
    }

    static QLabel *unreadRow(ZavoTagAutocomplete *tags)
    {
        auto *row = tags->window()->findChild<QLabel *>(QStringLiteral("tagUnreadRow"));
        return row && row->isVisible() ? row : nullptr;
    }
};

TEST_F(ProductTagsReadFailuresWalk, TagsThatCannotBeReadOfferNoCreationAndAreReadAgain)
{
    ASSERT_FALSE(HasFatalFailure());
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        ProductGeneralView::availableTagsCache().clear();
        failReads("/ValueList/GetListByCode", failure);
        ProductDetailPage *page = openSheet(QStringLiteral("SAUM01"));
        ASSERT_NE(page, nullptr);
        ZavoTagAutocomplete *tags = page->generalView()->tags();
        QLineEdit *edit = tags->field()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("Promotion"));
        EXPECT_TRUE(waitUntil([&] { return unreadRow(tags) != nullptr; }, 10s))
            << "the overlay offers " << tags->createRowText().toStdString();
        EXPECT_FALSE(tags->showsCreateRow()) << tags->createRowText().toStdString();

        deleteFaults();
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return !tags->shownSuggestions().isEmpty(); }, 10s));
        EXPECT_EQ(tags->shownSuggestions().first().toStdString(), "PROMO : Promotion");
        EXPECT_FALSE(tags->showsCreateRow());
        EXPECT_TRUE(waitUntil([&] { return unreadRow(tags) == nullptr; }, 10s));
        tags->closeOverlay();
        edit->clear();
        router()->go("/dashboard/home");
        ASSERT_TRUE(
            waitUntil([&] { return window->findChild<ProductDetailPage *>() == nullptr; }, 10s));
    }
}

// The folder's tags whose code or name is `name`, as the server holds them.
int storedTagsNamed(const QString &name)
{
    const auto envelope = awaited(ValueListService::getValueList(QStringLiteral("PRODUCT_TAG")));
    int count = 0;
    for (const ValueItem &item : envelope.response.value_or(QList<ValueItem>()))
        if (item.code == name || item.name == name)
            ++count;
    return count;
}

TEST_F(ProductTagsReadFailuresWalk, TagTypedAndEnteredWhileTheTagsAreReadIsTheExistingOne)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(storedTagsNamed(QStringLiteral("Promotion")), 1);
    ProductGeneralView::availableTagsCache().clear();
    admin("/_Test/Fault", R"({"path": "/ValueList/GetListByCode", "delayMs": 2500})");
    ProductDetailPage *page = openSheet(QStringLiteral("SAUM01"));
    ASSERT_NE(page, nullptr);
    ZavoTagAutocomplete *tags = page->generalView()->tags();
    tags->field()->lineEdit()->setFocus();
    zavo::test::ClerkTypist clerk(*window);
    clerk.type("Promotion").key(Qt::Key_Return);
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    // The clerk was faster than the read: nothing was suggested yet.
    ASSERT_TRUE(tags->shownSuggestions().isEmpty());
    EXPECT_TRUE(
        waitUntil([&] { return !tags->chipLabels().isEmpty() && !tags->isCreating(); }, 10s));
    deleteFaults();
    EXPECT_EQ(tags->chipLabels().join(QStringLiteral(", ")).toStdString(), "PROMO : Promotion");
    EXPECT_EQ(storedTagsNamed(QStringLiteral("Promotion")), 1);
}

} // namespace
} // namespace zavo::testing
