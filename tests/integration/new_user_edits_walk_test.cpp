// No edit dropped, no click lost, no row left that is gone, against the demo
// folder as a user works: every way out of the editors below asks before
// what was typed is dropped ("no" keeps it all); Settings' "Sauvegarder"
// pressed while the field still has the focus saves at the first click;
// every list of the route table reads again once a page over it is left,
// so a tariff deleted from its page is gone from the list; the new round
// form opens on its first field.
#include "components/data_list/zavo_data_list.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_number_form.h"
#include "l10n/tx.h"
#include "pages/delivery/delivery_round_detail_page.h"
#include "pages/delivery/delivery_today_page.h"
#include "pages/deposit/deposit_product_list_page.h"
#include "pages/deposit/deposit_return_list_page.h"
#include "pages/deposit/views/deposit_product_view.h"
#include "pages/deposit/views/deposit_return_detail_view.h"
#include "pages/settings/company_and_documents/company_settings_sub_view.h"
#include "pages/tariff/tariff_base_list_modal.h"
#include "pages/tariff/tariff_conditional_list_page.h"
#include "pages/tariff/tariff_detail_page.h"
#include "pages/tariff/tariff_list_modal.h"
#include "pages/tariff/views/tariff_conditional_price_view.h"
#include "clerk_typist.h"
#include "route_table_walk.h"
#include "services/company/company_service.h"
#include "services/tariff/tariff_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "typed_ahead_rest.h"
#include "typed_edits.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <functional>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// The helpers here serve the tests that need more than the route walk offers: reading what a
// question says, turning a tariff code into the id its page wants, and opening that page once its
// lines can be clicked.
class NewUserEditsWalk : public AdminRouteTableWalk
{
protected:
    // Joins the texts of the labels in the top modal layer with a bar, so a caller looks for a
    // sentence with contains() rather than comparing the whole. With no layer open the result is
    // empty.
    QString questionText() const
    {
        QStringList texts;
        if (ModalLayer *layer = topLayer())
            for (QLabel *label : layer->findChildren<QLabel *>())
                texts << label->text();
        return texts.join(QLatin1Char('|'));
    }
    // Scans the tariffs the service returns for one code. The result is 0 both when the request
    // brings no response and when no tariff has the code, so a caller checks for 0 before using
    // the id.
    static qint64 tariffId(const QString &code)
    {
        const auto all = awaited(TariffService::getTariffs());
        if (all.response)
            for (const Tariff &tariff : all.response->dataList)
                if (tariff.code == code)
                    return tariff.id;
        return 0;
    }
    // Pushes the tariff's page and waits for two separate loads, the page's own and that of its
    // list of lines, since a caller may click a line right after. The wait uses EXPECT because a
    // fatal assertion cannot stand in a function that returns a value.
    TariffDetailPage *openTariff(qint64 id)
    {
        // std::any gives its value back only under the exact type stored, so the id goes in as the
        // qint64 of the parameter.
        router()->push(QStringLiteral("/tariff/detail"), std::any(id));
        TariffDetailPage *detail = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                detail = current<TariffDetailPage>();
                return detail && detail->isLoaded() && detail->linesList()->isInitialized()
                       && !detail->linesList()->isLoading();
            },
            10s))
            << "not so within 10 s";
        return detail;
    }
};

// One editor with an edit in it, and a way out of it.
struct Place
{
    // Names the case in the trace and in the final list of places that dropped their edit.
    const char *what;
    std::function<QWidget *()> edit; // makes the edit; answers the widget that must stay
    // Triggers the way out and nothing more: the loop in the test waits for the question and
    // answers it.
    std::function<void()> leave;
};

// Runs a table of editors through one sequence: make the edit, leave, expect the question, answer
// "no", find the editor still there. A place that asks nothing is noted and the loop goes on, so
// one run names them all.
TEST_F(NewUserEditsWalk, EveryWayOutOfAnEditorWithAnEditAsksFirst)
{
    const qint64 base = tariffId(QStringLiteral("BASE"));
    ASSERT_NE(base, 0);
    // Both pointers live outside the table because its lambdas capture them by reference and run
    // later, in the loop. As QPointers they turn null when their page or form is destroyed.
    QPointer<TariffDetailPage> detail;
    QPointer<TariffConditionalPriceView> conditional;
    const auto back = [this] { click(topBar()->backButton()); };
    // Shared by two places, so Escape and the close button are tried on the same form in the same
    // state. It returns null when the list or the form does not appear, and the loop's assertion
    // then stops the test.
    const auto openConditional = [&]() -> QWidget * {
        router()->go(QStringLiteral("/tariff/conditional"));
        auto *list = page<TariffConditionalListModal>();
        if (!list)
            return nullptr;
        click(list->addButton());
        // The form may open some time after the click, so the search is repeated, and the
        // condition itself stores the form it finds.
        EXPECT_TRUE(waitUntil([&] {
            return (conditional = dialog<TariffConditionalPriceView>()) != nullptr;
        })) << "not so within 5 s";
        if (!conditional)
            return nullptr;
        typeInto(conditional->nameField(), QStringLiteral("Prix de la semaine"));
        return conditional;
    };
    const QList<Place> places = {
        {"the tariff's settings, the back arrow",
         [&]() -> QWidget * {
             detail = openTariff(base);
             typeInto(detail->nameField(), QStringLiteral("Tarif renommé"));
             return detail;
         },
         back},
        {"the tariff's specific rate, the back arrow",
         [&]() -> QWidget * {
             detail = openTariff(base);
             // The specific rate belongs to the selected line, so the selection must have arrived
             // before the panel is used.
             clickRow(detail->linesList(), 0);
             EXPECT_TRUE(waitUntil([&] { return detail->selectedLine().has_value(); }))
                 << "not so within 5 s";
             // A click toggles the box, so it is clicked only when not already on; an unset value
             // counts as off.
             if (!detail->specificBox()->value().value_or(false))
                 click(detail->specificBox());
             const QList<QAbstractButton *> kinds
                 = detail->specificPanel()->findChildren<QAbstractButton *>();
             // A line that already has a type keeps it. Otherwise COEF is picked, so that the
             // value typed next has a type to go with.
             if (!detail->selectedLine()->specificType)
                 for (QAbstractButton *kind : kinds)
                     if (kind->text() == QStringLiteral("COEF"))
                         click(kind);
             typeInto(detail->specificValueField(), QStringLiteral("1,37"));
             return detail;
         },
         back},
        {"the conditional price form, Escape",
         openConditional,
         [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"the conditional price form, its close button",
         openConditional,
         [&] {
             // The close button is reached as an area of the header: the click goes to the header
             // widget at the centre of that rectangle, rounded to whole pixels. ASSERT can be used
             // here because this lambda returns nothing, unlike the ones that make the edits.
             auto *header = topLayer()->findChild<ZavoDialogModalHeader *>();
             ASSERT_NE(header, nullptr);
             QTest::mouseClick(header,
                               Qt::LeftButton,
                               {},
                               header->closeButtonRect().center().toPoint());
         }},
        {"the deposit product CRATE's price, Escape twice",
         [&]() -> QWidget * {
             router()->go(QStringLiteral("/deposit/product/list"));
             auto *deposits = page<DepositProductListPage>();
             // Rows must be there before CRATE is looked for, since the search covers just the
             // items of the page shown.
             if (!deposits || !waitUntil([deposits] { return deposits->list()->pageRowCount() > 0; }, 10s))
                 return nullptr;
             // The rows are held in a local list because the iterator found below points into it
             // until the editor has been opened.
             const QList<DepositProduct> rows = deposits->list()->getPageItems();
             const auto crate = std::find_if(rows.cbegin(), rows.cend(), [](const DepositProduct &row) {
                 return row.code == QStringLiteral("CRATE");
             });
             if (crate == rows.cend())
                 return nullptr;
             deposits->openEditor(*crate);
             DepositProductView *form = nullptr;
             EXPECT_TRUE(waitUntil([&] { return (form = dialog<DepositProductView>()) != nullptr; }))
                 << "not so within 5 s";
             auto *price = form ? form->findChild<ZavoNumberForm *>("depositProductPrice") : nullptr;
             if (!price)
                 return nullptr;
             typeInto(price, QStringLiteral("1,60"));
             return form;
         },
         [&] {
             // The focus is read afresh for each key, as the first Escape may have moved it to
             // another widget.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
         }},
        {"a new customer deposit return, Escape",
         [&]() -> QWidget * {
             router()->go(QStringLiteral("/deposit/return/list"));
             auto *returns = page<DepositReturnListPage>();
             if (!returns)
                 return nullptr;
             // No existing return is passed, which makes this the form for a new one.
             returns->openSaleReturn(std::nullopt);
             DepositReturnDetailView *editor = nullptr;
             EXPECT_TRUE(waitUntil([&] {
                 return (editor = dialog<DepositReturnDetailView>()) != nullptr;
             })) << "not so within 5 s";
             if (!editor)
                 return nullptr;
             // keyClicks sends its keys to the widget it is given without focusing it, so the
             // focus is set first; the Escape that follows goes to whatever holds the focus.
             editor->remarkField()->setFocus();
             QTest::keyClicks(editor->remarkField(), QStringLiteral("Palettes rendues au quai"));
             return editor;
         },
         [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"the base tariffs' forecast, the back arrow",
         [&]() -> QWidget * {
             router()->push(QStringLiteral("/tariff/base/list"));
             auto *bases = page<TariffBaseListModal>();
             if (!bases || !waitUntil([bases] { return bases->list()->pageRowCount() > 0; }, 10s))
                 return nullptr;
             // Row 0 exists because the wait above asked for at least one row. The call returns
             // the field to type in, or null when there is none.
             ZavoNumberForm *forecast = bases->editForecast(0);
             if (!forecast)
                 return nullptr;
             typeInto(forecast, QStringLiteral("12,5"));
             return bases;
         },
         back},
    };
    QStringList dropped;
    for (const Place &place : places) {
        SCOPED_TRACE(place.what);
        // The place before normally ends with its editor still open, as "no" was answered, so each
        // one starts again from the home page with the dialogs closed.
        closeDialogs();
        router()->go(QStringLiteral("/dashboard/home"));
        // A guarded pointer, so the last check of the loop can tell an editor that was destroyed
        // from one that is still shown.
        QPointer<QWidget> editor = place.edit();
        ASSERT_NE(editor, nullptr);
        // Counted after the edit and before leaving, because some editors are dialogs themselves.
        // With the conditional price form alone open the count is 1 and its question makes it 2;
        // over a plain page it goes from 0 to 1.
        const int dialogs = dialogCount();
        place.leave();
        if (!waitUntil([&] { return dialogCount() > dialogs; }, 3s)) {
            dropped << QString::fromLatin1(place.what);
            continue;
        }
        EXPECT_TRUE(questionText().contains(tx("Quit without saving ?", "Quitter sans sauvegarder ?")))
            << questionText().toStdString();
        answerQuestion(false);
        // Back to exactly the earlier count: the question has gone, and an editor that is a dialog
        // has not gone with it.
        ASSERT_TRUE(waitUntil([&] { return dialogCount() == dialogs; }));
        EXPECT_TRUE(editor && editor->isVisible()) << "\"no\" keeps the editor";
    }
    EXPECT_TRUE(dropped.isEmpty())
        << "dropped with no question: " << dropped.join(QStringLiteral("; ")).toStdString();
}

// The company's name typed, then "Sauvegarder" pressed while the field still
// has the focus: that one click commits the field and saves.
TEST_F(NewUserEditsWalk, SettingsSaveAtTheFirstClickWhileTheFieldHasTheFocus)
{
    router()->go(QStringLiteral("/settings/dashboard"));
    CompanySettingsSubView *company = nullptr;
    // A company name that is no longer empty shows that the stored data has reached the form.
    // Typing earlier could be overwritten when that data arrives.
    ASSERT_TRUE(waitUntil(
        [&] {
            company = current<CompanySettingsSubView>();
            return company && company->isVisible()
                   && company->findChild<ZavoTextForm *>("companyName")
                   && !company->findChild<ZavoTextForm *>("companyName")->text().isEmpty();
        },
        10s));
    auto *name = company->findChild<ZavoTextForm *>("companyName");
    auto *save = company->findChild<QAbstractButton *>("companySave");
    ASSERT_NE(save, nullptr);
    typeInto(name, QStringLiteral("Démo Société Marée"));
    // The precondition of the whole test: the field still has the focus, so the click on the
    // button is what takes it away.
    ASSERT_TRUE(name->lineEdit()->hasFocus());
    click(save);
    // Asks the service rather than the form, since the field would show the new name even if
    // nothing had been saved. The question is repeated because the save may finish after the click
    // returns.
    EXPECT_TRUE(waitUntil(
        [] {
            const auto stored = awaited(CompanyService::get());
            return stored.response
                   && stored.response->companyName == QStringLiteral("Démo Société Marée");
        },
        10s))
        << "the first click was lost";
}

// Each list of the route table shown again after a page over it is left reads
// its rows again: what that page saved or deleted shows.
TEST_F(NewUserEditsWalk, EveryListReadsAgainOnceAPageOverItIsLeft)
{
    QStringList stale;
    // Counts the locations where a list was really compared. Without the lower bound at the end, a
    // walk that skipped all of them would pass.
    int checked = 0;
    for (const QString &location : AppRoutes::pageLocations()) {
        if (!location.endsWith(QLatin1String("/list")))
            continue;
        open(location);
        QWidget *shown = router()->currentShellPage();
        if (!isBuiltPage(shown))
            continue;
        // Two parallel lists: counters[i] is the request count of lists[i] before the page is
        // covered. The lists are guarded pointers because leaving the other page could destroy
        // one.
        QList<QPointer<ZavoDataListBase>> lists;
        QList<int> counters;
        for (ZavoDataListBase *list : shown->findChildren<ZavoDataListBase *>())
            if (list->isVisible() && list->isInitialized()) {
                lists << list;
                counters << list->requestCounter();
            }
        if (lists.isEmpty())
            continue;
        ++checked;
        // Any page laid over the list will do here. The events are processed before the pop so
        // that the list is really covered, then uncovered.
        router()->push(QStringLiteral("/profile"));
        QApplication::processEvents();
        router()->pop();
        // One more request is enough and several are fine: a counter at 3 must reach 4 or more
        // within 5 s. A list destroyed meanwhile can never meet the condition, so it is reported
        // too, with an empty name.
        for (qsizetype i = 0; i < lists.size(); ++i)
            if (!waitUntil([&] { return lists[i] && lists[i]->requestCounter() > counters[i]; }, 5s))
                stale << location + QLatin1Char(' ')
                             + (lists[i] ? lists[i]->objectName() : QString());
        settle();
    }
    EXPECT_GT(checked, 15);
    EXPECT_TRUE(stale.isEmpty()) << "not read again: "
                                 << stale.join(QStringLiteral(", ")).toStdString();
}

TEST_F(NewUserEditsWalk, ATariffDeletedFromItsPageIsGoneFromTheList)
{
    // The test creates the tariff it will delete, so the tariffs already in the demo folder are
    // left as they are.
    TariffCreate create = TariffCreate::create();
    create.code = QStringLiteral("GONE");
    create.name = QStringLiteral("Tarif à supprimer");
    create.type = QStringLiteral("COEF");
    create.coefficient = 1.1;
    create.reference = QStringLiteral("BASE");
    ASSERT_TRUE(awaited(TariffService::createTariff(create)).response);
    // The list is pushed over the dashboard and the tariff's page opens from it, so the same list
    // is there to come back to after the deletion.
    router()->go(QStringLiteral("/tariff/dashboard"));
    router()->push(QStringLiteral("/tariff/list"));
    TariffListModal *list = page<TariffListModal>();
    ASSERT_NE(list, nullptr);
    // Reads the codes from the list at each call, so the waits below see the rows as they are at
    // that moment.
    const auto shownCodes = [list] {
        QStringList codes;
        for (const Tariff &tariff : list->list()->getPageItems())
            codes << tariff.code;
        return codes;
    };
    ASSERT_TRUE(waitUntil([&] { return shownCodes().contains(QStringLiteral("GONE")); }, 10s));
    // The position in the codes serves as the row number because both follow the order of the
    // page's items. The wait above ensures that GONE is found, so the index is not -1.
    clickRow(list->list(), int(shownCodes().indexOf(QStringLiteral("GONE"))));
    TariffDetailPage *detail = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (detail = current<TariffDetailPage>()) && detail->isLoaded(); },
                  10s));
    click(detail->deleteButton());
    answerQuestion(true);
    // Compares with the pointer taken earlier: the very list that showed GONE must be back, not a
    // new one that would have read its rows afresh anyway.
    ASSERT_TRUE(
        waitUntil([&] { return current<TariffListModal>() == list && list->isVisible(); }, 10s));
    EXPECT_TRUE(waitUntil([&] { return !shownCodes().contains(QStringLiteral("GONE")); }, 10s))
        << shownCodes().join(QStringLiteral(", ")).toStdString();
}

// "Nouvelle tournée" opens on its code: a Space typed at once goes into the
// form, never to a button that leaves it.
TEST_F(NewUserEditsWalk, TheNewRoundFormOpensOnItsFirstField)
{
    router()->go(QStringLiteral("/delivery/dashboard"));
    router()->push(QStringLiteral("/delivery/rounds/detail"));
    DeliveryRoundDetailPage *round = page<DeliveryRoundDetailPage>();
    ASSERT_NE(round, nullptr);
    // The focus must be in a line edit, not merely somewhere on the page, since Space pressed on a
    // focused button clicks it.
    ASSERT_TRUE(
        waitUntil([] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr; },
                  5s))
        << focusName();
    // The trailing space is the key under test: in a text field it is a character, on a button it
    // would be a press.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("R3 "));
    QApplication::processEvents();
    EXPECT_EQ(current<DeliveryRoundDetailPage>(), round) << "the page is still there";
    // Compares the beginning only, so the result does not depend on whether the field keeps the
    // trailing space.
    EXPECT_TRUE(qobject_cast<QLineEdit *>(QApplication::focusWidget())
                    ->text()
                    .startsWith(QStringLiteral("R3")));
}

// Every dialog the pages of the route table open by their "Nouveau", "Ajouter"
// or "Créer" buttons that saves what it shows: a letter typed in its first
// field, then Escape (up to three, a list it opened closes first) asks before
// the letter is dropped; each opens with the keys in one of its controls.
TEST_F(NewUserEditsWalk, EveryFormDialogOpenedFromThePagesAsksBeforeDroppingWhatWasTyped)
{
    // Matches the start of a label as a whole word, in French or English and whatever the case:
    // "Nouvelle tournée" and "New customer" match, "Newsletter" does not.
    static const QRegularExpression kOpensForm(
        QStringLiteral("^(nouve(au|l|lle)|ajouter|cr[ée]er|new|add|create)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Tells a form that stores something from a dialog that just shows or picks: one visible
    // button whose label starts with such a word is enough.
    static const QRegularExpression kSaves(
        QStringLiteral("^(enregistrer|sauvegarder|save|ajouter|add|modifier|update|cr[ée]er|create)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList dropped;
    QStringList unfocused;
    int asked = 0;
    for (const QString &location : AppRoutes::pageLocations()) {
        open(location);
        if (!isBuiltPage(router()->currentShellPage()))
            continue;
        // Labels are collected first and the buttons looked up again for each one, because opening
        // and closing a dialog may rebuild the page and destroy a button held from before.
        QStringList labels;
        for (QAbstractButton *button : router()->currentShellPage()->findChildren<QAbstractButton *>())
            if (button->isVisible() && button->isEnabled() && !ModalLayer::enclosing(button)
                && kOpensForm.match(button->text().trimmed()).hasMatch())
                labels << button->text();
        // Two buttons with the same label are tried once, as the lookup below goes by label and
        // would end on the same button both times.
        labels.removeDuplicates();
        for (const QString &label : labels) {
            // The button tried before may have led to another page instead of a dialog.
            if (router()->location() != location)
                open(location);
            QAbstractButton *button = nullptr;
            for (QAbstractButton *shown : router()->currentShellPage()->findChildren<QAbstractButton *>())
                if (shown->isVisible() && shown->isEnabled() && shown->text() == label)
                    button = shown;
            if (!button)
                continue;
            click(button);
            // A button that opens no dialog within 2 s is outside this test and is passed over
            // without a failure.
            if (!waitUntil([this] { return dialogCount() > 0; }, 2s)) {
                closeDialogs();
                continue;
            }
            // Gives the new dialog time to place its focus, which is read just below.
            settle(100);
            ModalLayer *form = topLayer();
            bool saves = false;
            for (QAbstractButton *inside : form->findChildren<QAbstractButton *>())
                saves = saves || (inside->isVisible() && kSaves.match(inside->text().trimmed()).hasMatch());
            const QString where = QStringLiteral("%1 \"%2\"").arg(location, label);
            // Opened by a click, a form holds the keys in one of its controls,
            // never in the bare box, so what is typed behind the click is kept.
            QWidget *focused = QApplication::focusWidget();
            // Only a form that saves and has a field to type in is held to this. No focus at all
            // counts as a failure, just like a focus outside the box.
            if (saves && !editableTextFields(form->box(), false).isEmpty()
                && !(focused && form->box()->isAncestorOf(focused)))
                unfocused << where;
            // Takes the first field that accepts the letter, passing over those that pick their
            // value. Afterwards the pointer serves as a flag: null means there is no edit to lose,
            // so the dialog is closed and not counted.
            QWidget *typed = nullptr;
            if (saves)
                for (QWidget *field : editableTextFields(form->box(), false))
                    if (!picksItsValue(field) && typeAnX(field)) {
                        typed = field;
                        break;
                    }
            if (!typed) {
                closeDialogs();
                continue;
            }
            const int layers = dialogCount();
            // Stops as soon as the form is no longer on top or the number of layers changes, so
            // that no further Escape reaches the question and answers it.
            for (int escape = 0; escape < 3 && topLayer() == form && dialogCount() == layers; ++escape) {
                // A key needs a widget to go to, so the form itself receives it when nothing has
                // the focus.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form,
                                Qt::Key_Escape);
                QApplication::processEvents();
            }
            // Lands here both when the form closed without a word and when it is still open after
            // three Escapes: in neither case was a question added.
            if (!waitUntil([&] { return dialogCount() > layers; }, 2s)) {
                dropped << where;
            } else if (!questionText().contains(tx("Quit without saving ?", "Quitter sans sauvegarder ?"))) {
                dropped << where + QStringLiteral(" (asked ") + questionText() + QLatin1Char(')');
            } else {
                ++asked;
                // "Yes" lets the typed letter go, so the form can close before the next label is
                // tried.
                answerQuestion(true);
            }
            closeDialogs();
        }
    }
    // A lower bound, so the test cannot pass because few dialogs were found or took the letter.
    EXPECT_GE(asked, 12) << asked << " dialogs asked";
    EXPECT_TRUE(dropped.isEmpty()) << "dropped with no question: "
                                   << dropped.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(unfocused.isEmpty()) << "opened with the keys in no control: "
                                     << unfocused.join(QStringLiteral("; ")).toStdString();
}

// "Nouveau" of the conditional prices clicked, the code typed at once lands
// in the form's code field.
TEST_F(NewUserEditsWalk, ANewConditionalPriceTakesTheCodeTypedBehindTheClick)
{
    router()->go(QStringLiteral("/tariff/conditional"));
    auto *list = page<TariffConditionalListModal>();
    ASSERT_NE(list, nullptr);
    zavo::test::ClerkTypist clerk(*window);
    // The click and the typing are chained in one script with no wait for the form between them,
    // since a wait would hide keys lost while it opens.
    clerk.act(QStringLiteral("click Nouveau"), [list] { click(list->addButton()); }).type("PROMO-7");
    ASSERT_TRUE(played(clerk));
    TariffConditionalPriceView *conditional = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (conditional = dialog<TariffConditionalPriceView>()) != nullptr; }));
    // Compares the whole code, so one lost first letter, "ROMO-7" for example, fails the test; the
    // clerk's journal is printed with the failure.
    EXPECT_EQ(conditional->codeField()->text(), QStringLiteral("PROMO-7"))
        << clerk.journal().join('\n').toStdString();
    closeDialogs();
}

} // namespace
} // namespace zavo::testing
