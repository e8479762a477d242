// A document line half typed, as a clerk leaves it: the product's code and
// Enter, Enter through the designations, a number of boxes typed and no
// Enter, in a customer order and in a supplier order. Then each way out: the
// top bar's back arrow, the breadcrumb's home, signing out and closing the
// window, then Escape pressed until something answers. Each asks
// "Voulez-vous annuler la saisie en cours ?" before the line goes; "Annuler"
// keeps the page with the boxes typed, and nothing reaches the server.
#include "clerk_walk.h"
#include "components/zavo_text_form.h"
#include "models/arrival/arrival_filter.h"
#include "models/sale/sale_filters.h"
#include "pages/arrival/arrival_detail_page.h"
#include "services/arrival/arrival_service.h"
#include "shell_ways_out.h"

#include <QTest>

namespace zavo::testing {
namespace half_typed_line_ways_out_walk {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kOrder = 3; // VE000253, an order of C0002
constexpr char kBoxes[] = "3";

class HalfTypedLineWalk;

// A document whose line view takes a new line, and how its line is typed.
struct HalfTypedDocument
{
    const char *what;
    std::function<QWidget *(HalfTypedLineWalk &)> open;
    const char *code;
    int enters; // from the code to the boxes
    const char *boxField;
    std::function<int()> storedLines;
};

class HalfTypedLineWalk
    : public OperatorClerkWalkTest
    , public ::testing::WithParamInterface<HalfTypedDocument>
{
public:
    QWidget *saleOrder() { return open(kOrder); }

    QWidget *supplierOrder()
    {
        const std::optional<ArrivalHeader> header = supplierOrderHeader();
        if (!header)
            return nullptr;
        return pushAndWait<ArrivalDetailPage>(QStringLiteral("/arrival/detail"),
                                              *header,
                                              [](ArrivalDetailPage *p) { return !p->isLoading(); });
    }

    static std::optional<ArrivalHeader> supplierOrderHeader()
    {
        ArrivalFilter filter;
        filter.page = 1;
        filter.orderReference = QList<QString>{QStringLiteral("CMD-2612-11")};
        const auto found = awaited(ArrivalService::getArrivals(filter));
        if (!found.response || found.response->dataList.isEmpty())
            return std::nullopt;
        return found.response->dataList.first();
    }

    static int saleLines()
    {
        SaleDetailFilter filter;
        filter.headerId = kOrder;
        filter.page = 1;
        filter.take = -1;
        const auto lines = awaited(SaleService::getSaleDetails(filter));
        return lines.response ? int(lines.response->dataList.size()) : -1;
    }

    static int arrivalLines()
    {
        const std::optional<ArrivalHeader> header = supplierOrderHeader();
        if (!header)
            return -1;
        ArrivalDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        const auto lines = awaited(ArrivalService::getArrivalDetails(header->id, filter));
        return lines.response ? int(lines.response->dataList.size()) : -1;
    }

protected:
    static QString resetQuestion()
    {
        return QStringLiteral("Voulez-vous annuler la saisie en cours ?");
    }

    // The lines tab, the code and Enter, Enter to the boxes, the boxes typed.
    ::testing::AssertionResult typeHalfALine(QWidget *page, const HalfTypedDocument &document)
    {
        page->setFocus(Qt::OtherFocusReason);
        ClerkTypist clerk(*window);
        clerk.key(Qt::Key_F6).pause();
        clerk.type(QLatin1String(document.code)).key(Qt::Key_Return).pause();
        clerk.keys(Qt::Key_Return, document.enters).pause();
        clerk.type(QLatin1String(kBoxes)).pause();
        ::testing::AssertionResult typed = played(clerk);
        if (!typed)
            return typed << "\n" << clerk.journal().join('\n').toStdString();
        return ::testing::AssertionSuccess();
    }

    // Escape until a question asks, at most five times, as the line's road goes back.
    void escapeUntilAsked()
    {
        for (int press = 0; press < 5 && !ModalLayer::topLayer(window.get()); ++press) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            zavo::test::processEventsFor(150ms);
        }
    }
};

TEST_P(HalfTypedLineWalk, EveryWayOutAsksAndAnAnswerOfNoKeepsTheBoxesTyped)
{
    const HalfTypedDocument &document = GetParam();
    const int stored = document.storedLines();
    QPointer<QWidget> page = document.open(*this);
    ASSERT_NE(page, nullptr) << document.what;
    ASSERT_TRUE(typeHalfALine(page, document));
    auto *boxes = page->findChild<ZavoTextForm *>(document.boxField);
    ASSERT_NE(boxes, nullptr) << document.boxField;
    ASSERT_EQ(boxes->text(), QLatin1String(kBoxes)) << focusName();
    const auto kept = [&] { EXPECT_EQ(boxes->text(), QLatin1String(kBoxes)); };

    everyShellWayOutKeeps(*window, *router(), page, kept, resetQuestion());
    ASSERT_FALSE(HasFatalFailure());

    const QString location = router()->location();
    escapeUntilAsked();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(askedToQuitWithoutSaving(*window, resetQuestion()));
    answerQuitQuestion(*window, false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(router()->location(), location);
    ASSERT_FALSE(page.isNull());
    kept();
    EXPECT_EQ(document.storedLines(), stored) << "a line half typed reached the server";
}

QList<HalfTypedDocument> halfTypedDocuments()
{
    return {
        {"saleOrder",
         [](HalfTypedLineWalk &walk) { return walk.saleOrder(); },
         "LEGU01",
         2,
         "saleLinePanelBox",
         &HalfTypedLineWalk::saleLines},
        {"supplierOrder",
         [](HalfTypedLineWalk &walk) { return walk.supplierOrder(); },
         "LEGU01",
         3,
         "arrivalLine_box",
         &HalfTypedLineWalk::arrivalLines},
    };
}

INSTANTIATE_TEST_SUITE_P(Documents,
                         HalfTypedLineWalk,
                         ::testing::ValuesIn(halfTypedDocuments()),
                         [](const ::testing::TestParamInfo<HalfTypedDocument> &info) {
                             return std::string(info.param.what);
                         });

} // namespace half_typed_line_ways_out_walk
} // namespace zavo::testing
