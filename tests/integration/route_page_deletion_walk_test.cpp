// A table of route pages left while a deletion sent from one of their rows
// travels, against the local server's demo folder: a cost of the cost list,
// a deposit product of the deposit list, a customer return of the deposit
// returns, a rate of the VAT page, a rate of the wine excise's sheet and one
// of its regimes, a user and a profile of the settings, a customer tax
// profile and a sales VAT-line breakdown of the breakdowns' page, a
// customer, a supplier and a product from their sheets, a tariff and a draft
// production order from their pages and a vehicle from its sheet opened
// from the vehicles' list, each deleted and confirmed,
// a product's and a supplier's attribute model from their lists,
// then left by the top bar's back arrow, by Escape or by signing out, or
// deleted again from its row, the server answering 900 ms later, deleted or
// refused. The page stays until the answer: deleted, the way out goes on;
// refused, the refusal is told and the record stays. A second deletion is
// neither asked nor sent. The vehicle's sheet goes back to its list, one
// page, whatever the answer: a refusal drops the way out taken meanwhile.
#include "route_page_deletion_walk.h"

#include "pages/product/product_attribute_list_modal.h"
#include "pages/supplier/supplier_attribute_view/supplier_attribute_list_modal.h"

namespace zavo::testing {
namespace route_page_deletion_walk {

// An attribute model made for the test, on the models' list page at `route`.
template<class List, class Create, class Model>
ShownRecord attributeModel(RoutePagesDeleting &walk,
                           const QString &route,
                           const std::function<QFuture<ZavoResponseDTO<Model>>(const Create &)> &create,
                           const std::function<QFuture<ZavoResponseDTO<Model>>(qint64)> &read)
{
    static int runs = 0;
    Create body = Create::create();
    body.code = QStringLiteral("RDEL%1").arg(++runs);
    body.name = QStringLiteral("Modèle à supprimer");
    const auto made = awaited(create(body));
    if (!made.response)
        return {};
    const Model model = *made.response;
    QPointer<List> list = walk.listed<List>(route, &List::list);
    if (!list)
        return {};
    return {list.data(),
            [list, model] {
                if (list)
                    list->deleteModel(model);
            },
            tx("Delete the attribute model %1?", "Supprimer le modèle d'attribut %1 ?")
                .arg(model.code),
            [read, id = model.id] { return awaited(read(id)).response.has_value(); }};
}

ShownRecord productAttributeModel(RoutePagesDeleting &walk)
{
    return attributeModel<ProductAttributeListModal, ProductAttributeModelCreate, ProductAttributeModel>(
        walk,
        QStringLiteral("/product/attribute/list"),
        &ProductService::createProductAttributeModel,
        &ProductService::getProductAttributeModel);
}

ShownRecord supplierAttributeModel(RoutePagesDeleting &walk)
{
    return attributeModel<SupplierAttributeListModal, SupplierAttributeModelCreate, SupplierAttributeModel>(
        walk,
        QStringLiteral("/supplier/attribute/list"),
        &SupplierService::createSupplierAttributeModel,
        &SupplierService::getSupplierAttributeModel);
}

TEST_P(RoutePagesDeleting, TheWayOutWaitsForTheDeletion)
{
    const auto [record, way, answer] = GetParam();
    const auto keep = keepToastsUp();
    const ShownRecord shown = record.open(*this);
    ASSERT_TRUE(shown.page) << "the page never showed the record";
    ASSERT_TRUE(shown.stored());
    const auto asks = [&] { return topLayerShows(shown.question); };
    const QString location = router()->location();
    answerLate(QString::fromLatin1(record.route), answer.refused);
    shown.pressDelete();
    ASSERT_TRUE(waitUntil(asks));
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return !asks(); }));
    take(way, shown);
    ASSERT_FALSE(HasFatalFailure());
    zavo::test::processEventsFor(300ms);
    EXPECT_FALSE(asks()) << "asked again to delete a record being deleted";
    if (asks())
        answerQuestion(true);
    EXPECT_EQ(router()->location().toStdString(), location.toStdString())
        << "the page went before the deletion was answered";
    if (answer.refused) {
        EXPECT_TRUE(refusalTold()) << "the refusal was not told";
        if (shown.leavesWhenRefused)
            expectBackOn(shown.openedOver);
        if (way == Way::signingOut)
            keepSession(QStringLiteral("admin"), QStringLiteral("admin")); // to read it back
        EXPECT_TRUE(shown.stored());
        return;
    }
    if (way == Way::signingOut) {
        EXPECT_TRUE(waitUntil([this] { return router()->location() == "/login"; }, 10s))
            << "still signed in after the deletion";
        keepSession(QStringLiteral("admin"), QStringLiteral("admin"));
    } else if (!shown.openedOver.isEmpty()) {
        expectBackOn(shown.openedOver);
    } else if (way != Way::secondPress) {
        EXPECT_TRUE(waitUntil([&] { return router()->location() != location; }, 10s))
            << "the page stays after the record was deleted";
    }
    EXPECT_TRUE(waitUntil([&] { return !shown.stored(); }, 10s)) << "the record is still stored";
    zavo::test::processEventsFor(300ms);
    EXPECT_TRUE(toasts(ToastKind::error).isEmpty()) << "a second deletion was sent and refused";
}

QList<DeletedOnPage> deletedRecords()
{
    return {
        {"cost", "/Cost/Delete", [](RoutePagesDeleting &walk) { return walk.cost(); }},
        {"depositProduct",
         "/Deposit/Product/Delete",
         [](RoutePagesDeleting &walk) { return walk.depositProduct(); }},
        {"saleDepositReturn",
         "/Deposit/Return/Sale/Delete",
         [](RoutePagesDeleting &walk) { return walk.saleDepositReturn(); }},
        {"vatRate", "/Vat/Rate/Delete", [](RoutePagesDeleting &walk) { return walk.vatRate(); }},
        {"taxRate", "/Tax/Rate/Delete", [](RoutePagesDeleting &walk) { return walk.taxRate(); }},
        {"taxRegime",
         "/Tax/Appliance/ThirdParty/Delete",
         [](RoutePagesDeleting &walk) { return walk.taxRegime(); }},
        {"userProfile",
         "/User/Profile/Delete",
         [](RoutePagesDeleting &walk) { return walk.userProfile(); }},
        {"settingsUser",
         "/User/Delete",
         [](RoutePagesDeleting &walk) { return walk.settingsUser(); }},
        {"customerTaxProfile",
         "/Tax/Profile/Customer/Delete",
         [](RoutePagesDeleting &walk) { return walk.customerTaxProfile(); }},
        {"customerSheet",
         "/Customer/Delete",
         [](RoutePagesDeleting &walk) { return walk.customerSheet(); }},
        {"supplierSheet",
         "/Supplier/Delete",
         [](RoutePagesDeleting &walk) { return walk.supplierSheet(); }},
        {"productSheet",
         "/Product/Delete",
         [](RoutePagesDeleting &walk) { return walk.productSheet(); }},
        {"tariffPage", "/Tariff/Delete", [](RoutePagesDeleting &walk) { return walk.tariffPage(); }},
        {"productionOrder",
         "/Manufacturing/Production/Delete",
         [](RoutePagesDeleting &walk) { return walk.productionOrder(); }},
        {"vehicleSheet",
         "/Delivery/Vehicle/Delete",
         [](RoutePagesDeleting &walk) { return walk.vehicleSheet(); }},
        {"productAttributeModel", "/Product/Attribute/Delete", productAttributeModel},
        {"supplierAttributeModel", "/Supplier/Attribute/Delete", supplierAttributeModel},
    };
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<DeletedOnPage, Way, SaveAnswer>> &info)
{
    static const char *const kWays[] = {"backArrow", "Escape", "signingOut", "secondPress"};
    return std::string(std::get<0>(info.param).what) + "_" + kWays[int(std::get<1>(info.param))]
           + "_" + std::get<2>(info.param).what;
}

// Escape pressed twice while a breakdown's deletion travels closes the
// breakdowns once, back to the accounting dashboard they were opened from.
TEST_F(RoutePagesDeleting, EscapeTwiceWhileABreakdownIsDeletedClosesTheBreakdownsOnce)
{
    const auto keep = keepToastsUp();
    router()->push(QStringLiteral("/accounting/dashboard"));
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/accounting/dashboard"; }));
    const ShownRecord shown = vatLineBreakdown();
    ASSERT_TRUE(shown.page) << "the page never showed the record";
    answerLate(QStringLiteral("/Accounting/VatLineAccountingBreakdown/Delete"), false);
    shown.pressDelete();
    ASSERT_TRUE(waitUntil([&] { return topLayerShows(shown.question); }));
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return !topLayerShows(shown.question); }));
    for (int press = 0; press < 2; ++press) {
        take(Way::escape, shown);
        ASSERT_FALSE(HasFatalFailure());
        zavo::test::processEventsFor(100ms);
    }
    EXPECT_TRUE(
        waitUntil([this] { return router()->location() != "/accounting/breakdown/list"; }, 10s));
    zavo::test::processEventsFor(300ms);
    EXPECT_EQ(router()->location().toStdString(), "/accounting/dashboard")
        << "closed more than the breakdowns";
}

// The breakdowns' own Escape, and a second press, already wait for the deletion.
QList<DeletedOnPage> vatLineBreakdowns()
{
    return {
        {"vatLineBreakdown",
         "/Accounting/VatLineAccountingBreakdown/Delete",
         [](RoutePagesDeleting &walk) { return walk.vatLineBreakdown(); }},
    };
}

INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         RoutePagesDeleting,
                         ::testing::Combine(::testing::ValuesIn(deletedRecords()),
                                            ::testing::Values(Way::backArrow,
                                                              Way::escape,
                                                              Way::signingOut,
                                                              Way::secondPress),
                                            ::testing::ValuesIn(kSaveAnswers)),
                         caseName);

INSTANTIATE_TEST_SUITE_P(ShellWaysAndAnswers,
                         RoutePagesDeleting,
                         ::testing::Combine(::testing::ValuesIn(vatLineBreakdowns()),
                                            ::testing::Values(Way::backArrow, Way::signingOut),
                                            ::testing::ValuesIn(kSaveAnswers)),
                         caseName);

} // namespace route_page_deletion_walk
} // namespace zavo::testing
