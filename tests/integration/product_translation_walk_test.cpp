// The products' translation grid against the local server's demo folder:
// saved per tab, the others kept; a save answered without its count or with
// fewer translations than sent, told with every text kept to be saved; the
// translations and their filters that cannot be read, told and read again;
// the folder's languages that the sign-in could not read, told and read again
// on the translations and on the product sheet.
#include "components/small/read_failure_panel.h"
#include "late_save_walk.h"
#include "pages/product/product_detail_page.h"
#include "product_pages_walk.h"
#include "services/product/product_service.h"
#include "services/product/product_translation_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>

#include <tuple>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

TEST_F(ProductPagesWalk, TheTranslationGridSavesOneTabAndKeepsTheOthers)
{
    ProductTranslationPage *page = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTranslations(page));
    TranslationGridView *products = page->grid(0);
    EXPECT_FALSE(page->saveButton()->isEnabled());

    // English (the second declared language) for this walk.
    const int englishIndex = page->languageChoice()->findText(QStringLiteral("English"));
    ASSERT_GE(englishIndex, 0);
    page->languageChoice()->setCurrentIndex(englishIndex);
    page->onLanguageChanged(page->languageChoice()->itemData(englishIndex).toLongLong());
    ASSERT_TRUE(waitUntil([products] { return products->model()->rowCount() > 0; }));

    // A label typed into the first product's "Label 2" cell.
    const ProductTranslationRow first = products->model()->productRows().first();
    const QModelIndex cell = products->model()->index(0, 3);
    products->table()->setFocus();
    products->table()->edit(cell);
    QLineEdit *editor = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        editor = products->table()->findChild<QLineEdit *>();
        return editor && editor->isVisible();
    }));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Whole fish"));
    ASSERT_TRUE(waitUntil([page] { return page->saveButton()->isEnabled(); }));

    // A category name typed on its tab stays pending through the product save.
    page->tabs()->setCurrentIndex(1);
    TranslationGridView *categories = page->grid(1);
    ASSERT_TRUE(waitUntil([categories] { return categories->model()->rowCount() > 0; }));
    categories->model()->setData(categories->model()->index(0, 3),
                                 QStringLiteral("Fresh produce"),
                                 Qt::EditRole);
    EXPECT_TRUE(page->saveButton()->isEnabled());
    bothThemesByToggler(QStringLiteral("product_translation"));
    page->tabs()->setCurrentIndex(0);
    click(page->saveButton());
    ASSERT_TRUE(
        waitUntil([page] { return !page->isSaving() && !page->notifier().hasProductChanges(); }));
    EXPECT_TRUE(page->notifier().hasValueListChanges(QStringLiteral("PRODUCT_CATEGORY")));

    ProductTranslationFilter filter;
    filter.langIdentifier = page->notifier().language()->identifier;
    filter.search = first.code;
    const auto rows = awaited(ProductTranslationService::search(filter));
    ASSERT_TRUE(rows.response);
    bool found = false;
    for (const auto &row : rows.response->dataList)
        if (row.productId == first.productId) {
            found = true;
            EXPECT_EQ(row.tradLabel2, QStringLiteral("Whole fish"));
            EXPECT_EQ(row.tradLabel1.value_or(QString()), first.tradLabel1.value_or(QString()))
                << "the other texts are kept";
        }
    EXPECT_TRUE(found);
}

// A save answered without the number of texts it stored is told as a change
// the server did not make, never as saved, and the typed text stays to save.
TEST_F(ProductPagesWalk, ATranslationSaveAnsweredWithoutItsCountIsToldAndTheTextStaysPending)
{
    ProductTranslationPage *page = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTranslations(page));
    TranslationGridView *products = page->grid(0);
    products->model()->setData(products->model()->index(0, 3),
                               QStringLiteral("Whole fish"),
                               Qt::EditRole);
    ASSERT_TRUE(waitUntil([page] { return page->saveButton()->isEnabled(); }));
    answerUnmadeOnce("/ProductTranslation/Save", "null");
    click(page->saveButton());
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([page] { return !page->isSaving(); }));
    EXPECT_TRUE(toasts(ToastKind::success).isEmpty());
    EXPECT_TRUE(page->notifier().hasProductChanges());
}

// A save the server answers with fewer translations than were sent is half
// done: the count cannot say which ones are missing, so the user is told how
// many and every text sent stays to save; the next save stores them all, each
// product or item keeping one translation of the language.
TEST_F(ProductPagesWalk, ATranslationSaveAnsweredWithFewerThanSentKeepsEveryTextToSave)
{
    struct Case
    {
        const char *name;
        int tab;
        const char *route;
    };
    const Case cases[] = {{"products", 0, "/ProductTranslation/Save"},
                          {"categories", 1, "/ValueList/Translation/Save"}};
    ProductTranslationPage *page = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTranslations(page));
    const QStringList typed{QStringLiteral("Sent twice"), QStringLiteral("Also sent twice")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        page->tabs()->setCurrentIndex(c.tab);
        TranslationGridView *grid = page->grid(c.tab);
        ASSERT_TRUE(waitUntil([grid] { return grid->model()->rowCount() >= 2; }));
        for (int row = 0; row < typed.size(); ++row)
            grid->model()->setData(grid->model()->index(row, 3), typed[row], Qt::EditRole);
        const auto pending = [page, c] {
            return c.tab == 0
                       ? page->notifier().buildProductSave().entries.size()
                       : page->notifier()
                             .buildValueListSave(ProductTranslationPage::listCodes()[c.tab - 1])
                             .entries.size();
        };
        ASSERT_EQ(pending(), 2);
        const auto subtitles = [this](ToastKind kind) {
            QStringList told;
            for (ZavoToast *toast : toasts(kind))
                told << toast->subtitle().value_or(QString());
            return told;
        };
        const QStringList successesBefore = subtitles(ToastKind::success);

        answerUnmadeOnce(c.route, "1");
        click(page->saveButton());
        ASSERT_TRUE(waitUntil([subtitles] {
            return subtitles(ToastKind::error)
                .contains(QStringLiteral(
                    "1 of the 2 translations were not saved: they are still to be saved."));
        }));
        ASSERT_TRUE(waitUntil([page] { return !page->isSaving(); }));
        EXPECT_EQ(subtitles(ToastKind::success), successesBefore) << "never told as saved";
        EXPECT_EQ(pending(), 2) << "every text sent stays to save";
        EXPECT_TRUE(page->saveButton()->isEnabled());

        click(page->saveButton());
        ASSERT_TRUE(waitUntil([pending] { return pending() == 0; }));
        EXPECT_TRUE(
            subtitles(ToastKind::success).contains(QStringLiteral("2 translation(s) saved.")));
        ASSERT_TRUE(waitUntil([grid, c, typed] {
            if (grid->model()->rowCount() < 2)
                return false;
            for (int row = 0; row < typed.size(); ++row) {
                const auto stored = c.tab == 0 ? grid->model()->productRows()[row].tradLabel2
                                               : grid->model()->valueRows()[row].tradName;
                if (stored.value_or(QString()) != typed[row])
                    return false;
            }
            return true;
        })) << "read back from the server";
        if (c.tab != 0)
            continue;
        const qint64 language = page->notifier().language()->identifier;
        for (int row = 0; row < typed.size(); ++row) {
            const auto product = awaited(
                ProductService::getProductById(grid->model()->productRows()[row].productId));
            ASSERT_TRUE(product.response && product.response->productTrads);
            EXPECT_EQ(std::count_if(product.response->productTrads->cbegin(),
                                    product.response->productTrads->cend(),
                                    [language](const ProductTrad &trad) {
                                        return trad.langIdentifier == language;
                                    }),
                      1);
        }
    }

    // A translation cleared is removed, which the server does not count as
    // stored: that save is whole, not half done.
    TranslationGridView *categories = page->grid(1);
    const QList<ZavoToast *> errorsBefore = toasts(ToastKind::error);
    categories->model()->setData(categories->model()->index(0, 3), QString(), Qt::EditRole);
    ASSERT_TRUE(waitUntil([page] { return page->saveButton()->isEnabled(); }));
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([page] {
        return !page->isSaving()
               && !page->notifier().hasValueListChanges(QStringLiteral("PRODUCT_CATEGORY"));
    }));
    for (ZavoToast *toast : toasts(ToastKind::error))
        EXPECT_TRUE(errorsBefore.contains(toast))
            << toast->subtitle().value_or(QString()).toStdString();
    ASSERT_TRUE(waitUntil(
        [categories] { return !categories->model()->valueRows().value(0).tradName.has_value(); }));
}

// A search typed or a next page whose read fails is not a page without
// rows, on the products' grid as on a value list's: the grid says the
// translations could not be read, a pending text stays to save, and
// "Rafraîchir" reads the page again.
TEST_F(ProductPagesWalk, TranslationsThatCannotBeReadAreToldAndReadAgain)
{
    ProductTranslationPage *page = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTranslations(page));
    page->grid(0)->model()->setData(page->grid(0)->model()->index(0, 3),
                                    QStringLiteral("Whole fish"),
                                    Qt::EditRole);
    struct Step
    {
        const char *name;
        int tab;
        const char *route;
        std::function<void(TranslationGridView *)> act;
    };
    const auto search = [](const char *text) {
        return [text](TranslationGridView *grid) {
            grid->searchField()->setText(QString::fromLatin1(text));
            QTest::keyClick(grid->searchField(), Qt::Key_Return);
        };
    };
    const QList<Step> steps{
        {"product search", 0, "/ProductTranslation/Search", search("SAUM")},
        {"next product page",
         0,
         "/ProductTranslation/Search",
         [](TranslationGridView *grid) { click(grid->nextButton()); }},
        {"category search", 1, "/ValueList/Translation/GetList", search("F")},
    };
    for (const Step &step : steps) {
        page->tabs()->setCurrentIndex(step.tab);
        TranslationGridView *grid = page->grid(step.tab);
        ASSERT_TRUE(waitUntil([grid] { return grid->model()->rowCount() > 0; }, 10s));
        const qint64 all = grid->total();
        for (const ReadFailure failure : readFailures()) {
            SCOPED_TRACE(std::string(step.name) + ", " + failureName(failure).toStdString());
            failReads(step.route, failure);
            step.act(grid);
            const auto unread = [grid] { return grid->findChild<QWidget *>("translationUnread"); };
            ASSERT_TRUE(waitUntil([&] { return unread() && unread()->isVisible(); }, 10s))
                << "shown instead: " << grid->model()->rowCount() << " rows";
            EXPECT_EQ(grid->model()->rowCount(), 0);
            EXPECT_TRUE(page->notifier().hasProductChanges()) << "the typed text stays to save";
            deleteFaults();
            click(unread()->findChild<QPushButton *>("translationRefresh"));
            ASSERT_TRUE(
                waitUntil([&] { return grid->model()->rowCount() > 0 && !unread()->isVisible(); },
                          10s));
            grid->searchField()->clear();
            grid->setPage(1);
            ASSERT_TRUE(
                waitUntil([&] { return grid->total() == all && grid->model()->rowCount() > 0; },
                          10s));
        }
    }
}

// A category or family list that cannot be read is not one without items:
// the filter says so in its place, and choosing that place reads it again.
TEST_F(ProductPagesWalk, TranslationFiltersThatCannotBeReadSaySoAndAreReadAgain)
{
    const QString unread = tx("The list could not be read: choose to read it again",
                              "La liste n'a pas pu être lue : choisir pour la relire");
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/ValueList/GetListByCode", failure);
        ProductTranslationPage *page = nullptr;
        ASSERT_NO_FATAL_FAILURE(openTranslations(page));
        for (QComboBox *choice : {page->grid(0)->categoryChoice(), page->grid(0)->familyChoice()}) {
            SCOPED_TRACE(choice->objectName().toStdString());
            EXPECT_TRUE(waitUntil([&] { return choice->count() > 1; }, 10s))
                << "only \"All\" offered";
            EXPECT_EQ(choice->itemText(choice->count() - 1), unread);
        }
        deleteFaults();
        for (QComboBox *choice : {page->grid(0)->categoryChoice(), page->grid(0)->familyChoice()}) {
            if (choice->itemText(choice->count() - 1) != unread)
                continue;
            choice->setFocus();
            QTest::keyClick(choice, Qt::Key_End);
            ASSERT_TRUE(waitUntil([&] { return choice->count() > 2; }, 10s));
            EXPECT_NE(choice->itemText(choice->count() - 1), unread);
            EXPECT_EQ(choice->currentIndex(), 0) << "\"All\" stays chosen";
        }
        router()->go("/dashboard/home");
    }
}

// Languages the sign-in could not read are not a folder without languages:
// the page says they could not be read, and its "Retry" reads them and
// offers their translations.
TEST_F(ProductPagesWalk, LanguagesTheSignInCouldNotReadAreToldAndReadAgain)
{
    const QList<Language> declared = AppConfig::availableLanguages();
    ASSERT_FALSE(declared.isEmpty());
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        languagesLeftUnread(failure);
        router()->go("/product/translation");
        ProductTranslationPage *page = this->page<ProductTranslationPage>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->findChild<QLabel *>("translationNoLanguage"), nullptr);
        auto *unread = page->findChild<ReadFailurePanel *>("translationLanguagesUnread");
        ASSERT_NE(unread, nullptr);
        EXPECT_TRUE(unread->isVisible());
        EXPECT_EQ(page->languageChoice(), nullptr);
        if (failure == ReadFailure::serverError)
            bothThemesByToggler(QStringLiteral("product_translation_languages_unread"));
        deleteFaults();
        click(unread->retryButton());
        ASSERT_TRUE(waitUntil([page] { return page->languageChoice() != nullptr; }, 10s));
        EXPECT_EQ(page->languageChoice()->count(), declared.size());
        EXPECT_EQ(AppConfig::availableLanguages().size(), declared.size());
        EXPECT_FALSE(AppConfig::availableLanguagesUnread());
        ASSERT_TRUE(waitUntil([page] { return page->grid(0)->model()->rowCount() > 0; }, 10s));
        router()->go("/product/dashboard");
        ASSERT_TRUE(
            waitUntil([this] { return !window->findChild<ProductTranslationPage *>(); }, 10s));
    }
}

// On the product sheet too: its language choice says the languages could not
// be read, and its "Retry" reads them and offers them.
TEST_F(ProductPagesWalk, TheSheetsLanguagesTheSignInCouldNotReadAreToldAndReadAgain)
{
    const QList<Language> declared = AppConfig::availableLanguages();
    ASSERT_FALSE(declared.isEmpty());
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        languagesLeftUnread(failure);
        router()->push("/product/detail", std::any(QStringLiteral("BOEU01")));
        ProductDetailPage *page = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                page = this->page<ProductDetailPage>();
                return page && !page->frame()->isLoading() && page->notifier().object();
            },
            10s));
        auto *unread = page->findChild<ReadFailurePanel *>("productLanguagesUnread");
        ASSERT_NE(unread, nullptr);
        EXPECT_TRUE(unread->isVisible());
        EXPECT_EQ(page->languageChoice()->count(), 1);
        retryUntilRead(unread->retryButton(), page, "productLanguagesUnread");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(page->languageChoice()->count(), declared.size() + 1);
        EXPECT_EQ(page->languageChoice()->currentText(), "Par défaut");
        EXPECT_FALSE(page->notifier().isModified());
        router()->pop();
        ASSERT_TRUE(waitUntil([this] { return !window->findChild<ProductDetailPage *>(); }, 10s));
    }
}

// A product's translation saved, then the page left by the back arrow,
// Escape, signing out or closing the window while the save travels, the
// server answering 900 ms later: nothing is asked meanwhile; stored, the way
// out goes on with nothing asked; refused, the refusal is told and the page
// stays with the text typed still to save.
class TranslationSaving
    : public LateSaveWalk<ProductPagesWalk>
    , public ::testing::WithParamInterface<std::tuple<ShellWay, SaveAnswer>>
{
protected:
    static std::optional<QString> storedLabel2(qint64 language, const ProductTranslationRow &row)
    {
        ProductTranslationFilter filter;
        filter.langIdentifier = language;
        filter.search = row.code;
        const auto rows = awaited(ProductTranslationService::search(filter));
        for (const auto &stored : rows.response->dataList)
            if (stored.productId == row.productId)
                return stored.tradLabel2;
        return std::nullopt;
    }
};

TEST_P(TranslationSaving, TheWayOutWaitsForTheSave)
{
    const auto [way, answer] = GetParam();
    const auto keep = keepToastsUp();
    router()->push("/product/translation");
    QPointer<ProductTranslationPage> page = this->page<ProductTranslationPage>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->grid(0)->model()->rowCount() > 0; }));
    TranslationGridView *products = page->grid(0);
    const ProductTranslationRow first = products->model()->productRows().first();
    const qint64 language = page->notifier().language()->identifier;
    // Another text each case: the suite's server keeps what the last one stored.
    static int cases = 0;
    const QString typed = QStringLiteral("Whole fish %1").arg(++cases);
    products->model()->setData(products->model()->index(0, 3), typed, Qt::EditRole);
    ASSERT_TRUE(waitUntil([&] { return page->saveButton()->isEnabled(); }));
    const QString location = router()->location();
    answerLate(QStringLiteral("/ProductTranslation/Save"), answer.refused);
    click(page->saveButton());
    ASSERT_TRUE(page->isSaving());
    products->table()->setFocus();
    takeShellWay(*window, way);
    ASSERT_FALSE(HasFatalFailure());
    zavo::test::processEventsFor(300ms);
    EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr) << "asked while the save travels";
    EXPECT_EQ(router()->location(), location) << "the page went before the save was answered";
    if (answer.refused) {
        EXPECT_TRUE(refusalTold()) << "the refusal was not told";
        zavo::test::processEventsFor(300ms);
        EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr) << "asked after the refusal";
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(router()->location(), location);
        ASSERT_FALSE(page.isNull()) << "the page went with its refusal";
        EXPECT_TRUE(page->notifier().hasProductChanges()) << "the text typed was dropped";
        if (way == ShellWay::signingOut)
            keepSession(QStringLiteral("admin"), QStringLiteral("admin"));
    } else {
        expectWentOn(way, location);
    }
    EXPECT_EQ(storedLabel2(language, first).value_or(QString()) == typed, !answer.refused);
}

INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         TranslationSaving,
                         ::testing::Combine(::testing::Values(ShellWay::backArrow,
                                                              ShellWay::escape,
                                                              ShellWay::signingOut,
                                                              ShellWay::closingTheWindow),
                                            ::testing::ValuesIn(kSaveAnswers)),
                         [](const auto &info) {
                             return std::string(shellWayName(std::get<0>(info.param))) + "_"
                                    + std::get<1>(info.param).what;
                         });

} // namespace
} // namespace zavo::testing
