// The arrival general tab over an edit state held by the test: the lock of an
// invoiced or validated document, what each kind of field stores when
// emptied, the unchanged delivery day, the credit-note card and the print
// chips, a supplier address without country, and the tax sheet on a locked
// document. Geocoding stays off: no address leaves the machine.
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "dialog_fixture.h"
#include "l10n/tx.h"
#include "helpers/dialog_helper.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "pages/arrival/arrival_detail_view/arrival_general_view.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_delivery_address_page.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_tax_info_page.h"
#include "services/geo/geo_settings.h"
#include "theme/components/zavo_elevated_button.h"
#include "value_list_fixture.h"
#include "wait_for.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitFor;
using zavo::test::waitUntil;

ArrivalHeader arrivalHeaderOf(const QString &status)
{
    ArrivalHeader header;
    header.id = 12;
    header.header = QStringLiteral("AC000012");
    header.headerChrono = 12;
    header.type = QStringLiteral("ORDER");
    header.status = status;
    header.supplierId = 11;
    header.supplierVatApplianceId = 4;
    header.deliveryDate = ZavoDateTime::fromQDateTime(QDateTime(QDate(2026, 12, 21), QTime(9, 30)));
    header.orderReference = QStringLiteral("PO-1");
    header.contactLastname = QStringLiteral("Le Goff");
    header.deliveryName = QStringLiteral("Quai");
    header.deliveryCity = QStringLiteral("Saint-Malo");
    header.deliveryCountryId = 1;
    header.deliveryCountryCode = QStringLiteral("FR");
    header.deliveryCountryName = QStringLiteral("France");
    header.remark = QStringLiteral("Fragile");
    return header;
}

class ArrivalGeneralViewTest : public zavo::test::DialogWindowTest
{
protected:
    void SetUp() override
    {
        DialogWindowTest::SetUp();
        GeoSettings geo = GeoSettings::fromEnvironment();
        geo.geocodingEnabled = false;
        GeoSettings::setOverride(geo);
    }
    void TearDown() override
    {
        view.reset();
        GeoSettings::setOverride(std::nullopt);
        DialogWindowTest::TearDown();
    }
    ArrivalGeneralView *open(const ArrivalHeader &header)
    {
        notifier.updateBaseObject(header);
        view = std::make_unique<ArrivalGeneralView>(notifier, window.get());
        window->layout()->addWidget(view.get());
        view->show();
        QApplication::processEvents();
        return view.get();
    }
    ZavoTextForm *field(const char *name) const { return view->findChild<ZavoTextForm *>(name); }
    // Empties the field as a user would, then leaves it.
    void clear(const char *name)
    {
        ZavoTextForm *form = field(name);
        ASSERT_NE(form, nullptr) << name;
        form->lineEdit()->setFocus();
        form->lineEdit()->selectAll();
        QTest::keyClick(form->lineEdit(), Qt::Key_Backspace);
        QTest::keyClick(form->lineEdit(), Qt::Key_Return);
        QApplication::processEvents();
    }

    ArrivalDetailChangeNotifier notifier;
    std::unique_ptr<ArrivalGeneralView> view;
};

TEST_F(ArrivalGeneralViewTest, AnInvoicedOrValidatedDocumentLocksEveryFieldButNotTheTaxSheet)
{
    struct Case
    {
        const char *status;
        bool invoiced;
        bool locked;
    };
    for (const Case &c : {Case{"C", true, true}, Case{"V", false, true}, Case{"Q", false, false},
                          Case{"O", false, false}, Case{"P", false, false}}) {
        ArrivalHeader header = arrivalHeaderOf(QString::fromLatin1(c.status));
        if (c.invoiced)
            header.invoiceId = 5;
        open(header);
        SCOPED_TRACE(c.status);
        EXPECT_EQ(view->isReadOnly(), c.locked);
        for (const char *name : {"header", "orderReference", "deliveryName", "deliveryCity", "contactEmail",
                                 "receptionInfo", "remark"})
            EXPECT_EQ(field(name)->lineEdit()->isReadOnly(), c.locked) << name;
        EXPECT_EQ(view->changeAddressButton()->isEnabled(), !c.locked);
        EXPECT_TRUE(view->taxInfoButton()->isEnabled());
    }

    zavo::test::FakeValueLists lists;
    ArrivalTaxInfoPage sheet(notifier, true, window.get(), lists.backend());
    EXPECT_TRUE(sheet.taxProfileSelector()->options().readOnly);
    EXPECT_TRUE(sheet.vatSelector()->options().readOnly);
    EXPECT_EQ(sheet.taxProfileController()->text(), "") << "no profile on the header";
    EXPECT_EQ(sheet.vatController()->text(), "4");
}

TEST_F(ArrivalGeneralViewTest, EmptiedFieldsStoreNoneOrAnEmptyTextAsTheirFieldWants)
{
    open(arrivalHeaderOf(QStringLiteral("O")));
    clear("orderReference");
    clear("contactLastname");
    clear("remark");
    clear("header");
    clear("deliveryName");
    const ArrivalHeader &header = *notifier.object();
    EXPECT_EQ(header.orderReference, std::nullopt);
    EXPECT_EQ(header.contactLastname, "");
    EXPECT_EQ(header.remark, std::nullopt);
    EXPECT_EQ(header.header, "");
    EXPECT_EQ(header.deliveryName, "");
    EXPECT_TRUE(notifier.isModified());
}

// The document's discount, shared by sales and arrivals: over 100 % the field
// says what a discount may be under itself, keeps what was typed and leaves
// the document's discount alone; a discount a user can mean is stored.
TEST_F(ArrivalGeneralViewTest, ADocumentDiscountOverAHundredPercentIsNamedAndNotStored)
{
    ArrivalHeader header = arrivalHeaderOf(QStringLiteral("O"));
    header.discount = 5;
    open(header);
    ZavoTextForm *discount = field("discount");
    ASSERT_NE(discount, nullptr);
    const std::pair<const char *, std::optional<double>> cases[] = {{"150", 5.0}, {"100,5", 5.0}, {"100", 100.0}, {"12,5", 12.5}};
    for (const auto &[typed, stored] : cases) {
        SCOPED_TRACE(typed);
        discount->lineEdit()->setFocus();
        discount->lineEdit()->selectAll();
        QTest::keyClicks(discount->lineEdit(), QString::fromLatin1(typed));
        QTest::keyClick(discount->lineEdit(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(notifier.object()->discount, stored);
        const bool refused = stored == 5.0;
        EXPECT_EQ(discount->hasError(), refused);
        EXPECT_EQ(discount->errorText(),
                  refused ? tx("A discount is between 0 and 100 %.", "Une remise est comprise entre 0 et 100 %.")
                          : QString());
        if (refused)
            EXPECT_TRUE(discount->lineEdit()->text().startsWith(QString::fromLatin1(typed)))
                << "what was typed stays: " << discount->lineEdit()->text().toStdString();
    }
}

TEST_F(ArrivalGeneralViewTest, TheStoredDeliveryDayChangesNothingAndClearingItStoresNone)
{
    open(arrivalHeaderOf(QStringLiteral("O")));
    ZavoDateFormField *date = view->deliveryDateField();
    emit date->dateCommitted(QDateTime(QDate(2026, 12, 21), QTime(0, 0)));
    EXPECT_FALSE(notifier.isModified()) << "the same day at another time is no change";
    emit date->dateCommitted(QDateTime(QDate(2026, 12, 22), QTime(0, 0)));
    ASSERT_TRUE(notifier.object()->deliveryDate.has_value());
    EXPECT_EQ(notifier.object()->deliveryDate->toLocal().toQDateTime().date(), QDate(2026, 12, 22));
    emit date->dateCommitted(std::nullopt);
    EXPECT_EQ(notifier.object()->deliveryDate, std::nullopt);
}

TEST_F(ArrivalGeneralViewTest, TheCreditNoteCardAndThePrintChipsFollowTheHeader)
{
    ArrivalHeader order = arrivalHeaderOf(QStringLiteral("O"));
    order.printOrderDate = ZavoDateTime::fromQDateTime(QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
    order.printInvoiceDate = ZavoDateTime::fromQDateTime(QDateTime(QDate(2026, 12, 3), QTime(10, 0)));
    open(order);
    EXPECT_FALSE(view->creditNoteCard()->isVisibleTo(window.get()));
    const QStringList chips = view->printChipTexts();
    ASSERT_EQ(chips.size(), 2);
    EXPECT_TRUE(chips[0].endsWith(" : 01/12/2026")) << chips[0].toStdString();
    EXPECT_TRUE(chips[1].endsWith(" : 03/12/2026")) << chips[1].toStdString();

    ArrivalHeader parent = arrivalHeaderOf(QStringLiteral("C"));
    parent.header = QStringLiteral("AC000007");
    ArrivalHeader credit = arrivalHeaderOf(QStringLiteral("O"));
    credit.type = QStringLiteral("CREDIT_NOTE");
    credit.creditNoteType = QStringLiteral("OTHER");
    credit.parentDocument = Indirect<ArrivalHeader>(parent);
    open(credit);
    EXPECT_TRUE(view->creditNoteCard()->isVisibleTo(window.get()));
    EXPECT_EQ(view->creditNoteTexts(), (QStringList{"", "", "AC000007", ""}));

    InvoiceInformation invoice;
    invoice.invoiceReference = QStringLiteral("FA-9");
    invoice.invoiceDate = ZavoDateTime::fromQDateTime(QDateTime(QDate(2026, 11, 30), QTime(12, 0)));
    parent.invoice = invoice;
    credit.parentDocument = Indirect<ArrivalHeader>(parent);
    credit.creditNoteType = QStringLiteral("RETURN");
    credit.creditNoteReasonName = QStringLiteral("Casse");
    open(credit);
    const QStringList texts = view->creditNoteTexts();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_FALSE(texts[0].isEmpty());
    EXPECT_EQ(texts[1], "Casse");
    EXPECT_EQ(texts[3], QStringLiteral("FA-9 — 30/11/2026"));
}

TEST_F(ArrivalGeneralViewTest, ASupplierAddressWithoutCountryClearsTheCountry)
{
    open(arrivalHeaderOf(QStringLiteral("O")));
    SupplierAddress address;
    address.name = QStringLiteral("Entrepôt");
    address.address1 = QStringLiteral("Zone du port");
    address.zipcode = QStringLiteral("35400");
    address.city = QStringLiteral("Saint-Malo");
    view->applyDeliveryAddress(address);
    const ArrivalHeader &header = *notifier.object();
    EXPECT_EQ(header.deliveryName, "Entrepôt");
    EXPECT_EQ(header.deliveryAddress1, "Zone du port");
    EXPECT_EQ(header.deliveryCountryId, std::nullopt);
    EXPECT_EQ(header.deliveryCountryCode, std::nullopt);
    EXPECT_EQ(header.deliveryCountryName, std::nullopt);
    EXPECT_EQ(field("deliveryAddress1")->text(), "Zone du port");
}

TEST_F(ArrivalGeneralViewTest, ThePickerListsEveryAddressOfTheSupplierAndEscapeReturnsNone)
{
    Supplier supplier;
    QList<SupplierAddress> addresses;
    for (int i = 0; i < 25; ++i) {
        SupplierAddress address;
        address.id = i + 1;
        address.name = QStringLiteral("Dépôt %1").arg(i + 1);
        addresses << address;
    }
    supplier.addresses = addresses;
    ArrivalDeliveryAddressPage page(supplier);
    const ZavoList<SupplierAddress> listed = page.loadAddresses();
    ASSERT_EQ(listed.totalListCount, 25);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(listed.dataList[i].id, i + 1);

    auto dismissed = ArrivalDeliveryAddressPage::open(window.get(), supplier);
    ASSERT_TRUE(waitUntil([&] { return top() != nullptr; }));
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitFor(dismissed));
    EXPECT_FALSE(dismissed.result().has_value());
}

} // namespace
} // namespace zavo::testing
