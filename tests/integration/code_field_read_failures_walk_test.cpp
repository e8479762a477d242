// Code fields against the demo server whose look-up of a typed code fails:
// the clerk chose a record, types another code, and the server errs, the
// connection closes, the answer is not JSON or the right is refused. The field
// keeps the typed code and says it could not be read, the page keeps the record
// it had, and Enter reads the code once the server answers again.
#include "clerk_typist.h"
#include "components/selectors/zavo_product_selector.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "demo_folder_test.h"
#include "pages/lot/lot_traceability_document_view.h"
#include "pages/waste/waste_add_or_update_line_page.h"
#include "wait_for.h"

#include <functional>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

const char *const kUnreadMark = "Could not be read: Enter to try again";

// One page's code field and the code of the record the page holds.
struct CodePage
{
    const char *name;
    const char *route;
    const char *chosen; // taken first
    const char *next;   // typed while the reads fail
    std::function<EntitySelector *(QWidget *)> field;
    std::function<QString(QWidget *)> held;
};

class CodeFieldReadFailuresWalk : public DemoFolderTest
{
protected:
    static QList<CodePage> pages()
    {
        return {
            {"waste line product",
             "/Product/GetByCode",
             "SAUM01",
             "CABI01",
             [](QWidget *page) -> EntitySelector * {
                 return static_cast<WasteAddOrUpdateLinePage *>(page)->productField();
             },
             [](QWidget *page) {
                 ValueItem type;
                 type.id = 135;
                 type.code = "C3";
                 auto *line = static_cast<WasteAddOrUpdateLinePage *>(page);
                 line->takeWasteType(type);
                 const auto built = line->buildLine();
                 return built ? built->productCode : QString();
             }},
            {"lot traceability supplier",
             "/Supplier/GetByCode",
             "F0001",
             "F0002",
             [](QWidget *page) -> EntitySelector * {
                 return page->findChild<ZavoSupplierSelector *>("lotTraceabilitySupplier");
             },
             [](QWidget *page) {
                 const auto &supplier = static_cast<LotTraceabilityDocumentView *>(page)->supplier();
                 return supplier ? supplier->code : QString();
             }},
        };
    }

    QWidget *open(const CodePage &page)
    {
        makeWindow(QSize(900, 600));
        QWidget *shown = QString::fromLatin1(page.name).startsWith(u"waste")
                             ? static_cast<QWidget *>(new WasteAddOrUpdateLinePage(1, std::nullopt))
                             : new LotTraceabilityDocumentView;
        hostPage(shown);
        return shown;
    }

    // The clerk types `code` in the field and presses Enter.
    void enter(EntitySelector *field, const QString &code)
    {
        field->field()->lineEdit()->setFocus();
        field->field()->lineEdit()->selectAll();
        ClerkTypist clerk(*window);
        clerk.type(code).key(Qt::Key_Return);
        ASSERT_TRUE(clerk.finish(10s)) << clerk.journal().join('\n').toStdString();
    }
};

TEST_F(CodeFieldReadFailuresWalk, ACodeThatCannotBeReadKeepsTheRecordAndIsReadAgain)
{
    for (const CodePage &codePage : pages()) {
        for (const ReadFailure failure : readFailures()) {
            const std::string what = std::string(codePage.name) + ", "
                                     + failureName(failure).toStdString();
            SCOPED_TRACE(what);
            QWidget *page = open(codePage);
            EntitySelector *field = codePage.field(page);
            ASSERT_NE(field, nullptr);
            enter(field, QString::fromLatin1(codePage.chosen));
            ASSERT_TRUE(waitUntil([&] { return codePage.held(page) == codePage.chosen; }, 10s));

            failReads(codePage.route, failure);
            enter(field, QString::fromLatin1(codePage.next));
            ASSERT_TRUE(waitUntil(
                [&] {
                    return field->field()->errorText() == kUnreadMark
                           || field->text() != codePage.next;
                },
                10s));
            EXPECT_EQ(field->text().toStdString(), codePage.next) << "the typed code stays";
            EXPECT_EQ(field->field()->errorText().toStdString(), kUnreadMark);
            EXPECT_EQ(codePage.held(page).toStdString(), codePage.chosen) << "the record stays";

            deleteFaults();
            field->field()->lineEdit()->setFocus();
            ClerkTypist clerk(*window);
            clerk.key(Qt::Key_Return);
            ASSERT_TRUE(clerk.finish(10s));
            ASSERT_TRUE(waitUntil([&] { return codePage.held(page) == codePage.next; }, 10s));
            EXPECT_EQ(field->field()->errorText().toStdString(), "");
            window.reset();
        }
    }
}

} // namespace
} // namespace zavo::testing
