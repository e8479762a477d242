// The widget builder against a scripted server: only the latest preview
// query's answer is shown, a refused preview shows the server's message
// while the widget can still be added, and a values list the server refuses
// shows why in its picker, whose "Confirmer" keeps the row's values. A
// widget built and not yet added is asked about before it is dropped.
#include "pages/stat/stat_dashboards/widget_builder_dialog.h"

#include "api_test_fixture.h"
#include "helpers/dialog_helper_layer.h"
#include "l10n/tx.h"
#include "mnemonic_text.h"
#include "pages/stat/stat_dashboards/widget_pickers.h"
#include "theme/components/zavo_elevated_button.h"
#include "wait_for.h"
#include "window_activation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zavo;
using zavo::test::ApiTestFixture;
using zavo::test::ScriptedAnswer;
using zavo::test::waitUntil;

namespace {

// Adds one waiting step to the API fixture, whose scripted server answers the dialogs built here.
// An answer queued on the server serves one request, while the fallback serves the requests that
// find nothing queued.
class WidgetBuilderDialogTest : public ApiTestFixture
{
protected:
    // Polls for up to three seconds until a preview state exists and is no longer loading. A
    // preview that ended in an error counts as settled too, so callers still have to look at error
    // or multiData. Called right after loadPreview(), it relies on the state being marked as
    // loading by then; otherwise it would return at once on the previous answer.
    bool settled(const WidgetBuilderDialog &dialog)
    {
        return waitUntil([&] { return dialog.previewState() && !dialog.previewState()->loading; },
                         std::chrono::seconds(3));
    }
};

TEST_F(WidgetBuilderDialogTest, OnlyTheLatestPreviewIsShownAndARefusedOneStillAdds)
{
    // The answers are queued in the order of the requests: the first query waits 400 ms for "slow"
    // while the second gets "fast" at once, so they arrive in reverse.
    server.enqueueJson(200, R"({"response": {"slow": {"f0": 1}}})", std::chrono::milliseconds(400));
    server.enqueueJson(200, R"({"response": {"fast": {"f0": 2}}})");
    QList<StatWidget> added;
    WidgetBuilderDialog dialog([&](const StatWidget &widget) { added.append(widget); }, std::nullopt, {},
                               StatDateRange{});
    dialog.show();
    // The dialog sends its first query by itself. Waiting until the server holds it ties the slow
    // answer to that query and leaves the fast one for the loadPreview() below.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
    dialog.loadPreview();
    ASSERT_TRUE(waitUntil([&] { return server.answersSent() == 2; }, std::chrono::seconds(3)));
    // answersSent() counts what left the server, not what the dialog has read. The pause lets the
    // late "slow" answer reach the dialog, where it would replace "fast" if it were accepted.
    QTest::qWait(150);
    ASSERT_TRUE(dialog.previewState() && dialog.previewState()->multiData);
    ASSERT_EQ(dialog.previewState()->multiData->size(), 1);
    EXPECT_EQ(dialog.previewState()->multiData->first().first, "fast") << "the older answer came last and is dropped";

    // The message the user must see sits two levels down, in error.error.errorMessage; the label
    // is expected to show that text and nothing around it.
    server.enqueueJson(500, R"({"response": null, "error": {"error": {"errorCode": "X",
        "errorMessage": "Table inconnue", "errorDescription": "", "errorDebugMessage": ""}, "errorDebugMessage": ""}})");
    dialog.loadPreview();
    ASSERT_TRUE(settled(dialog));
    EXPECT_EQ(dialog.previewState()->error, "Table inconnue");
    // The widget returned by preview() depends on the state, and a refusal is shown by a plain
    // label. The cast gives null for another kind of widget, so the assertion below stops the test
    // before the pointer is used.
    auto *message = qobject_cast<QLabel *>(dialog.preview());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "Table inconnue");
    ASSERT_TRUE(dialog.mainButton()->isEnabled());
    dialog.mainButton()->click();
    ASSERT_EQ(added.size(), 1);
    // No stored widget was passed to the dialog, so the one handed over carries a negative id.
    EXPECT_LT(added.first().id, 0);
    EXPECT_EQ(added.first().widgetType, "bar");
}

// The preview asks again for what changes its figures, not for a row still to complete.
TEST_F(WidgetBuilderDialogTest, AMeasureOrAFilterRowAddedAsksNothingAPickedGroupingAsksAgain)
{
    // Two figures are answered from the start, although a new widget has one measure. The last
    // check needs both, once the second measure has been added.
    server.setFallback(ScriptedAnswer::json(200, R"({"response": {"CMD-1": {"f0": 3, "f1": 4}}})"));
    WidgetBuilderDialog dialog([](const StatWidget &) {}, std::nullopt, {}, StatDateRange{});
    dialog.resize(1000, 700);
    dialog.show();
    ASSERT_TRUE(settled(dialog));
    // Taken after the first preview has settled, this count is the base for the later checks: it
    // must stay equal after the measure and filter rows, then grow by one for the grouping.
    const qsizetype asked = server.requests().size();
    auto add = [&](const QString &card) {
        // Rows replaced by an earlier change may still be waiting for deleteLater(). Deleting them
        // now keeps findChild() from returning an old button of the same name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto *button = dialog.findChild<QToolButton *>(QStringLiteral("widgetBuilderAdd_") + card);
        // A fatal assertion inside a lambda leaves the lambda only; the test itself goes on to the
        // checks after the call.
        ASSERT_NE(button, nullptr) << card.toStdString();
        button->click();
    };
    add(QStringLiteral("Mesures"));
    ASSERT_EQ(dialog.state().measures.size(), 2);
    EXPECT_EQ(dialog.state().measures.last(), WidgetMeasureConfig{}) << "the row count, summed";
    EXPECT_FALSE(dialog.previewState()->loading);

    // Waits for a field picker under whichever top-level widget holds it, then picks its first
    // field. Once found, the pointer is kept and further polls wait for the picker to become
    // visible.
    auto pickFirstField = [&] {
        WidgetFieldPicker *picker = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (!picker)
                    picker = top->findChild<WidgetFieldPicker *>();
            return picker && picker->isVisible();
        }));
        if (!picker)
            return;
        // The role after Qt::UserRole holds the entry's kind and path, such as "field:" followed
        // by the path. Testing the prefix passes over section headings and joins, which are rows
        // of the same list.
        for (int i = 0; i < picker->list()->count(); ++i)
            if (picker->list()->item(i)->data(Qt::UserRole + 1).toString().startsWith("field:")) {
                // Emitting the signal stands in for a tap without needing the row to be scrolled
                // into view. The return right after matters: a pick may close the picker, so its
                // list must not be read again.
                emit picker->list()->itemClicked(picker->list()->item(i));
                return;
            }
    };
    add(QStringLiteral("Filtres"));
    pickFirstField();
    ASSERT_TRUE(waitUntil([&] { return dialog.state().filters.size() == 1; }));
    // A request sent by mistake would need a moment to reach the server; comparing the counts at
    // once could pass too early.
    QTest::qWait(100);
    EXPECT_EQ(server.requests().size(), asked) << "a measure or a filter row alone asks nothing";

    add(QStringLiteral("Regroupement"));
    pickFirstField();
    // A new widget is already grouped by one dimension, so the picked field makes two.
    ASSERT_TRUE(waitUntil([&] { return dialog.state().groupBy.size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == asked + 1; }));
    ASSERT_TRUE(settled(dialog));
    ASSERT_TRUE(dialog.previewState()->multiData);
    EXPECT_EQ(dialog.previewState()->multiData->first().second, (QList<double>{3, 4})) << "both measures";
}

TEST_F(WidgetBuilderDialogTest, ARefusedValuesListIsShownInItsPickerAndConfirmKeepsTheRowsValues)
{
    const QByteArray preview = R"({"response": {"CMD-1": {"f0": 3}}})";
    server.setFallback(ScriptedAnswer::json(200, preview));
    const char *refusal = R"({"response": null, "error": {"error": {"errorCode": "X",
        "errorMessage": "Champ inconnu : header", "errorDescription": "", "errorDebugMessage": ""}, "errorDebugMessage": ""}})";
    QList<StatWidget> added;
    WidgetBuilderDialog dialog([&](const StatWidget &widget) { added.append(widget); }, std::nullopt, {},
                               StatDateRange{});
    dialog.resize(1000, 700);
    dialog.show();
    ASSERT_TRUE(settled(dialog));
    // The row is written straight into the state, so changed() has to follow for the pills and the
    // values button to show it.
    dialog.state().filters = {WidgetFilterConfig{QStringLiteral("header"), QStringLiteral("in"), {"CMD-1", "CMD-2"}}};
    dialog.changed(false);
    EXPECT_TRUE(dialog.pills().contains("1 filtre"));

    // Opens the values picker of the filter row and returns it, or null when the row has no values
    // button. A refusal is queued for that path on each call, so the second opening is refused as
    // well, while preview queries still get the fallback. EXPECT is used because ASSERT needs a
    // function that returns void.
    auto openValues = [&]() -> WidgetDistinctValuesPicker * {
        server.enqueueJsonFor(QStringLiteral("/Stat/Custom/DistinctValues"), 500, refusal);
        auto *values = dialog.findChild<QPushButton *>(QStringLiteral("widgetFilterValues"));
        EXPECT_NE(values, nullptr);
        if (!values)
            return nullptr;
        EXPECT_EQ(values->text(), "2 valeurs sélectionnées");
        values->click();
        WidgetDistinctValuesPicker *picker = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            picker = dialog.window()->findChild<WidgetDistinctValuesPicker *>();
            if (!picker)
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (!picker)
                        picker = top->findChild<WidgetDistinctValuesPicker *>();
            return picker && picker->isVisible();
        }));
        return picker;
    };
    // Gives the text of the visible refusal label, or an empty string while there is none, which
    // lets the callers poll on it.
    auto shownMessage = [](WidgetDistinctValuesPicker *picker) {
        for (QLabel *label : picker->findChildren<QLabel *>())
            if (label->isVisible() && label->text().startsWith("Champ inconnu"))
                return label->text();
        return QString();
    };

    WidgetDistinctValuesPicker *picker = openValues();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !shownMessage(picker).isEmpty(); }));
    EXPECT_EQ(shownMessage(picker), "Champ inconnu : header");
    EXPECT_FALSE(picker->list()->isVisible());
    // The count comes from the row's own two values, not from the list, which never arrived.
    EXPECT_EQ(picker->countLabel()->text(), "2 sélectionné(s)");
    EXPECT_TRUE(spy.dialogs.isEmpty()) << "the refusal is shown in the picker only";
    // Confirming may hide the picker or delete it. A QPointer turns null on deletion, so the wait
    // below accepts either outcome without reading a dangling pointer.
    QPointer<WidgetDistinctValuesPicker> first(picker);
    picker->findChild<ZavoElevatedButton *>(QStringLiteral("widgetDistinctConfirm"))->click();
    ASSERT_TRUE(waitUntil([&] { return !first || !first->isVisible(); }));
    EXPECT_EQ(dialog.state().filters.first().values, (QStringList{"CMD-1", "CMD-2"}));
    ASSERT_TRUE(settled(dialog));

    // "Tout désélectionner" still works on a refused list: the row then filters nothing.
    picker = openValues();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !shownMessage(picker).isEmpty(); }));
    for (QPushButton *button : picker->findChildren<QPushButton *>())
        if (button->text() == "Tout désélectionner")
            button->click();
    EXPECT_TRUE(picker->selected().isEmpty());
    QPointer<WidgetDistinctValuesPicker> second(picker);
    picker->findChild<ZavoElevatedButton *>(QStringLiteral("widgetDistinctConfirm"))->click();
    ASSERT_TRUE(waitUntil([&] { return !second || !second->isVisible(); }));
    // The row stays in the state, since first() still finds it. Being empty, it no longer counts
    // among the active filters, in the pills or in the widget handed over.
    EXPECT_TRUE(dialog.state().filters.first().values.isEmpty());
    EXPECT_FALSE(dialog.state().activeFilters());
    EXPECT_FALSE(dialog.pills().contains("1 filtre"));
    ASSERT_TRUE(settled(dialog));
    dialog.mainButton()->click();
    ASSERT_EQ(added.size(), 1);
    EXPECT_FALSE(added.first().filters) << "a row without values is not saved";
}

// A column name holding "&" is shown on its measure as typed and gives it no Alt shortcut.
TEST_F(WidgetBuilderDialogTest, AMeasuresColumnNameIsShownAsTypedAndMakesNoShortcut)
{
    server.setFallback(ScriptedAnswer::json(200, R"({"response": {}})"));
    WidgetBuilderDialog dialog([](const StatWidget &) {}, std::nullopt, {}, StatDateRange{});
    dialog.show();
    ASSERT_TRUE(settled(dialog));
    ASSERT_FALSE(dialog.state().measures.isEmpty());
    // In a Qt button's text a lone "&" is not drawn and makes an Alt shortcut of the next
    // character; "&&" draws one "&" and makes none.
    dialog.state().measures.first().label = QStringLiteral("CA & marge");
    dialog.changed(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *field = dialog.findChild<QPushButton *>(QStringLiteral("widgetMeasureField"));
    ASSERT_NE(field, nullptr);
    // The text is compared as drawn, not as stored, because the stored one may hold doubled "&".
    // The label is expected in quotes on the button's last line.
    EXPECT_TRUE(zavo::test::drawnWithMnemonics(field->text()).endsWith(QStringLiteral("\n\"CA & marge\"")))
        << field->text().toStdString();
    EXPECT_TRUE(field->shortcut().isEmpty());
}

// The builder as the dashboard opens it over its window: a kind chosen on
// its tile, then Escape, a click outside or its close button asks "Quitter sans sauvegarder ?"
// and "Annuler" keeps the widget as built; one opened and left untouched
// closes at once.
TEST_F(WidgetBuilderDialogTest, AWidgetBuiltAndNotAddedIsAskedAboutBeforeItIsDropped)
{
    server.setFallback(ScriptedAnswer::json(200, R"({"response": {}})"));
    QWidget window;
    // The window must be larger than the builder, so that the click at (3, 3) further down falls
    // outside it.
    window.resize(1600, 1000);
    window.show();
    // QApplication::focusWidget() is null without an active window, and the Escape key is sent to
    // that widget.
    ASSERT_TRUE(zavo::test::activateWindow(window));
    // Opens a builder over the window and waits for it to appear among the window's children. The
    // QPointer lets the test notice when closing deletes the builder; it is null if none appeared.
    const auto open = [&] {
        WidgetBuilderDialog::open(
            &window, [](const StatWidget &) {}, std::nullopt, {}, StatDateRange{});
        WidgetBuilderDialog *builder = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            return (builder = window.findChild<WidgetBuilderDialog *>()) != nullptr;
        })) << "not so within 5 s";
        return QPointer<WidgetBuilderDialog>(builder);
    };
    // Looks in the top layer only, since the question opens above the builder. With no layer open
    // the list is empty and the answer is false.
    const auto asked = [&] {
        ModalLayer *top = ModalLayer::topLayer(&window);
        for (QLabel *label : top ? top->findChildren<QLabel *>() : QList<QLabel *>())
            if (label->text() == tx("Quit without saving ?", "Quitter sans sauvegarder ?"))
                return true;
        return false;
    };

    QPointer<WidgetBuilderDialog> untouched = open();
    ASSERT_TRUE(untouched);
    ASSERT_TRUE(settled(*untouched));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return untouched.isNull(); }))
        << "an untouched builder stays on Escape";

    // This one builder goes through the three ways of closing in turn, so each round also depends
    // on the previous one having left it open.
    QPointer<WidgetBuilderDialog> builder = open();
    ASSERT_TRUE(builder);
    ASSERT_TRUE(settled(*builder));
    // A new widget is a bar, so choosing the pie is a real change and makes the builder ask before
    // it closes.
    auto *pie = builder->findChild<QToolButton *>(QStringLiteral("widgetType_pie"));
    ASSERT_NE(pie, nullptr);
    QTest::mouseClick(pie, Qt::LeftButton);
    ASSERT_EQ(builder->state().type, WidgetType::pie);
    // The top layer is looked up when the step runs, not when the table is built. At that moment
    // the previous question is gone, so the layer clicked is the builder's own.
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"Escape", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"a click outside",
         [&] {
             QTest::mouseClick(ModalLayer::topLayer(&window), Qt::LeftButton, {}, QPoint(3, 3));
         }},
        {"its close button",
         [&] {
             for (QToolButton *button : builder->findChildren<QToolButton *>())
                 if (button->toolTip() == QStringLiteral("Fermer"))
                     QTest::mouseClick(button, Qt::LeftButton);
         }},
    };
    for (const auto &[what, take] : ways) {
        SCOPED_TRACE(what);
        take();
        ASSERT_TRUE(waitUntil([&] { return asked(); })) << "the widget built went unasked";
        auto *stay = ModalLayer::topLayer(&window)->findChild<QAbstractButton *>(
            "zavoDialogTextButton");
        ASSERT_NE(stay, nullptr);
        QTest::mouseClick(stay, Qt::LeftButton);
        // The question has to be gone before the next round, or its layer would still be on top
        // and asked() would be true from the earlier round.
        ASSERT_TRUE(waitUntil([&] { return !asked(); }));
        ASSERT_FALSE(builder.isNull()) << "the builder went with its widget";
        EXPECT_TRUE(builder->isVisible());
        EXPECT_EQ(builder->state().type, WidgetType::pie);
    }
}

} // namespace
