// The sale and arrival editors opened against the demo server whose read of
// the folder's sale or purchase settings, or of the warehouses an arrival's
// lines go to, fails: the server errs, the connection closes, the answer is
// not JSON or the right is refused. The editor tells it and closes rather
// than pricing and printing lines with defaults taken for the folder's
// settings, or taking lines as if the folder had a single warehouse. Regimes of VAT that cannot be
// read are said so in the tax card, never shown as a partner without one.
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "models/arrival/arrival_header_bodies.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_product_view.h"
#include "pages/document_editor/document_editor_page.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "services/arrival/arrival_service.h"
#include "wait_for.h"

#include <QLabel>

#include <any>
#include <functional>

namespace zavo::testing {
namespace editor_settings_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kOrder = 3;         // VE000253, an order of C0002
constexpr qint64 kFruitSupplier = 9; // F0009

struct Editor
{
    const char *name;
    const char *route;
    const char *read;
    std::function<std::any()> extra;
    std::function<bool(QWidget *)> shown;
};

class EditorSettingsReadFailuresWalk : public SignedInModulesShellTest
{
protected:
    static qint64 newArrivalOrder()
    {
        ArrivalHeaderCreate body = ArrivalHeaderCreate::create(QStringLiteral("O"));
        body.supplierId = kFruitSupplier;
        const auto created = awaited(ArrivalService::createArrival(body));
        EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
        return created.response ? created.response->id : 0;
    }
    QList<Editor> editors() const
    {
        const qint64 arrival = newArrivalOrder();
        const auto openArrival = [arrival] {
            ArrivalHeader header;
            header.id = arrival;
            return std::any(header);
        };
        return {
            {"sale",
             "/sale/detail",
             "/Configuration/Get/Sale",
             [] {
                 SaleHeader header;
                 header.id = kOrder;
                 return std::any(header);
             },
             [](QWidget *window) { return window->findChild<SaleDetailPage *>() != nullptr; }},
            {"arrival",
             "/arrival/detail",
             "/Configuration/Get/Arrival",
             openArrival,
             [](QWidget *window) { return window->findChild<ArrivalDetailPage *>() != nullptr; }},
            {"arrival warehouses",
             "/arrival/detail",
             "/Stock/Warehouse/Search",
             openArrival,
             [](QWidget *window) {
                 auto *page = window->findChild<ArrivalDetailPage *>();
                 auto *lines = page ? page->findChild<ArrivalProductView *>() : nullptr;
                 return lines && !lines->warehouses().isEmpty();
             }},
        };
    }
};

TEST_F(EditorSettingsReadFailuresWalk, SettingsOrWarehousesThatCannotBeReadCloseTheEditorWithANotice)
{
    const auto keep = keepToastsUp();
    for (const Editor &editor : editors()) {
        for (const ReadFailure failure : readFailures()) {
            SCOPED_TRACE(std::string(editor.name) + ", " + failureName(failure).toStdString());
            const QString before = router()->location();
            failReads(editor.read, failure);
            dismissToasts();
            router()->push(QString::fromLatin1(editor.route), editor.extra());
            ASSERT_TRUE(waitUntil([&] { return toastCount() > 0; }, 10s)) << "the failure is told";
            EXPECT_TRUE(waitUntil([&] { return router()->location() == before; }, 10s))
                << "still on " << router()->location().toStdString();
            EXPECT_TRUE(waitUntil([&] { return !editor.shown(window.get()); }, 10s));
            deleteFaults();
        }
        router()->push(QString::fromLatin1(editor.route), editor.extra());
        EXPECT_TRUE(waitUntil([&] { return editor.shown(window.get()); }, 10s)) << "read, it opens";
        router()->pop();
        ASSERT_TRUE(waitUntil([&] { return !editor.shown(window.get()); }, 10s));
    }
}

// The first of the tax card's summaries, the partner's VAT regime; "" while
// the editor is not open and loaded.
QString shownVatRegime(QWidget *window)
{
    auto *editor = window->findChild<DocumentEditorPage *>();
    QWidget *panel = editor && !editor->isLoading() ? window->findChild<QWidget *>("taxPanel")
                                                    : nullptr;
    const auto values = panel ? panel->findChildren<QLabel *>("summaryValue") : QList<QLabel *>();
    return values.isEmpty() ? QString() : values.first()->text();
}

TEST_F(EditorSettingsReadFailuresWalk, RegimesThatCannotBeReadAreSaidSoInTheTaxCard)
{
    const QString unread = tx("Could not be read", "Lecture impossible");
    for (const Editor &editor : editors()) {
        router()->push(QString::fromLatin1(editor.route), editor.extra());
        ASSERT_TRUE(waitUntil([&] { return !shownVatRegime(window.get()).isEmpty(); }, 10s));
        const QString regime = shownVatRegime(window.get());
        EXPECT_NE(regime, unread);
        router()->pop();
        ASSERT_TRUE(waitUntil([&] { return !editor.shown(window.get()); }, 10s));
        for (const ReadFailure failure : readFailures()) {
            SCOPED_TRACE(std::string(editor.name) + ", " + failureName(failure).toStdString());
            failReads("/ValueList/GetListByCode", failure);
            router()->push(QString::fromLatin1(editor.route), editor.extra());
            EXPECT_TRUE(waitUntil([&] { return !shownVatRegime(window.get()).isEmpty(); }, 10s))
                << "shown instead: \"" << shownVatRegime(window.get()).toStdString() << '"';
            EXPECT_EQ(shownVatRegime(window.get()), unread);
            deleteFaults();
            router()->pop();
            ASSERT_TRUE(waitUntil([&] { return !editor.shown(window.get()); }, 10s));
        }
    }
}

} // namespace editor_settings_walk
} // namespace zavo::testing
