// Records whose texts another server sent a megabyte long (a customer's name,
// its address and its contact's name, a supplier's name, address and contact,
// a product's label), shown on their sheets and a sale's, tab by tab: every
// label's and button's text and every tool tip of the window holds at most
// the characters a shown text is cut to, so no page lays out a megabyte.
#include "components/record_sheet/record_sheet_frame.h"
#include "core/shown_text.h"
#include "long_texts_records.h"
#include "route_table_walk.h"

#include <QAbstractButton>
#include <QLabel>

#include <chrono>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// A megabyte of words, as a name or a label another server may send.
QString megabyteOf(const QString &word)
{
    return QString(word + QLatin1Char(' ')).repeated(int(1'000'000 / (word.size() + 1)));
}

struct MegabyteRecords
{
    QString customerCode;
    QString supplierCode;
    QString productCode;
    qint64 saleId = 0;
};

MegabyteRecords madeMegabyteRecords()
{
    MegabyteRecords records;
    auto buyer = long_texts::partnerWizard<CustomerCreate>(megabyteOf(QStringLiteral("Maraîchers")),
                                                           megabyteOf(QStringLiteral("Quai")),
                                                           QStringLiteral("94150"),
                                                           QStringLiteral("Rungis"),
                                                           QStringLiteral("Anne ")
                                                               + megabyteOf(
                                                                   QStringLiteral("Durand")));
    const auto customer = awaited(CustomerService::createCustomer(buyer.forCreation()));
    EXPECT_TRUE(customer.response) << customer.getErrorMessage().toStdString();
    records.customerCode = customer.response ? customer.response->code : QString();
    auto seller = long_texts::partnerWizard<SupplierCreate>(megabyteOf(QStringLiteral("Pêcheries")),
                                                            megabyteOf(QStringLiteral("Port")),
                                                            QStringLiteral("29900"),
                                                            QStringLiteral("Concarneau"),
                                                            QStringLiteral("Yann ")
                                                                + megabyteOf(
                                                                    QStringLiteral("Gall")));
    records.supplierCode = long_texts::createdSupplier(seller).code;
    const Product product = long_texts::product(megabyteOf(QStringLiteral("Cabillaud")));
    records.productCode = product.code;
    records.saleId = long_texts::sale(records.customerCode, product.id);
    return records;
}

class MegabyteTextsWalk : public AdminLookWalk
{
public:
    static void SetUpTestSuite()
    {
        startServerAt(demoDay());
        s_records.reset();
    }

    void SetUp() override
    {
        AdminLookWalk::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!s_records) {
            const MegabyteRecords made = madeMegabyteRecords();
            ASSERT_FALSE(HasFailure()) << "the megabyte records were not all made";
            s_records = made;
        }
        extras["/customer/detail"] = s_records->customerCode;
        extras["/supplier/detail"] = s_records->supplierCode;
        extras["/product/detail"] = s_records->productCode;
        const auto sale = awaited(SaleService::getSale(s_records->saleId));
        ASSERT_TRUE(sale.response) << sale.getErrorMessage().toStdString();
        extras["/sale/detail"] = *sale.response;
        window->resize(1280, 1024);
    }

    // Each label's or button's text and each tool tip of the window, and of
    // the dialogs over it, holding more than a shown text is cut to: one
    // failure each, naming its widget.
    void expectEveryLabelCut(const QString &stop)
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            for (const QWidget *widget : top->findChildren<QWidget *>())
                for (const auto &[what, text] : shownTextsOf(widget))
                    if (text.size() > kLongestShownText + 1)
                        ADD_FAILURE() << stop.toStdString() << ": the " << what << " of a "
                                      << widget->metaObject()->className() << " \""
                                      << widget->objectName().toStdString() << "\" in "
                                      << (widget->parentWidget()
                                              ? widget->parentWidget()->metaObject()->className()
                                              : "")
                                      << " holds " << text.size() << " characters";
    }

    static QList<std::pair<const char *, QString>> shownTextsOf(const QWidget *widget)
    {
        QList<std::pair<const char *, QString>> texts{{"tool tip", widget->toolTip()}};
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            texts.append({"text", label->text()});
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            texts.append({"text", button->text()});
        return texts;
    }

    inline static std::optional<MegabyteRecords> s_records;
};

TEST_F(MegabyteTextsWalk, TheSheetsAndTheSaleLinesLayOutNoMegabyte)
{
    for (const char *location :
         {"/customer/detail", "/supplier/detail", "/product/detail", "/sale/detail"}) {
        open(QLatin1String(location));
        ASSERT_EQ(router()->location(), QLatin1String(location));
        expectEveryLabelCut(QLatin1String(location));
        const QStringList tabs = shell()->sideBar()->entryLabels();
        for (int tab = 1; tab < tabs.size(); ++tab) {
            ASSERT_TRUE(shell()->sideBar()->activate(tabs.at(tab))) << location;
            settle();
            expectEveryLabelCut(QLatin1String(location) + QLatin1Char(' ') + tabs.at(tab));
        }
    }
}

} // namespace
} // namespace zavo::testing
