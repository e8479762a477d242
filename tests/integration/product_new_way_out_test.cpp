// The new product form left while the product it creates travels, the
// server answering 900 ms late: Escape, or a click beside the dialog, waits
// for the answer, nothing asked meanwhile. A product created is told by its
// success and handed to the opener; a refused one is told, then "Quitter
// sans sauvegarder ?" is asked, whose "Annuler" keeps the form as filled.
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/product_function_helper.h"
#include "hosted_app_fixture.h"
#include "late_save_walk.h"
#include "pages/product/product_new_view.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <ostream>

namespace zavo::testing {
namespace product_new_way_out {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

enum class Leaving { escape, clickBeside };

struct WayOut
{
    Leaving leaving;
    SaveAnswer answer;
};

void PrintTo(const WayOut &param, std::ostream *out)
{
    *out << (param.leaving == Leaving::escape ? "Escape, " : "click beside, ") << param.answer.what;
}

std::string wayOutName(const ::testing::TestParamInfo<WayOut> &info)
{
    return std::string(info.param.leaving == Leaving::escape ? "Escape_" : "clickBeside_")
           + info.param.answer.what;
}

const WayOut kWaysOut[] = {{Leaving::escape, kSaveAnswers[0]},
                           {Leaving::escape, kSaveAnswers[1]},
                           {Leaving::clickBeside, kSaveAnswers[0]},
                           {Leaving::clickBeside, kSaveAnswers[1]}};

class ProductNewWayOut
    : public LateSaveWalk<HostedAppTest>
    , public ::testing::WithParamInterface<WayOut>
{
protected:
    void SetUp() override
    {
        LateSaveWalk::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }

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
    void leave(ModalLayer *layer) const
    {
        if (GetParam().leaving == Leaving::clickBeside) {
            QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(2, 2));
            return;
        }
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : layer, Qt::Key_Escape);
    }
};

TEST_P(ProductNewWayOut, TheProductOnItsWayIsToldOrItsRefusalToldBeforeTheQuestion)
{
    const bool refused = GetParam().answer.refused;
    std::optional<Product> handed;
    bool finished = false;
    ProductFunctionHelper::newProduct(router()->currentPage())
        .then([&](std::optional<Product> product) {
            handed = product;
            finished = true;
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
    ASSERT_TRUE(waitUntil([&] { return finished; }, 10s));
    ASSERT_TRUE(handed.has_value()) << "the product created is not handed to the opener";
    EXPECT_EQ(handed->code, code);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, ProductNewWayOut, ::testing::ValuesIn(kWaysOut), wayOutName);

} // namespace product_new_way_out
} // namespace zavo::testing
