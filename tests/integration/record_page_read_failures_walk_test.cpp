// Pages of one record against the demo server whose first read of it fails:
// the server errs, the connection closes, the answer is not JSON or the right
// is refused. Each says the record could not be read instead of standing blank
// or empty, offers nothing to save, and "Réessayer" reads it again once the
// server answers.
#include "components/small/read_failure_panel.h"
#include "components/zavo_text_form.h"
#include "demo_folder_test.h"
#include "pages/waste/waste_declaration_detail_page.h"
#include "services/waste/waste_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "wait_for.h"

#include <QTest>

#include <functional>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kColdStore = 2;

// A draft declaration of the cold store, made for the walk.
qint64 draftDeclaration()
{
    WasteDeclarationCreate create;
    create.declarationDate = ZavoDateTime::fromQDateTime(QDateTime(QDate(2026, 11, 9), QTime(9, 0)));
    create.warehouseId = kColdStore;
    create.remark = QStringLiteral("Casse du lundi");
    const auto created = awaited(WasteService::createDeclaration(create));
    EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
    return created.response ? created.response->declarationChrono : 0;
}

// One page: how it is built, whether it shows its record, the panel that says
// it could not be read, and the buttons that would send it.
struct RecordPage
{
    const char *name;
    const char *route;
    std::function<QWidget *()> make;
    std::function<bool(QWidget *)> showsRecord;
    std::function<ReadFailurePanel *(QWidget *)> unread;
    std::function<QList<QAbstractButton *>(QWidget *)> senders;
};

class RecordPageReadFailuresWalk : public DemoFolderTest
{
protected:
    void TearDown() override
    {
        if (!IsSkipped())
            deleteFaults();
        DemoFolderTest::TearDown();
    }

    static QList<RecordPage> pages()
    {
        const qint64 declaration = draftDeclaration();
        const auto waste = [](QWidget *page) {
            return static_cast<WasteDeclarationDetailPage *>(page);
        };
        return {
            {"waste declaration",
             "/Waste/Declaration/GetById",
             [declaration] { return new WasteDeclarationDetailPage(declaration); },
             [=](QWidget *page) {
                 return waste(page)->declaration().has_value()
                        && waste(page)->remarkField()->isVisible()
                        && waste(page)->remarkField()->text() == u"Casse du lundi";
             },
             [](QWidget *page) {
                 return page->findChild<ReadFailurePanel *>("wasteDeclarationUnread");
             },
             [=](QWidget *page) {
                 return QList<QAbstractButton *>{waste(page)->saveButton(),
                                                 waste(page)->deleteButton(),
                                                 waste(page)->addLineButton()};
             }},
        };
    }
};

TEST_F(RecordPageReadFailuresWalk, ARecordThatCannotBeReadSaysSoAndIsReadAgain)
{
    for (const RecordPage &recordPage : pages()) {
        for (const ReadFailure failure : readFailures()) {
            const std::string what = std::string(recordPage.name) + ", "
                                     + failureName(failure).toStdString();
            SCOPED_TRACE(what);
            failReads(recordPage.route, failure);
            makeWindow(QSize(1600, 900));
            QWidget *page = recordPage.make();
            hostPage(page);
            const auto saysUnread = [&] {
                ReadFailurePanel *panel = recordPage.unread(page);
                return panel && panel->isVisible() && panel->retryButton()->isVisible();
            };
            if (!waitUntil(saysUnread, 10s)) {
                ADD_FAILURE() << "not told as unread";
                deleteFaults();
                window.reset();
                continue;
            }
            EXPECT_FALSE(recordPage.showsRecord(page));
            for (QAbstractButton *send : recordPage.senders(page))
                EXPECT_FALSE(send->isVisible() && send->isEnabled()) << send->text().toStdString();

            deleteFaults();
            QTest::mouseClick(recordPage.unread(page)->retryButton(), Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return recordPage.showsRecord(page); }, 10s));
            EXPECT_FALSE(recordPage.unread(page)->isVisible());
            window.reset();
        }
    }
}

} // namespace
} // namespace zavo::testing
