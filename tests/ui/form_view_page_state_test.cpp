// Binding the fields of tab views to one notifier: refresh, write-back, caret.
#include "models/_general/form_view_page_state.h"

#include "form_test_models.h"
#include "models/_general/form_validator_registry.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace zavo {
namespace {

// A tab view as a detail page writes one.
class RecordView
    : public QWidget
    , public FormViewPageState<FormTestNotifier>
{
public:
    // Builds a line edit for each path in the list, using the path both as object name and as key
    // of edits, then ties the edits to the notifier in the ways a page can: plain, with a
    // converter, with a view update, or by a controller alone.
    RecordView()
    {
        auto *layout = new QVBoxLayout(this);
        for (const char *path :
             {"code", "name", "quantity", "price", "active", "contact.email", "contact.phone"}) {
            auto *edit = new QLineEdit(this);
            edit->setObjectName(QString::fromUtf8(path));
            layout->addWidget(edit);
            edits.insert(QString::fromUtf8(path), edit);
        }
        bindField("code", edits["code"]);
        // With textOrNull an emptied field writes none to the model instead of an empty string.
        bindField("name", edits["name"], &FormViewBinding::textOrNull);
        // The converter decides what the model receives: "40" becomes the integer 40, and text
        // that is no integer, the empty text included, becomes an empty FormValue.
        bindField("quantity", edits["quantity"], [](const QString &t) -> FormValue {
            bool ok = false;
            const int v = t.toInt(&ok);
            return ok ? FormValue(v) : FormValue();
        });
        controllers.insert("price", edits["price"]); // filled by the hook through a formatter
        bindField("active", edits["active"]);
        bindField("contact.email", edits["contact.email"]);
        // The empty converter leaves the text as it is. The last argument makes each edit of this
        // field call updateViewFunction as well.
        bindField("contact.phone", edits["contact.phone"], {}, true);
        // Focus is looked up under a name of its own, so "phone" reaches this field while
        // "contact.phone" remains its path.
        focusNodes.insert("phone", edits["contact.phone"]);
    }

    // Gives null for a path the constructor did not list, and the tests use the result unchecked.
    QLineEdit *edit(const char *path) const { return edits.value(QString::fromUtf8(path)); }

    int hookCalls = 0;
    int viewUpdates = 0;
    bool priceThroughFormatter = false;
    // The widgets belong to the view as its children; the map only finds them.
    QHash<QString, QLineEdit *> edits;

protected:
    // Counting the calls lets the tests tell how many times the view was refreshed.
    void updateControllersValue() override
    {
        ++hookCalls;
        // The formatter turns the model's text into the one shown: "2.0" becomes "2,0" by the
        // replacement and "2,00" by the added zero.
        if (priceThroughFormatter)
            setControllerValue("price", [](const QString &, const QString &proposed) {
                QString t = proposed;
                t.replace(QLatin1Char('.'), QLatin1Char(','));
                return t + QStringLiteral("0");
            });
    }
    void updateViewFunction() override { ++viewUpdates; }
};

// A page with two views on one notifier. Members are destroyed in reverse order, so both views go
// before the notifier they listen to.
struct Page
{
    FormTestNotifier notifier;
    RecordView view;
    RecordView other; // a second tab view of the same page

    Page()
    {
        // The views are bound before the record arrives, so the fields are filled by the
        // notification of updateBaseObject and not by the binding itself.
        view.initFormViewPage(&notifier);
        other.initFormViewPage(&notifier);
        notifier.updateBaseObject(formTestRecord());
        view.show();
        // Key presses and focus need an active window; the other view stays hidden and just
        // follows the notifier.
        view.activateWindow();
    }
};

TEST(FormViewPageState, FieldsFillAtLoadAndLeaveUnmappedKeysAlone)
{
    FormTestNotifier notifier;
    RecordView view;
    view.edit("code")->setText("kept");
    view.initFormViewPage(&notifier);
    EXPECT_EQ(view.edit("code")->text(), "kept"); // still loading: no path exists

    FormTestRecord loaded = formTestRecord();
    notifier.updateBaseObject(loaded);
    EXPECT_EQ(view.edit("code")->text(), "P-001");
    EXPECT_EQ(view.edit("name")->text(), "Pommes");
    EXPECT_EQ(view.edit("quantity")->text(), "12");
    EXPECT_EQ(view.edit("price")->text(), "2.0");
    EXPECT_EQ(view.edit("active")->text(), "true");
    EXPECT_EQ(view.edit("contact.email")->text(), "vente@zavo.fr");
    EXPECT_EQ(view.edit("contact.phone")->text(), ""); // none shows empty

    // Without a contact the path "contact.email" leads nowhere, which differs from a path that
    // resolves to none: the first leaves the field alone, the second empties it.
    loaded.contact.reset();
    view.edit("contact.email")->setText("kept");
    notifier.updateBaseObject(loaded);
    EXPECT_EQ(view.edit("contact.email")->text(), "kept"); // the path no longer resolves
}

TEST(FormViewPageState, TypingMarksModifiedAndTypingTheLoadedValueBackMarksNone)
{
    Page p;
    QLineEdit *name = p.view.edit("name");
    name->setFocus();
    // The caret goes to the end so that the typed "s" gives "Pommess" and the Backspace removes
    // that same letter.
    name->setCursorPosition(name->text().size());

    QTest::keyClicks(name, "s");
    EXPECT_EQ(p.notifier.object()->name, QStringLiteral("Pommess"));
    EXPECT_EQ(p.notifier.state(), EState::modified);
    EXPECT_EQ(p.other.edit("name")->text(), "Pommess"); // the other view follows

    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(p.notifier.object()->name, QStringLiteral("Pommes"));
    // The state is a comparison with the loaded record, not a memory of edits, so restoring the
    // value is enough.
    EXPECT_EQ(p.notifier.state(), EState::none);
}

TEST(FormViewPageState, TheFieldBeingTypedInKeepsItsCaret)
{
    Page p;
    QLineEdit *code = p.view.edit("code");
    code->setFocus();
    code->setCursorPosition(2); // "P-|001"
    QTest::keyClicks(code, "X");
    EXPECT_EQ(code->text(), "P-X001");
    // Replacing the whole text during the refresh would send the caret to the end, at 6; 3 is just
    // behind the typed letter.
    EXPECT_EQ(code->cursorPosition(), 3);
    EXPECT_EQ(p.notifier.getText("code"), QStringLiteral("P-X001"));
}

TEST(FormViewPageState, ARefreshNeverWritesBackNorTouchesEqualFields)
{
    Page p;
    QSignalSpy changed(&p.notifier, &FormChangeNotifierBase::changed);
    QLineEdit *otherCode = p.other.edit("code");
    // Characters 1 to 3 of "P-001" are "-00". Setting a text clears the selection, so a selection
    // that survives shows that the field was not written to, even with an equal text.
    otherCode->setSelection(1, 3);

    // Each keystroke is one write; the refreshes it causes in both views
    // write nothing back.
    QTest::keyClicks(p.view.edit("name"), "abc");
    // A field that wrote its refreshed text back would add notifications to the three keystrokes.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(otherCode->selectedText(), "-00"); // untouched: its text was equal

    // A refresh that does replace a text is not a user edit either.
    FormTestRecord reloaded = formTestRecord();
    reloaded.code = QStringLiteral("P-777");
    changed.clear();
    p.notifier.updateBaseObject(reloaded);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(otherCode->text(), "P-777");
    // The reloaded record becomes the new base to compare with, so nothing counts as modified.
    EXPECT_EQ(p.notifier.state(), EState::none);
}

TEST(FormViewPageState, ValueOnChangeWithNoneEmptiesTheFieldAndUpdatesTheView)
{
    Page p;
    // The last argument asks for a view update. It runs in the view that was called, while the
    // other view gets the new value through the notifier.
    p.view.valueOnChange(nullptr, "contact.email", true);
    EXPECT_EQ(p.view.edit("contact.email")->text(), "");
    EXPECT_EQ(p.other.edit("contact.email")->text(), "");
    EXPECT_EQ(p.view.viewUpdates, 1);
    EXPECT_EQ(p.other.viewUpdates, 0);
    EXPECT_EQ(p.notifier.state(), EState::modified);

    // The held value: no notification, yet validation and the view update run.
    const int hooks = p.view.hookCalls;
    // The field already holds none, so the hook count stays the same; the view update still raises
    // viewUpdates from 1 to 2.
    p.view.valueOnChange(nullptr, "contact.email", true);
    EXPECT_EQ(p.view.hookCalls, hooks);
    EXPECT_EQ(p.view.viewUpdates, 2);
}

TEST(FormViewPageState, TheHookRewritesThroughAFormatter)
{
    Page p;
    p.view.priceThroughFormatter = true;
    // Makes the notifier refresh both views without changing a value; the formatter is switched on
    // in one of them, so their price texts differ.
    p.notifier.checkState();
    EXPECT_EQ(p.view.edit("price")->text(), "2,00");
    EXPECT_EQ(p.other.edit("price")->text(), "2.0");
}

TEST(FormViewPageState, TypedKindsReachTheModel)
{
    Page p;
    QLineEdit *quantity = p.view.edit("quantity");
    // Selecting first makes the typing replace "12"; otherwise the digits would be added to it.
    quantity->selectAll();
    QTest::keyClicks(quantity, "40");
    EXPECT_EQ(p.notifier.object()->quantity, 40);

    QLineEdit *name = p.view.edit("name");
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    EXPECT_FALSE(p.notifier.object()->name.has_value()); // this field writes none when empty

    QLineEdit *phone = p.view.edit("contact.phone");
    QTest::keyClicks(phone, "06");
    EXPECT_EQ(p.notifier.object()->contact->phone, QStringLiteral("06"));
    // Two keys in the phone field give two updates. The edits of quantity and name above add none,
    // being bound without the flag.
    EXPECT_EQ(p.view.viewUpdates, 2); // the phone field asks for view updates
}

TEST(FormViewPageState, DisposeStopsListeningAndRebindingListensOnce)
{
    Page p;
    p.other.disposeFormViewPage();
    // Read after the disposal, so that refreshes from the page's construction do not count.
    const int before = p.other.hookCalls;
    p.notifier.checkState();
    EXPECT_EQ(p.other.hookCalls, before);

    p.other.initFormViewPage(&p.notifier);
    p.other.initFormViewPage(&p.notifier);
    // Read after both bindings, which may refresh the view themselves. One check must then add one
    // call, not two.
    const int bound = p.other.hookCalls;
    p.notifier.checkState();
    EXPECT_EQ(p.other.hookCalls, bound + 1);
}

TEST(FormViewPageState, AViewGoneBeforeItsNotifierLeavesNoListener)
{
    FormTestNotifier notifier(formTestRecord());
    {
        RecordView view;
        view.initFormViewPage(&notifier);
    }
    notifier.checkState(); // would reach a destroyed view
    EXPECT_TRUE(notifier.updateField(QStringLiteral("X"), "code"));
}

TEST(FormViewPageState, FocusMovesByNameAndUnknownNamesDoNothing)
{
    Page p;
    // The starting focus is known, so an unknown name can be seen to leave it there.
    p.view.edit("code")->setFocus();
    p.view.setNextFocus("nothing");
    EXPECT_EQ(p.view.focusWidget(), p.view.edit("code"));
    p.view.setNextFocus("phone");
    EXPECT_EQ(p.view.focusWidget(), p.view.edit("contact.phone"));
}

TEST(FormViewPageState, ValidateIsFalseUntilTheFormExists)
{
    Page p;
    // Page sets up no form, and validate answers false instead of failing.
    EXPECT_FALSE(p.view.validate());
    // The value comes typed from the notifier: the integer 12, not the field's text "12".
    EXPECT_EQ(p.view.getProviderValue("quantity"), FormValue(12));
}

} // namespace
} // namespace zavo
