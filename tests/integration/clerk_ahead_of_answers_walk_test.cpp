// Keys a clerk types before the server has answered the keys before, on a
// server slowed down as one under load is: the next line typed at once
// behind the F10 that saves the line before, and the document left by
// Escape and Enter long before the screen is there. What the server stored
// is read back and compared with what was typed.
#include "clerk_walk.h"
#include "models/arrival/arrival_filter.h"
#include "models/sale/sale_filters.h"
#include "pages/arrival/arrival_detail_page.h"
#include "services/arrival/arrival_service.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

struct Line
{
    QString code;
    double boxes = 0;
    std::optional<double> price;
};

class ClerkAheadOfAnswersWalk : public OperatorClerkWalkTest
{
protected:
    static std::string story(const ClerkTypist &clerk)
    {
        return clerk.journal().join(QLatin1Char('\n')).toStdString();
    }
    // Every document the editors open, in turn, followed while the clerk types.
    void followOpenedDocuments(bool sales)
    {
        m_opened.clear();
        m_watch.disconnect();
        QObject::connect(&m_watch, &QTimer::timeout, [this, sales] {
            qint64 id = 0;
            if (auto *sale = window->findChild<SaleDetailPage *>(); sales && sale)
                id = sale->provider().object() ? sale->provider().object()->id : 0;
            else if (auto *arrival = window->findChild<ArrivalDetailPage *>();
                     !sales && arrival && !arrival->isLoading())
                id = arrival->headerId();
            if (id != 0 && (m_opened.isEmpty() || m_opened.last() != id))
                m_opened << id;
        });
        m_watch.start(5);
    }
    ::testing::AssertionResult playedOnASlowServer(ClerkTypist &clerk)
    {
        admin("/_Test/Fault", R"({"path": "*", "delayMs": 350})");
        const ::testing::AssertionResult typed = played(clerk);
        deleteFaults();
        m_watch.stop();
        return typed;
    }
    static QList<Line> storedSaleLines(qint64 id)
    {
        SaleDetailFilter filter;
        filter.headerId = id;
        filter.page = 1;
        filter.take = -1;
        QList<Line> lines;
        const auto stored = awaited(SaleService::getSaleDetails(filter));
        for (const SaleDetail &line : stored.response ? stored.response->dataList : QList<SaleDetail>())
            lines << Line{line.productCode, line.box.value_or(0), line.priceEntry};
        return lines;
    }
    static QList<Line> storedArrivalLines(qint64 id)
    {
        ArrivalDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        QList<Line> lines;
        const auto stored = awaited(ArrivalService::getArrivalDetails(id, filter));
        for (const ArrivalDetail &line :
             stored.response ? stored.response->dataList : QList<ArrivalDetail>())
            lines << Line{line.productCode, line.box.value_or(0), line.priceEntry};
        return lines;
    }
    // What differs between the lines typed and those stored, nothing when they match.
    static QStringList differences(const QList<Line> &typed, const QList<Line> &stored)
    {
        QStringList out;
        if (typed.size() != stored.size())
            out << QStringLiteral("%1 lines stored for %2 typed").arg(stored.size()).arg(typed.size());
        for (qsizetype i = 0; i < std::min(typed.size(), stored.size()); ++i) {
            const Line &t = typed[i];
            const Line &s = stored[i];
            if (s.code != t.code || s.boxes != t.boxes || (t.price && s.price != t.price))
                out << QStringLiteral("line %1: %2 × %3 at %4 stored for %5 × %6 at %7")
                           .arg(i + 1)
                           .arg(s.code)
                           .arg(s.boxes)
                           .arg(s.price.value_or(0))
                           .arg(t.code)
                           .arg(t.boxes)
                           .arg(t.price.value_or(0));
        }
        return out;
    }

    QTimer m_watch;
    QList<qint64> m_opened;
};

// Two lines of a sale order and two of a purchase, the second typed at once
// behind the F10 that saves the first.
TEST_F(ClerkAheadOfAnswersWalk, TheNextLineTypedWhileALineIsSavedIsStoredAsTyped)
{
    struct Document
    {
        const char *dashboard;
        const char *partner;
        // The Enter presses from the code to the boxes, and from the boxes to the price.
        int toBoxes;
        QList<Line> lines;
    };
    const QList<Document> documents{
        {"/sale/dashboard", "Lemoine", 2, {{"LEGU01", 2, {}}, {"FRUI01", 3, {}}}},
        {"/arrival/dashboard", "Provence", 3, {{"FRUI01", 4, 1.15}, {"LEGU01", 2, 0.6}}},
    };
    for (const Document &document : documents) {
        SCOPED_TRACE(document.dashboard);
        focusTile(QLatin1String(document.dashboard), QStringLiteral("New order"));
        ASSERT_FALSE(HasFatalFailure());
        const bool sale = QLatin1String(document.dashboard).startsWith(QLatin1String("/sale"));
        followOpenedDocuments(sale);
        ClerkTypist clerk(*window);
        clerk.key(Qt::Key_Return).type(QLatin1String(document.partner)).pause().key(Qt::Key_Return);
        clerk.pause().key(Qt::Key_F6).pause();
        for (const Line &line : document.lines) {
            clerk.type(line.code).key(Qt::Key_Return).pause().keys(Qt::Key_Return, document.toBoxes);
            clerk.pause().type(QString::number(line.boxes));
            if (line.price)
                clerk.key(Qt::Key_Return).type(QString::number(*line.price).replace('.', ','));
            clerk.key(Qt::Key_F10); // no pause: the next code follows at once
        }
        clerk.pause().keys(Qt::Key_Escape, 3).pause().key(Qt::Key_Return);
        ASSERT_TRUE(playedOnASlowServer(clerk)) << story(clerk);
        EXPECT_EQ(router()->location(), QLatin1String(document.dashboard)) << "the order was left; on top: " << dialogText().toStdString();
        ASSERT_EQ(m_opened.size(), 1) << story(clerk);
        const QStringList wrong = differences(document.lines,
                                              sale ? storedSaleLines(m_opened.first())
                                                   : storedArrivalLines(m_opened.first()));
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString() << "\n" << story(clerk);
    }
}

} // namespace
} // namespace zavo::testing
