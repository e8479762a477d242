/*
 * Opens the cost pages in a signed-in shell, drives them with clicks and keys, and reads the
 * results back through the services, so a test can compare what the form shows with what the
 * server holds. A test usually stores a cost with feeBody and created, opens it with openList and
 * openForm, acts, then checks with stored or storedWithCode. Faults are armed on the server for
 * one path and must be deleted, and the time-out scale restored, before the next plain request.
 * TearDown repeats both resets for tests that stop early.
 */
#pragma once

// The fixture of the cost referential's page walks: the pages opened as the
// office opens them against the local server, the faults a save or a
// deletion meets, and each page saved in both themes with ZAVO_SCREENSHOT_DIR set.
#include "../ui/text_walk.h"
#include "audit_rows_shown.h"
#include "components/audit/audit_view.h"
#include "components/data_list/zavo_data_list.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "components/zavo_toggle_header.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/sale_function_helper.h"
#include "hosted_app_fixture.h"
#include "l10n/db_translation_service.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/locale_provider.h"
#include "pages/cost/cost_dashboard_page.h"
#include "pages/cost/cost_list_modal.h"
#include "pages/cost/views/cost_details_tab.h"
#include "pages/cost/views/cost_scopes_tab.h"
#include "pages/cost/views/cost_view.h"
#include "pages/document_editor/quit/document_quit_content.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_new_view.h"
#include "recording_client.h"
#include "services/accounting/cost_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace zavo::testing {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Used both to find the family in the picker and as the scope id sent with "F", so the two must
// stay the same value.
inline constexpr qint64 kRetailFamily = 17;

// One way for a request to fail. The tests also type the name into fields and trace it, so each
// name must be distinct.
struct CostFault
{
    const char *name;
    QByteArray rest; // the fault's body after its path
    // Makes arm shorten the client's time-outs, which the caller has to restore.
    bool timeOut;
    // After such a fault the loops stop, since nothing more can be read in that session.
    bool endsSession;
};

// The result is pasted between the quotes of a JSON string, so the raw literals keep a backslash
// before each inner quote. Code and message go in twice, under error and errorCause, without any
// escaping: neither may contain a quote or a backslash.
inline QByteArray costErrorBody(const char *code, const char *message)
{
    return QByteArray(R"({\"response\":null,\"information\":null,\"error\":{\"error\":{\"errorCode\":\")") + code
           + R"(\",\"errorMessage\":\")" + message
           + R"(\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorCause\":{\"errorCode\":\")" + code
           + R"(\",\"errorMessage\":\")" + message
           + R"(\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorDebugMessage\":\"\"}})";
}

// The expired session must stay last: the loops leave at the fault that ends the session, and one
// listed after it would not be tried.
inline QList<CostFault> costFaults()
{
    return {
        {"refusal", R"("status": 409, "body": ")" + costErrorBody("ALREADY_EXISTS", "Refused.") + R"(")", false, false},
        {"time-out", R"("delayMs": 3000, "status": 503)", true, false},
        {"server error", R"("status": 500)", false, false},
        {"expired session", R"("status": 401, "body": ")" + costErrorBody("TOKEN_INVALID", "Token expired.") + R"(")",
         false, true},
    };
}

class CostPagesWalk : public SignedInShellTest
{
protected:
    // Runs after a failed assertion too, so a shortened time-out, an armed fault or the dark theme
    // does not leak into the next test. A skipped test goes straight to the base class.
    void TearDown() override
    {
        if (!IsSkipped()) {
            ApiHelpers::setTimeoutScale(1.0);
            deleteFaults();
            if (ZavoTheme::isDark() && topBar())
                click(topBar()->themeToggler());
        }
        SignedInShellTest::TearDown();
    }

    // Waits for a first message, then lets 300 ms pass before counting again, because a second
    // message for the same failure could arrive just after the first.
    void expectOneMessage(const QList<ZavoToast *> &before, int dialogsBefore)
    {
        EXPECT_TRUE(waitUntil([&] { return messagesSince(before, dialogsBefore) >= 1; }, 10s));
        zavo::test::processEventsFor(300ms);
        EXPECT_EQ(messagesSince(before, dialogsBefore), 1);
    }
    void arm(const CostFault &fault, const QString &path)
    {
        // Builds the fault's JSON by joining path and rest: the server error on /Cost/Update gives
        // {"path": "/Cost/Update", "status": 500}. The rest must therefore be bare members without
        // braces.
        admin("/_Test/Fault", "{\"path\": \"" + path.toUtf8() + "\", " + fault.rest + "}");
        // Shortens the client's time-outs to a fiftieth, so that it gives up before the answer
        // delayed by 3000 ms. This applies to all later requests until the scale is set back to
        // 1.0.
        if (fault.timeOut)
            ApiHelpers::setTimeoutScale(0.02);
    }

    // Saves `form` once under each fault: one message each time and the form
    // left open; `prepare` runs before each save, `kept` checks the form and
    // the server after it. The expired session ends the round.
    void saveUnderEachFault(CostView *form,
                            const char *path,
                            const std::function<void(const CostFault &)> &prepare,
                            const std::function<void(const CostFault &)> &kept)
    {
        for (const CostFault &fault : costFaults()) {
            SCOPED_TRACE(fault.name);
            // An empty function is allowed and means that the form is saved again as it stands.
            if (prepare)
                prepare(fault);
            arm(fault, QString::fromLatin1(path));
            // Both counts are taken just before the click, so they include the open form and
            // whatever was already shown, and only what the save adds is counted.
            const QList<ZavoToast *> before = toasts();
            const int dialogs = dialogCount();
            click(form->saveButton());
            expectOneMessage(before, dialogs);
            // A failed assertion leaves this helper but not the test that called it, which goes on
            // after the call.
            ASSERT_TRUE(waitUntil([&] { return !form->isSaving(); }, 10s));
            // Restored before kept runs, since its reads of the server need the normal time-outs.
            ApiHelpers::setTimeoutScale(1.0);
            // 3200 ms outlasts the 3000 ms delay, so the late answer has come in before the form
            // and the server are checked.
            if (fault.timeOut)
                zavo::test::processEventsFor(3200ms); // the late answer changes nothing either
            deleteFaults();
            if (fault.endsSession)
                return;
            ASSERT_EQ(window->findChild<CostView *>(), form) << "the form stays open";
            kept(fault);
        }
    }

    // Waits for at least one row, so an empty list counts as a failure. After a time-out it still
    // returns the last page found, or null, which callers assert on.
    CostListModal *openList()
    {
        router()->go("/cost/list");
        CostListModal *list = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            list = current<CostListModal>();
            return list && !list->list()->isLoading() && !list->list()->items().isEmpty();
        }, 10s));
        return list;
    }
    // Searches the rows loaded in the list, so a cost on a later page is not found; storedWithCode
    // asks the server instead.
    static std::optional<Cost> rowOf(CostListModal *list, const QString &code)
    {
        for (const auto &item : list->list()->items())
            if (item.item.code == code)
                return item.item;
        return std::nullopt;
    }
    // An empty cost opens the form for a new one. The wait covers the scope rows and the units, so
    // a test can use both tabs at once, but it cannot succeed while the units fail to load. The
    // form belongs to its dialog: do not use the pointer once that has closed.
    CostView *openForm(CostListModal *list, const std::optional<Cost> &cost)
    {
        if (cost)
            list->openEditor(cost);
        else
            click(list->addButton());
        CostView *form = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            form = dialog<CostView>();
            return form && form->scopes()->rowsLoaded() && !form->details()->units().isEmpty();
        }, 10s));
        return form;
    }
    static void showScopes(CostView *form)
    {
        ZavoToggleHeader *tabs = form->tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center().toPoint());
        ASSERT_EQ(form->currentTab(), CostView::scopesTabName());
    }
    // Chooses the row of the list in the picker on top whose record `matches`.
    template<class T>
    void chooseInPicker(const std::function<bool(const T &)> &matches)
    {
        // T cannot be deduced from a lambda, so callers name the record type, and the picker is
        // recognised by its list of that type.
        ZavoDataList<T> *list = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            list = topLayer() ? topLayer()->findChild<ZavoDataList<T> *>() : nullptr;
            return list && !list->isLoading() && !list->items().isEmpty();
        }, 10s));
        int row = -1;
        // The loop does not stop at a match: if several records match, the last one is chosen.
        for (int i = 0; i < list->items().size(); ++i)
            if (matches(list->items().at(i).item))
                row = i;
        ASSERT_GE(row, 0);
        ASSERT_TRUE(list->keyboardSelect(row));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // A valid sales fee per unit that differs by code and scopes alone. Tests compare the stored
    // name and the value 0.035 with what is set here, so changing either breaks them.
    static CostCreate feeBody(const QString &code, QList<CostScopeUpdate> scopes)
    {
        CostCreate body;
        body.code = code;
        body.name = QStringLiteral("Frais de test");
        body.costType = QStringLiteral("FEE");
        body.costScope = QStringLiteral("SALE");
        body.costMethod = QStringLiteral("UNIT");
        body.unitId = 9101;
        body.value = 0.035;
        body.waiverThreshold = 300;
        body.scopes = std::move(scopes);
        return body;
    }
    // On failure the expectation is recorded and an empty cost returned, so the test carries on
    // and its later checks fail as well.
    static Cost created(const CostCreate &body)
    {
        const auto answer = awaited(CostService::createCost(body));
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        return answer.response.value_or(Cost{});
    }
    // Empty when the answer carries no cost, which is how the tests recognise a deleted one.
    static std::optional<Cost> stored(const Cost &cost)
    {
        return awaited(CostService::getCost(costKeyOf(cost))).response;
    }
    // The stored cost of that code, from the whole referential.
    static std::optional<Cost> storedWithCode(const QString &code)
    {
        const auto all = awaited(CostService::getCosts(CostFilter{})).response;
        for (const Cost &cost : all ? all->dataList : QList<Cost>())
            if (cost.code == code)
                return cost;
        return std::nullopt;
    }

    // A new order of the customer `customerCode`, made from the new-order
    // dialog, opened in its editor.
    SaleDetailPage *newOrderOf(const QString &customerCode)
    {
        SaleFunctionHelper::newOrder(router()->currentPage(), OrderStatusEnum::ordered);
        EXPECT_TRUE(waitUntil([this] { return dialog<SaleNewView>() != nullptr; }, 10s));
        chooseInPicker<Customer>([&](const Customer &c) { return c.code == customerCode; });
        SaleDetailPage *page = nullptr;
        // The editor counts as ready once it has loaded and no dialog is left, so keys sent next
        // reach the editor and not the closing new-order dialog.
        EXPECT_TRUE(waitUntil([&] {
            page = window->findChild<SaleDetailPage *>();
            return page && !page->isLoading() && dialogCount() == 0;
        }, 10s));
        return page;
    }
    // Types a line of `boxes` boxes of `productCode` in the editor's lines and saves it with F10.
    void typeLine(SaleDetailPage *page, const QString &productCode, const QString &boxes)
    {
        // Events are processed after each key so that the focus has moved before the next key
        // looks up the focused widget.
        const auto key = [](int code) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(code));
            QApplication::processEvents();
        };
        // True also when the focus is in a child of the field, as with inputs built from several
        // widgets.
        const auto focusIn = [](QWidget *field) {
            QWidget *focus = QApplication::focusWidget();
            return focus && (focus == field || field->isAncestorOf(focus));
        };
        page->setFocus();
        key(Qt::Key_F6);
        SaleProductView *lines = page->productView();
        SaleLinePanel *panel = lines->panel();
        ASSERT_TRUE(waitUntil([&] { return focusIn(panel->codeInput()); }, 5s));
        QTest::keyClicks(QApplication::focusWidget(), productCode);
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return lines->editor() != nullptr; }, 10s));
        ASSERT_TRUE(waitUntil([&] { return focusIn(panel->inputOf(SaleLinePanelInput::label1)); }, 5s));
        // Return moves from field to field. The loop stops at the box field, or after 8 presses,
        // so a changed field order fails the assertion below instead of looping forever.
        for (int i = 0; i < 8 && !focusIn(panel->boxInput()); ++i) {
            key(Qt::Key_Return);
            QTest::qWait(50);
        }
        ASSERT_TRUE(focusIn(panel->boxInput()));
        QTest::keyClicks(QApplication::focusWidget(), boxes);
        key(Qt::Key_Return);
        key(Qt::Key_F10);
        // The line is saved when no save is running and the line editor has closed; the page's own
        // reload is waited for separately.
        ASSERT_TRUE(waitUntil([&] { return !lines->isSaving() && lines->editor() == nullptr; }, 10s));
        ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }, 10s));
    }
    // Escape on the editor; the warnings of the quit dialog it opens.
    QStringList quitWarnings(SaleDetailPage *page)
    {
        page->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        DocumentQuitContent *content = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (content = dialog<DocumentQuitContent>()) != nullptr; }, 10s));
        return content ? content->warningLines() : QStringList();
    }
};

} // namespace zavo::testing
