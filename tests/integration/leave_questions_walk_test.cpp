// Every way out of a page with an edit still in the field being typed in,
// against the local server's demo folder: the top bar's back arrow, the
// breadcrumb's home, Escape, signing out and closing the window each let the
// field commit first and ask the page's question; "no" keeps the page, the
// text and the focus in the field. A page with nothing to keep is left at
// once, and a window over it closes without a question.
//
// With ZAVO_SCREENSHOT_DIR set, the question a window close asks is saved in
// both themes.
#include "components/record_sheet/record_sheet_frame.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/top_bar/user_profile_avatar.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "draft_production.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_detail_view/customer_general_view.h"
#include "pages/manufacturing/manufacturing_production_detail_page.h"
#include "pages/product/product_translation_page.h"
#include "pages/product/product_translation_view/product_translation_grid.h"
#include "pages/sale/sale_detail_view/general/sale_general_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/stock/stock_movement_detail_page.h"
#include "router/router.h"
#include "services/app_config.h"
#include "services/configuration/configuration_service.h"
#include "services/manufacturing/manufacturing_service.h"
#include "widgets/route_breadcrumb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>

namespace zavo::testing {
namespace leave_questions_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kOrder = 3; // VE000253, an order of C0002

class LeaveQuestionsWalk : public SignedInShellTest
{
protected:
    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }

    CustomerDetailPage *openSheet(const QString &code)
    {
        return openRecordSheet<CustomerDetailPage>(QStringLiteral("/customer/detail"), code);
    }

    SaleDetailPage *openSale(qint64 id)
    {
        SaleHeader header;
        header.id = id;
        router()->push(QStringLiteral("/sale/detail"), header);
        SaleDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = window->findChild<SaleDetailPage *>();
                return page && !page->isLoading();
            },
            10s))
            << "not so within 10 s";
        return page;
    }

    QString dialogText() const
    {
        QStringList texts;
        if (ModalLayer *layer = topDialog())
            for (QLabel *label : layer->findChildren<QLabel *>())
                texts << label->text();
        return texts.join(QLatin1Char('|'));
    }

    // The question's cancelling button: the user stays.
    void answerNo()
    {
        ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; }));
        auto *no = topDialog()->findChild<QAbstractButton *>("zavoDialogTextButton");
        ASSERT_NE(no, nullptr);
        click(no);
        ASSERT_TRUE(waitUntil([this] { return topDialog() == nullptr; }));
    }

    void signOutFromTheAvatar()
    {
        click(topBar()->avatar());
        ASSERT_TRUE(topBar()->avatar()->isMenuOpen());
        click(topBar()->avatar()->menu()->findChild<QWidget *>("avatarMenuItem"));
    }
};

struct WayOut
{
    const char *what;
    std::function<void()> take;
};

TEST_F(LeaveQuestionsWalk, EveryWayOutOfASheetAsksAboutTextStillInItsField)
{
    QPointer<CustomerDetailPage> sheet;
    const QList<WayOut> waysOut = {
        {"the back arrow", [this] { click(topBar()->backButton()); }},
        {"the breadcrumb's home",
         [this] { click(window->findChild<RouteBreadcrumbWidget *>()->homeButton()); }},
        {"Escape reaching the sheet", [&sheet] { QTest::keyClick(sheet->frame(), Qt::Key_Escape); }},
        {"signing out", [this] { signOutFromTheAvatar(); }},
        {"closing the window", [this] { window->close(); }},
    };
    for (const WayOut &way : waysOut) {
        SCOPED_TRACE(way.what);
        sheet = openSheet("C0002");
        ASSERT_NE(sheet, nullptr);
        ASSERT_FALSE(sheet->notifier().isModified());
        auto *field = sheet->generalView()->findChild<ZavoTextForm *>("address1");
        ASSERT_NE(field, nullptr);
        typeInto(field, QStringLiteral("12 quai des Brumes"));
        ASSERT_TRUE(field->lineEdit()->hasFocus()) << "the text is still being typed";

        way.take();
        ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; })) << "no question";
        EXPECT_TRUE(dialogText().contains(tx("Quit without saving ?", "Quitter sans sauvegarder ?")))
            << dialogText().toStdString();
        if (&way == &waysOut.last())
            bothThemes(QStringLiteral("customer_sheet_question_on_window_close"));
        answerNo();
        ASSERT_FALSE(HasFatalFailure());

        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->findChild<CustomerDetailPage *>(), sheet.data());
        EXPECT_EQ(app()->location(), "/customer/detail");
        EXPECT_EQ(field->text(), "12 quai des Brumes");
        EXPECT_TRUE(sheet->notifier().isModified());
        EXPECT_TRUE(waitUntil([field] { return field->lineEdit()->hasFocus(); })) << focusName();

        // Dropped on purpose: the next way starts from the stored customer.
        click(topBar()->backButton());
        ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; }));
        click(topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton"));
        ASSERT_TRUE(waitUntil([&sheet] { return sheet.isNull() || !sheet->isVisible(); }, 5s));
    }
}

TEST_F(LeaveQuestionsWalk, ASheetWithNothingToKeepIsLeftAtOnceAndTheWindowClosesWithoutAQuestion)
{
    ASSERT_NE(openSheet("C0002"), nullptr);
    click(topBar()->backButton());
    ASSERT_TRUE(waitUntil([this] { return window->findChild<CustomerDetailPage *>() == nullptr; }));
    EXPECT_EQ(topDialog(), nullptr);

    CustomerDetailPage *sheet = openSheet("C0002");
    ASSERT_NE(sheet, nullptr);
    sheet->generalView()->findChild<ZavoTextForm *>("address1")->lineEdit()->setFocus();
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(topDialog(), nullptr);
}

TEST_F(LeaveQuestionsWalk, ClosingTheWindowOverASaleWithATypedReferenceAsksTheEditorsQuestion)
{
    SaleDetailPage *page = openSale(kOrder);
    ASSERT_NE(page, nullptr);
    auto *reference = page->generalView()->findChild<ZavoTextForm *>("orderReference");
    ASSERT_NE(reference, nullptr);
    typeInto(reference, QStringLiteral("REF-AT-CLOSE"));

    EXPECT_FALSE(window->close());
    ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; }));
    EXPECT_TRUE(dialogText().contains("Save changes ?")) << dialogText().toStdString();
    EXPECT_TRUE(page->provider().isModified()) << "the field committed before the question";
    // Escape on the question keeps the page, the window and the text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return topDialog() == nullptr; }));
    QTest::qWait(50);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->findChild<SaleDetailPage *>(), page);
    EXPECT_EQ(reference->text(), "REF-AT-CLOSE");
}

// A page opened from the route table, and its field to type in.
struct EditedPage
{
    const char *what;
    std::function<QWidget *()> open;
    const char *field;
};

// The pages outside the record sheets that edit a record in place: Escape and
// the back arrow ask before a typed text is dropped, "no" keeps the page and
// the text, and a page with nothing typed is left at once.
TEST_F(LeaveQuestionsWalk, DetailPagesOutsideTheSheetsAskBeforeDroppingAnEdit)
{
    const std::optional<ManufacturingProduction> draft = aDraftProduction();
    ASSERT_TRUE(draft) << "the demo folder holds a draft production order";
    const QList<EditedPage> pages = {
        {"a new stock movement",
         [this]() -> QWidget * {
             return pushAndWait<StockMovementDetailPage>(QStringLiteral("/stock/movement/detail"),
                                                         std::any(),
                                                         [](StockMovementDetailPage *page) {
                                                             return page->isLoaded();
                                                         });
         },
         "movementReference"},
        {"a draft production order",
         [this, draft]() -> QWidget * {
             return pushAndWait<ManufacturingProductionDetailPage>(
                 QStringLiteral("/manufacturing/detail"), *draft,
                 [](ManufacturingProductionDetailPage *page) { return page->isLoaded(); });
         },
         "productionNotes"},
    };
    for (const EditedPage &edited : pages) {
        SCOPED_TRACE(edited.what);
        QPointer<QWidget> page = edited.open();
        ASSERT_NE(page, nullptr);
        const QString location = app()->location();
        QTest::keyClick(page, Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&page] { return page.isNull() || !page->isVisible(); }))
            << "an untouched page is left at once";
        EXPECT_EQ(topDialog(), nullptr);

        page = edited.open();
        ASSERT_NE(page, nullptr);
        auto *field = page->findChild<ZavoTextForm *>(edited.field);
        ASSERT_NE(field, nullptr);
        typeInto(field, QStringLiteral("TYPED-BEFORE-LEAVING"));
        const QList<WayOut> waysOut = {
            {"Escape reaching the page", [&page] { QTest::keyClick(page, Qt::Key_Escape); }},
            {"the back arrow", [this] { click(topBar()->backButton()); }},
        };
        for (const WayOut &way : waysOut) {
            SCOPED_TRACE(way.what);
            way.take();
            ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; })) << "no question";
            EXPECT_TRUE(dialogText().contains(tx("Quit without saving ?", "Quitter sans sauvegarder ?")))
                << dialogText().toStdString();
            answerNo();
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_FALSE(page.isNull());
            EXPECT_TRUE(page->isVisible());
            EXPECT_EQ(app()->location(), location);
            EXPECT_EQ(field->text(), "TYPED-BEFORE-LEAVING");
        }

        // Dropped on purpose: nothing was saved.
        QTest::keyClick(page, Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; }));
        click(topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton"));
        ASSERT_TRUE(waitUntil([&page] { return page.isNull() || !page->isVisible(); }, 5s));
    }
}

// The translation page holds typed translations outside any field: every way
// out of it, not only Escape, asks before they are dropped, and "no" keeps the
// page with the translation still to be saved.
TEST_F(LeaveQuestionsWalk, EveryWayOutOfTheTranslationPageAsksAboutATypedTranslation)
{
    // The folder's translation languages, as the sign-in reads them.
    const auto languages = awaited(ConfigurationService::getLanguages());
    ASSERT_TRUE(languages.response) << languages.getErrorMessage().toStdString();
    AppConfig::availableLanguages() = languages.response->dataList;
    router()->go(QStringLiteral("/product/translation"));
    ProductTranslationPage *page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        page = window->findChild<ProductTranslationPage *>();
        return page && page->isVisible() && page->grid(0) && page->grid(0)->model()->rowCount() > 0;
    }, 10s));
    TranslationGridView *products = page->grid(0);
    products->table()->setFocus();
    products->table()->edit(products->model()->index(0, 3));
    QLineEdit *editor = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        editor = products->table()->findChild<QLineEdit *>();
        return editor && editor->isVisible();
    }));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Whole fish"));
    const QString question = tx("Some translations have not been saved. Discard them?",
                                "Des traductions saisies n'ont pas été enregistrées. Les abandonner ?");
    const QList<WayOut> waysOut = {
        {"the back arrow", [this] { click(topBar()->backButton()); }},
        {"signing out", [this] { signOutFromTheAvatar(); }},
        {"closing the window", [this] { window->close(); }},
        {"Escape reaching the page", [page] { QTest::keyClick(page, Qt::Key_Escape); }},
    };
    for (const WayOut &way : waysOut) {
        SCOPED_TRACE(way.what);
        way.take();
        ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; })) << "no question";
        EXPECT_TRUE(dialogText().contains(question)) << dialogText().toStdString();
        answerNo();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->findChild<ProductTranslationPage *>(), page);
        EXPECT_EQ(app()->location(), "/product/translation");
        EXPECT_TRUE(page->notifier().hasProductChanges()) << "the translation is still to save";
    }

    // Dropped on purpose: the back arrow and "yes" leave the page.
    click(topBar()->backButton());
    ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; }));
    click(topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton"));
    ASSERT_TRUE(waitUntil([this] { return app()->location() != "/product/translation"; }, 5s));
}

} // namespace leave_questions_walk
} // namespace zavo::testing
