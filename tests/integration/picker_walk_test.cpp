// Every list a field opens to take a record into it, and the value lists F4
// opens, driven against the demo folder as a user picks: the code of a row
// further down typed, then Down and Enter at once take that code; the code
// typed and Enter alone take it when the search finds only it.
#include "clerk_typist.h"
#include "components/audit/audit_view.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/selectors/list_pickers.h"
#include "components/text_form_selector/value_list_selector_page.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "helpers/dialog_helper.h"
#include "hosted_app_fixture.h"
#include "list_rows.h"
#include "pages/product/product_detail_view/eu_nomenclature_picker_modal.h"
#include "services/eu_nomenclature/eu_nomenclature_service.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <memory>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Names a kind in traces and fault lines. The switch has no default, so compilers that warn on
// unhandled enumerators can point out a new kind; a value outside those listed gives "?".
const char *kindName(PickerKind kind)
{
    switch (kind) {
    case PickerKind::product:
        return "product";
    case PickerKind::customer:
        return "customer";
    case PickerKind::supplier:
        return "supplier";
    case PickerKind::lot:
        return "lot";
    case PickerKind::sale:
        return "sale";
    case PickerKind::saleInvoice:
        return "sale invoice";
    case PickerKind::arrival:
        return "arrival";
    case PickerKind::arrivalInvoice:
        return "arrival invoice";
    case PickerKind::warehouse:
        return "warehouse";
    }
    return "?";
}

// The code of the first row of the search `typed`, once the list shows its answer.
QString firstRowOf(ZavoDataListBase *list, const QString &typed)
{
    // Looks at the list as it stands, without waiting. A list that still shows another search, or
    // no row, gives an empty string, so rows from before the search are never taken for its
    // answer.
    return list->shownSearch() == typed && list->pageRowCount() > 0 ? codeOfRow(list, 0)
                                                                    : QString();
}

// A user's keys: a text typed into the focused search, then the keys named.
void typeThen(QLineEdit *box, const QString &text, std::initializer_list<Qt::Key> keys)
{
    box->setFocus();
    // Selected so that the typed text replaces whatever the box held.
    box->selectAll();
    QTest::keyClicks(box, text);
    // The focus is looked up anew for each key, since Down may move it from the box to the rows.
    // Nothing waits between the keys, so they can reach the list before the search is answered,
    // which is the case the tests want.
    for (const Qt::Key key : keys)
        QTest::keyClick(QApplication::focusWidget(), key);
}

class PickerWalk : public SignedInShellTest
{
protected:
    void closeDialogs()
    {
        // The top layer is read again on each turn because closing one dialog uncovers the next.
        // The limit of five keeps a dialog that will not close from looping forever.
        for (int i = 0; i < 5 && topLayer(); ++i) {
            topLayer()->closeWith(std::nullopt);
            QApplication::processEvents();
        }
    }

    // The list `kind` opens, in a dialog over the window; `picked` is set by its pick.
    ZavoDataListBase *openPicker(PickerKind kind, std::shared_ptr<int> picks)
    {
        PickerRequest request;
        PickerCallbacks callbacks;
        // The callback holds its own share of the counter, so a late pick still has somewhere to
        // write. The picked value is ignored: only the number of picks is kept, and the code taken
        // is read from the highlighted row.
        callbacks.onPick = [picks](const std::any &) { ++*picks; };
        QWidget *list = ListPickers::make(kind, request, std::move(callbacks));
        if (!list)
            return nullptr;
        // The widget goes into a dialog first, and its rows are waited for afterwards. `findChild`
        // looks only below the widget, so the data list has to be a descendant of what `make`
        // returned.
        DialogHelper::customDialog(router()->currentShellPage(), nullptr, list);
        ZavoDataListBase *rows = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                rows = list->findChild<ZavoDataListBase *>();
                // The search box is part of the condition because callers type into it straight
                // away.
                return rows && rows->isInitialized() && !rows->isLoading() && rows->searchBox()
                       && rows->pageRowCount() > 0;
            },
            15s))
            << "not so within 15 s";
        return rows;
    }
};

TEST_F(PickerWalk, EveryRecordListAFieldOpensTakesTheCodeTypedByDownAndEnter)
{
    // Wrong picks are gathered and reported together at the end, so one kind does not hide the
    // others. Missing preconditions still stop the test at once.
    QStringList faults;
    for (const PickerKind kind : kPickerKinds) {
        SCOPED_TRACE(kindName(kind));
        ASSERT_TRUE(ListPickers::isInstalled(kind)) << kindName(kind);
        auto picks = std::make_shared<int>(0);
        // A `QPointer` becomes null if the list is destroyed with its dialog, and it is pointed at
        // the second list further down.
        QPointer<ZavoDataListBase> list = openPicker(kind, picks);
        ASSERT_NE(list, nullptr) << kindName(kind);
        ASSERT_GE(list->pageRowCount(), 1) << kindName(kind) << ": the demo has rows to pick";
        const QString first = codeOfRow(list, 0);
        // The last row of the page is typed so that a pick made on the rows shown before the
        // search stands out. With 20 rows, row 19's code is typed, and an Enter acting too early
        // would take row 0's instead. With a single row the two codes are the same.
        const QString typed = codeOfRow(list, list->pageRowCount() - 1);
        ASSERT_FALSE(typed.isEmpty()) << kindName(kind) << ": its rows show a code";

        // Down and Enter at once: the row taken is the first the code typed finds.
        typeThen(list->searchBox()->lineEdit(), typed, {Qt::Key_Down, Qt::Key_Return});
        // The highlighted row stands for the one picked. No pick within 10 s, or no highlight,
        // leaves this empty, and the test below counts that as a fault.
        const QString taken = waitUntil([picks] { return *picks > 0; }, 10s)
                                      && list->highlightedIndex()
                                  ? codeOfRow(list, *list->highlightedIndex())
                                  : QString();
        // Compared with the first row found and not with `typed`, as a search may find more than
        // the exact code: typing "C1" could list "C10" first. Emptiness is tested apart because
        // `firstRowOf` can be empty too, and two empty strings would pass as equal.
        if (taken.isEmpty() || taken != firstRowOf(list, typed))
            faults << QStringLiteral("%1: %2, Down, Enter took \"%3\" (rows of the search \"%4\"; "
                                     "the first row before: %5)")
                          .arg(kindName(kind), typed, taken, list->shownSearch(), first);
        // The callback only counts, so the dialog is closed here before the same kind is opened
        // again.
        closeTopDialog();

        // Enter alone takes the one row the code finds.
        *picks = 0;
        // The counter is shared with the first opening and was just set back to zero, so the wait
        // for exactly one pick below concerns this list alone.
        list = openPicker(kind, picks);
        ASSERT_NE(list, nullptr);
        typeThen(list->searchBox()->lineEdit(), typed, {Qt::Key_Return});
        // Enter alone is judged only when the code finds one record. If "C1" finds three, or the
        // search is not shown within 10 s, `single` is false and this half reports nothing for the
        // kind.
        const bool single
            = waitUntil([&] { return !list->isLoading() && list->shownSearch() == typed; }, 10s)
              && list->totalCount() == 1;
        if (single && !waitUntil([picks] { return *picks == 1; }, 5s))
            faults << QStringLiteral("%1: %2 found alone, Enter took nothing")
                          .arg(kindName(kind), typed);
        closeTopDialog();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The value list F4 opens from a code field, for kinds of the demo's lists:
// the code typed, Down and Enter put that code in the field.
TEST_F(PickerWalk, EveryValueListOpenedByF4TakesTheCodeTypedByDownAndEnter)
{
    // Gathered over all the kinds, as in the record list test.
    QStringList faults;
    for (const ETypeList kind : {ETypeList::creditNoteReason,
                                 ETypeList::country,
                                 ETypeList::unit,
                                 ETypeList::customerFamily,
                                 ETypeList::paymentConditions,
                                 ETypeList::depositProduct}) {
        const QString name = code(kind);
        SCOPED_TRACE(name.toStdString());
        ZavoTextFormSelectorOptions options;
        options.label = name;
        options.listType = kind;
        // The selector needs a field to fill, so it sits in a dialog of its own, and F4 opens the
        // value list from there.
        auto *host = new QWidget;
        auto *selector = new ZavoTextFormSelector(options, host);
        auto *column = new QVBoxLayout(host);
        column->addWidget(selector);
        host->setMinimumWidth(400);
        DialogHelper::customDialog(router()->currentShellPage(), nullptr, host);
        // F4 is pressed only once the selector has finished its own loading.
        ASSERT_TRUE(waitUntil([selector] { return !selector->isLoading(); }, 10s));
        selector->codeField()->lineEdit()->setFocus();
        QTest::keyClick(selector->codeField()->lineEdit(), Qt::Key_F4);
        ValueListSelectorPage *picker = nullptr;
        ZavoDataListBase *list = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                // Looked up on each poll, as the picker appears some time after the key.
                picker = dialog<ValueListSelectorPage>();
                list = picker ? picker->findChild<ZavoDataListBase *>() : nullptr;
                return list && list->isInitialized() && !list->isLoading() && list->searchBox();
            },
            10s));
        ASSERT_GE(list->pageRowCount(), 1);
        // An item's place on the page is not used as a model row directly: `displayRowOfItem`
        // turns it into one, and `columnOf` finds the column that holds the code. With 12 items,
        // item 11 is asked for, the last one.
        const QString typed
            = list->model()
                  ->data(list->model()
                             ->index(list->model()->displayRowOfItem(list->pageRowCount() - 1),
                                     list->model()->columnOf(ZavoDataListModel::ColumnKind::page)))
                  .toString();
        typeThen(list->searchBox()->lineEdit(), typed, {Qt::Key_Down, Qt::Key_Return});
        // Worked out at each call, so that it reads the rows of the typed search and not those
        // listed before it. It is empty while another search is shown.
        const auto firstFound = [list, typed] {
            return list->shownSearch() == typed && list->pageRowCount() > 0
                       ? list->model()
                             ->data(list->model()->index(list->model()->displayRowOfItem(0),
                                                         list->model()->columnOf(
                                                             ZavoDataListModel::ColumnKind::page)))
                             .toString()
                       : QString();
        };
        // The order matters: the item's code is read only once the wait has shown there is an
        // item. After a timeout the fault line says "nothing" in its place.
        if (!waitUntil([selector] { return selector->currentItem().has_value(); }, 10s)
            || selector->currentItem()->code != firstFound())
            faults << QStringLiteral("%1: %2, Down, Enter gave %3 (first found: %4)")
                          .arg(name,
                               typed,
                               selector->currentItem() ? selector->currentItem()->code
                                                       : QStringLiteral("nothing"),
                               firstFound());
        // Closes every layer, up to five, since the dialog holding the field remains under the
        // picker.
        closeDialogs();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The history of a value list, from its picker: Shift+Tab from the search
// reaches its button, Space opens it.
TEST_F(PickerWalk, TheValueListsHistoryIsOpenedFromItsPickerByTheKeys)
{
    ZavoTextFormSelectorOptions options;
    options.label = QStringLiteral("Pays");
    options.listType = ETypeList::country;
    auto *host = new QWidget;
    auto *selector = new ZavoTextFormSelector(options, host);
    (new QVBoxLayout(host))->addWidget(selector);
    host->setMinimumWidth(400);
    DialogHelper::customDialog(router()->currentShellPage(), nullptr, host);
    ASSERT_TRUE(waitUntil([selector] { return !selector->isLoading(); }, 10s));
    // Focus is asked for again on each poll until the field really has it, because a request made
    // before the dialog is ready may not take. The F4 that follows depends on it.
    ASSERT_TRUE(waitUntil([selector] {
        selector->codeField()->lineEdit()->setFocus();
        return selector->codeField()->lineEdit()->hasFocus();
    }));
    zavo::test::ClerkTypist clerk(*window);
    // The pause gives the picker time to open and put the focus in its search. Shift+Tab counts
    // from there, so pressed sooner it would start from another widget and Space would press
    // something else.
    clerk.key(Qt::Key_F4).pause(500ms).key(Qt::Key_Backtab).key(Qt::Key_Space).pause();
    ASSERT_TRUE(clerk.finish(30s)) << clerk.journal().join('\n').toStdString();
    AuditView *history = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Found by type and object name in the top layer only, and it must be visible too, as a
        // child can exist before it is shown.
        history = topLayer() ? topLayer()->findChild<AuditView *>("valueListAudit") : nullptr;
        return history && history->isVisible();
    })) << clerk.journal().join('\n').toStdString();
    closeDialogs();
}

// The EU nomenclature of the product sheet: a code typed then Enter takes it,
// and Down then Enter takes the first code found.
TEST_F(PickerWalk, TheNomenclatureTakesTheCodeTypedByEnterOrDownAndEnter)
{
    // Read once, then used both to choose a code and to fill the picker, so the code typed is sure
    // to be in the tree shown.
    const auto tree = awaited(EuNomenclatureService::getTree());
    ASSERT_TRUE(tree.response && !tree.response->isEmpty());
    // The full type is written out because the lambda calls itself through the captured reference,
    // which `auto` would not allow. The search goes depth first: for A holding A1 and A2, then B,
    // it passes over A, enters its children and returns A1 if that is a leaf.
    std::function<std::optional<QString>(const QList<EuNomenclatureNode> &)> leaf =
        [&leaf](const QList<EuNomenclatureNode> &nodes) -> std::optional<QString> {
        for (const EuNomenclatureNode &node : nodes) {
            if (node.isLeaf())
                return node.code;
            if (auto found = leaf(node.children))
                return found;
        }
        // No leaf on this branch: the caller's loop goes on to the next sibling.
        return std::nullopt;
    };
    const std::optional<QString> leafCode = leaf(*tree.response);
    ASSERT_TRUE(leafCode);
    for (const bool down : {false, true}) {
        SCOPED_TRACE(down ? "Down, Enter" : "Enter");
        // Fresh for each way of picking, so the second cannot pass on the first one's result. The
        // continuation writes to it by reference, and the dialogs are closed before it goes out of
        // scope.
        std::optional<QString> taken;
        EuNomenclaturePickerModal::show(router()->currentShellPage(), *tree.response, std::nullopt)
            .then([&taken](std::optional<EuNomenclaturePath> path) {
                // A picker closed without a choice, or with an empty path, leaves `taken` unset.
                // Otherwise the last node of the path is the one chosen, the nodes before it
                // leading down to it.
                if (path && !path->nodes.isEmpty())
                    taken = path->nodes.last().code;
            });
        // The search is recognised by its focus: a line edit without an object name has to hold
        // it. The null test comes first because nothing may have the focus while the dialog opens.
        ASSERT_TRUE(waitUntil([] {
            return QApplication::focusWidget()
                   && QApplication::focusWidget()->objectName().isEmpty()
                   && qobject_cast<QLineEdit *>(QApplication::focusWidget());
        })) << "the search takes what is typed at once; "
            << focusName();
        QTest::keyClicks(QApplication::focusWidget(), *leafCode);
        // Down follows the typing with no wait, and Return goes to whichever widget has the focus
        // after it.
        if (down)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&taken] { return taken.has_value(); }, 5s));
        // An absent pick is compared as an empty string, so it shows up as a mismatch without
        // reading an empty optional.
        EXPECT_EQ(taken.value_or(QString()), *leafCode);
        closeDialogs();
    }
}

} // namespace
} // namespace zavo::testing
