// The new product form left while the product it creates travels, the
// server answering 900 ms late: Escape, or a click beside the dialog, waits
// for the answer, nothing asked meanwhile. A product created is told by its
// success and handed to the opener; a refused one is told, then "Quitter
// sans sauvegarder ?" is asked, whose "Annuler" keeps the form as filled.
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_text_form.h"
#include "creation_way_out_walk.h"
#include "helpers/product_function_helper.h"
#include "pages/product/product_new_view.h"
#include "theme/components/zavo_elevated_button.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace zavo::testing {
namespace product_new_way_out {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// The one dialog this walk leaves.
struct ProductForm
{
    const char *name;
};

const ProductForm kProductForms[] = {{"product"}};

class ProductNewWayOut : public SignedInCreationWayOutWalk<ProductForm>
{
protected:
    // A value-list item chosen in a field: its id written as the picker writes it.
    static bool chooseItem(ProductNewView *form, const QString &key, qint64 item)
    {
        form->idOf(key)->setText(QString::number(item));
        ZavoTextFormSelector *selector = form->selector(key);
        return waitUntil([selector] { return selector->currentItem().has_value(); });
    }
    // The form filled with a new product `code`, "Ajouter" still to press.
    static bool fill(ProductNewView *form, const QString &code)
    {
        typeInto(form->codeField(), code);
        typeInto(form->label1Field(), QStringLiteral("Terrine de campagne"));
        bool chosen = chooseItem(form, QStringLiteral("categoryId"), 65); // FRESH
        for (const char *key : {"defaultSellUnitId", "defaultOrderUnitId", "defaultBuyUnitId"})
            chosen = chosen && chooseItem(form, QString::fromLatin1(key), 1);    // KG
        return chosen && chooseItem(form, QStringLiteral("vatApplianceId"), 87); // NORMAL
    }
};

TEST_P(ProductNewWayOut, TheProductOnItsWayIsToldOrItsRefusalToldBeforeTheQuestion)
{
    const bool refused = this->refused();
    // Shared with the answer, which a form left open comes to as the window
    // goes, after this walk has returned.
    struct Outcome
    {
        std::optional<Product> handed;
        bool finished = false;
    };
    const auto outcome = std::make_shared<Outcome>();
    ProductFunctionHelper::newProduct(router()->currentPage())
        .then([outcome](std::optional<Product> product) {
            outcome->handed = product;
            outcome->finished = true;
        });
    ProductNewView *form = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            form = topDialog() ? topDialog()->findChild<ProductNewView *>() : nullptr;
            return form && !form->isLoading();
        },
        10s));
    const QPointer<ModalLayer> layer(topDialog());
    static int runs = 0;
    const QString code = QStringLiteral("TARD%1").arg(++runs);
    ASSERT_TRUE(fill(form, code));
    answerLate(QStringLiteral("/Product/New"), refused);
    click(form->addButton());
    leave(layer);
    zavo::test::processEventsFor(300ms);
    EXPECT_FALSE(quitQuestionOnTop()) << "asked to quit while the product travels";
    EXPECT_TRUE(layer && !layer->isClosed()) << "the form went with its product on its way";
    if (refused) {
        EXPECT_TRUE(toldWriteFailure(WriteFailure::refused)) << "the refusal was not told";
        ASSERT_TRUE(waitUntil([this] { return quitQuestionOnTop(); }, 10s))
            << "no question once the refusal was told";
        answerQuestion(false);
        ASSERT_TRUE(waitUntil([this] { return !quitQuestionOnTop(); }));
        ASSERT_TRUE(layer && !layer->isClosed()) << "\"Annuler\" let the form go";
        EXPECT_EQ(form->codeField()->text(), code) << "the form as it was filled";
        return;
    }
    ASSERT_TRUE(
        waitUntil([this] { return topLayerShows(QStringLiteral("Création de l'article réussi.")); },
                  10s))
        << "the product created is not told";
    EXPECT_FALSE(quitQuestionOnTop());
    click(topDialog()->findChild<QPushButton *>("zavoDialogFilledButton"));
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }, 10s));
    ASSERT_TRUE(outcome->handed.has_value()) << "the product created is not handed to the opener";
    EXPECT_EQ(outcome->handed->code, code);
}

INSTANTIATE_TEST_SUITE_P(WaysOut,
                         ProductNewWayOut,
                         ::testing::ValuesIn(eachWayOut(kProductForms)),
                         wayOutName<ProductForm>);

} // namespace product_new_way_out
} // namespace zavo::testing
