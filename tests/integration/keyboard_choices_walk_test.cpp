// Choices made by the keys alone in what the dashboards' tiles open: the
// tariff edition's filter (its customer family, sub-family and tariff
// multi-selects opened by Enter, searched, ticked by Space, left by Escape,
// then "Voir") narrows its customers to the ones chosen; the mass
// preparation's grouping ("Atelier", "Catégorie", "Famille") is reached by
// Tab and chosen by the arrows.
#include "components/small/zavo_segmented_choice.h"
#include "components/zavo_date_form_field.h"
#include "keyboard_walk_fixture.h"
#include "pages/sale/sale_dashboard_view/sale_mass_preparation_view.h"
#include "pages/tariff/views/tariff_edition_view.h"
#include "components/zavo_text_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

class ChoicesKeyboardWalk : public KeyboardWalkFixture
{
protected:
    // Enter on each tile of `dashboard` until one opens a dialog holding a
    // `View`: that view, its dialog left open.
    template<class View>
    View *openTileDialog(const char *dashboard)
    {
        const QString location = QString::fromLatin1(dashboard);
        open(location);
        const qsizetype count = tilesOf(router()->currentShellPage()).size();
        for (qsizetype i = 0; i < count; ++i) {
            if (!enterTile(location, i))
                continue;
            if (ModalLayer *layer = ModalLayer::topLayer(window.get()))
                if (auto *view = layer->box()->findChild<View *>())
                    return view;
            leaveTile(location);
        }
        return nullptr;
    }

    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key(key), modifiers);
        QApplication::processEvents();
    }
};

// The first customer of the edition's list gives the family, sub-family and
// tariff ticked, each by its code typed in the open list's search.
TEST_F(ChoicesKeyboardWalk, TheTariffEditionsFilterIsSetByTheKeys)
{
    auto *edition = openTileDialog<TariffEditionView>("/tariff/dashboard");
    ASSERT_NE(edition, nullptr) << "a tile of the tariffs opens the edition";
    ZavoDataList<Customer> *list = edition->customerList();
    ASSERT_TRUE(waitUntil([&] {
        return list->pageRowCount() > 0 && !edition->familySelect()->items().isEmpty();
    }, 8s));
    std::optional<Customer> model;
    for (const Customer &customer : list->getPageItems())
        if (!model && customer.family && customer.subFamily && customer.tariff)
            model = customer;
    ASSERT_TRUE(model) << "the demo has a customer with a family, a sub-family and a tariff";
    const qint64 before = list->totalCount();

    using Select = TariffEditionView::ValueSelect;
    const std::pair<Select *, ValueItem> choices[] = {{edition->familySelect(), *model->family},
                                                      {edition->subFamilySelect(), *model->subFamily},
                                                      {edition->tariffSelect(), *model->tariff}};
    for (const auto &[select, value] : choices) {
        SCOPED_TRACE(select->objectName().toStdString());
        ASSERT_TRUE(tabUntil(is(select->trigger()), true, 40));
        press(Qt::Key_Return);
        ASSERT_TRUE(select->isOverlayShown()) << "Enter opens the list";
        ASSERT_EQ(QApplication::focusWidget(), select->searchField()->lineEdit());
        QTest::keyClicks(QApplication::focusWidget(), value.code, Qt::NoModifier, 20);
        ASSERT_TRUE(waitUntil([&] { return !select->shownRows().isEmpty(); }, 3s));
        press(Qt::Key_Down);
        press(Qt::Key_Space);
        press(Qt::Key_Escape);
        EXPECT_FALSE(select->isOverlayShown());
        EXPECT_EQ(QApplication::focusWidget(), select->trigger()) << "Escape gives the keys back";
        ASSERT_EQ(select->selectedItems().size(), 1);
        EXPECT_EQ(select->selectedItems().first().value, value.id);
    }
    ASSERT_TRUE(tabUntil(named("editionSee"), true, 20));
    press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return list->totalCount() < before || list->totalCount() == 1; }, 8s))
        << "the filter narrows the list";
    bool modelShown = false;
    for (const Customer &customer : list->getPageItems()) {
        EXPECT_EQ(customer.family ? customer.family->id : 0, model->family->id) << customer.code.toStdString();
        EXPECT_EQ(customer.subFamily ? customer.subFamily->id : 0, model->subFamily->id);
        EXPECT_EQ(customer.tariff ? customer.tariff->id : 0, model->tariff->id);
        modelShown |= customer.code == model->code;
    }
    EXPECT_TRUE(modelShown) << model->code.toStdString() << " is among them";
    closeDialogs();
}

// Tab reaches the grouping from the date; Right and Left move the choice, as
// the print then sends it.
TEST_F(ChoicesKeyboardWalk, TheMassPreparationsGroupingIsChosenByTheArrows)
{
    auto *preparation = openTileDialog<SaleMassPreparationView>("/sale/dashboard");
    ASSERT_NE(preparation, nullptr) << "a tile of the sales opens the mass preparation";
    ZavoSegmentedChoice *grouping = preparation->groupingChoice();
    ASSERT_EQ(grouping->count(), 3);
    preparation->dateField()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tabUntil([grouping](const QWidget *w) { return w == grouping || grouping->isAncestorOf(w); },
                         true, 10));
    using G = PrintSaleDetailGroupingModeEnum;
    EXPECT_EQ(preparation->groupingMode(), G::workshop);
    press(Qt::Key_Right);
    EXPECT_EQ(preparation->groupingMode(), G::category) << "Right chooses \"Catégorie\"";
    press(Qt::Key_Right);
    EXPECT_EQ(preparation->groupingMode(), G::family) << "then \"Famille\"";
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    EXPECT_EQ(preparation->groupingMode(), G::workshop) << "Left goes back to \"Atelier\"";
    press(Qt::Key_Right);
    EXPECT_EQ(preparation->parameters().groupingMode, printSaleDetailGroupingModeCode(G::category));
    EXPECT_TRUE(tabUntil(is(preparation->printButton()), true, 10)) << "Tab goes on to the print";
    closeDialogs();
}

} // namespace
} // namespace zavo::testing
