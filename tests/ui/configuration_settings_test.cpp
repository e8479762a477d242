// The configuration sub-views against answers of the test's own: the three
// comparison rules, the commit rules of the typed numbers, and per sub-view
// what a typed text becomes, what is recorded and whether Save is offered;
// the frame's load failure, failed save and closed view; the tab guard
// without edits.
#include "components/small/zavo_switch.h"
#include "components/toast.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "pages/settings/common/configuration_fields.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/configuration/accounting_configuration_settings_view.h"
#include "pages/settings/configuration/ai_configuration_settings_view.h"
#include "pages/settings/configuration/arrival_configuration_settings_view.h"
#include "pages/settings/configuration/configuration_rules.h"
#include "pages/settings/configuration/configuration_sub_view.h"
#include "pages/settings/configuration/sale_configuration_settings_view.h"
#include "pages/settings/configuration/security_configuration_settings_view.h"
#include "pages/settings/settings_tab_view.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "wait_for.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPromise>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace zavo;
using zavo::test::waitUntil;

// A nullopt value is a row without a value, which the rules below tell apart from having no row
// for the key. The default is what the views show as placeholder.
Configuration row(const char *key, std::optional<QString> value, std::optional<QString> byDefault = {})
{
    Configuration configuration;
    configuration.key = QString::fromLatin1(key);
    configuration.value = std::move(value);
    configuration.defaultValue = std::move(byDefault);
    return configuration;
}

TEST(ConfigurationRules, TheThreeRulesOnTheSameEditsAndRows)
{
    // A holds "1", B has no value, C has no row.
    const QList<Configuration> rows{row("A", QStringLiteral("1")), row("B", std::nullopt)};
    struct Case
    {
        const char *name;
        EditedValues edited;
        bool loadedRowsFirst, editedKeysFirst, absentRowsCount;
    };
    // The rules part where something is absent. With loadedRowsFirst a key without a row never
    // counts, but an empty text differs from a missing value. With editedKeysFirst a missing row
    // or value compares like an empty text, so "x" for C counts and "" does not. With
    // editedKeysAbsentRowsCount, even the empty text typed for C is a change.
    const Case cases[] = {
        {"nothing edited", {}, false, false, false},
        {"a value typed back", {{"A", "1"}}, false, false, false},
        {"a value changed", {{"A", "2"}}, true, true, true},
        {"empty text on a row without value", {{"B", ""}}, true, false, true},
        {"a key without row", {{"C", "x"}}, false, true, true},
        {"empty text on a key without row", {{"C", ""}}, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(configurationChanged(ConfigurationChangeRule::loadedRowsFirst, c.edited, rows),
                  c.loadedRowsFirst);
        EXPECT_EQ(configurationChanged(ConfigurationChangeRule::editedKeysFirst, c.edited, rows),
                  c.editedKeysFirst);
        EXPECT_EQ(configurationChanged(ConfigurationChangeRule::editedKeysAbsentRowsCount,
                                       c.edited,
                                       rows),
                  c.absentRowsCount);
    }
}

TEST(ConfigurationRules, TypedNumbersAreHeldInTheirRanges)
{
    struct Case
    {
        // A function pointer, so that the three commit functions go through one table and one
        // loop.
        QString (*commit)(const QString &);
        const char *typed, *kept;
    };
    // A number outside the range moves to the nearest bound: 150 copies become 99, and an account
    // size of 1 becomes 2. An emptied copies field becomes 1, whereas the other two keep the empty
    // text. The twenty nines exceed what a 64-bit integer holds, and such a text is kept as typed
    // instead of being brought down to 15.
    const Case cases[] = {
        {committedCopies, "0", "1"},
        {committedCopies, "150", "99"},
        {committedCopies, "", "1"},
        {committedCopies, "7", "7"},
        {committedHistoryDelay, "0", "1"},
        {committedHistoryDelay, "5000", "3650"},
        {committedHistoryDelay, "", ""},
        {committedHistoryDelay, "90", "90"},
        {committedAccountSize, "1", "2"},
        {committedAccountSize, "20", "15"},
        {committedAccountSize, "10", "10"},
        {committedAccountSize, "", ""},
        {committedAccountSize, "99999999999999999999", "99999999999999999999"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.commit(QString::fromLatin1(c.typed)), QString::fromLatin1(c.kept)) << c.typed;
}

// The comparison is case-sensitive, and the two readers lean opposite ways on everything else: an
// absent or inexact value is off for the first and on for the second.
TEST(ConfigurationRules, SwitchesReadTheirValuesExactly)
{
    EXPECT_TRUE(onWhenExactlyTrue(QStringLiteral("true")));
    EXPECT_FALSE(onWhenExactlyTrue(QStringLiteral("TRUE")));
    EXPECT_FALSE(onWhenExactlyTrue(std::nullopt));
    EXPECT_FALSE(onUnlessExactlyFalse(QStringLiteral("false")));
    EXPECT_TRUE(onUnlessExactlyFalse(QStringLiteral("False")));
    EXPECT_TRUE(onUnlessExactlyFalse(std::nullopt));
}

// Answers of the test's own: the rows a load gives, and each save's outcome,
// held until the test releases it.
struct FakeConfiguration
{
    // Read at the moment of each load, so a test sets them before hosting the view, and again
    // before an action that reloads.
    QList<Configuration> rows;
    bool failLoad = false;
    bool failSave = false;
    int loads = 0;
    // What each save was sent, in order; its size also tells how many saves were asked.
    QList<EditedValues> saves;
    // Null until a save is asked and replaced by the next one, so answerSave needs a save before
    // it and completes the latest.
    std::shared_ptr<QPromise<ConfigurationRows>> pendingSave;
    // The keys a save stores and answers with; every key sent when unset.
    std::optional<QStringList> storedKeys;

    // Static and shared with the tests, so that they can compare the message on screen with this
    // one without spelling it out.
    static ConfigurationRows failure()
    {
        return ConfigurationRows::fromMessage(QStringLiteral("ZAVO_INTERNET_001"),
                                              QStringLiteral("The server is unreachable."));
    }

    // Both calls capture this object by pointer and read its flags when they run. The object must
    // outlive the views given these calls, and a flag changed between two loads affects the
    // second.
    ConfigurationCalls calls()
    {
        return {[this] {
                    ++loads;
                    ConfigurationRows answer = failLoad ? failure() : ConfigurationRows{};
                    if (!failLoad)
                        answer.response = rows;
                    // A load answers with a future that is already finished, unlike a save, whose
                    // answer waits for answerSave.
                    return QtFuture::makeReadyFuture(answer);
                },
                [this](const EditedValues &values) {
                    saves << values;
                    pendingSave = std::make_shared<QPromise<ConfigurationRows>>();
                    // The promise is started but not finished, which leaves the view in the middle
                    // of its save while the test looks at it or types more.
                    pendingSave->start();
                    return pendingSave->future();
                }};
    }
    // The rows of the last save's keys that it stores, as the server answers them.
    QList<Configuration> storedRows() const
    {
        // Needs at least one save. For example, with 30 sent for the history and 3 for the copies,
        // and storedKeys holding the history key alone, the answer has a single row.
        QList<Configuration> stored;
        for (auto it = saves.last().cbegin(); it != saves.last().cend(); ++it) {
            if (storedKeys && !storedKeys->contains(it.key()))
                continue;
            Configuration saved;
            saved.key = it.key();
            saved.value = it.value();
            stored.append(saved);
        }
        return stored;
    }
    void answerSave()
    {
        ConfigurationRows answer = failSave ? failure() : ConfigurationRows{};
        if (!failSave)
            answer.response = storedRows();
        // The result goes in before finish(), because a finished promise takes no more results.
        pendingSave->addResult(answer);
        pendingSave->finish();
    }
};

class ConfigurationSubViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZavoTheme::apply(ThemeMode::light);
        window = std::make_unique<QWidget>();
        window->resize(1600, 1000);
        // A layout built with a widget as parent installs itself on it, so the window owns it and
        // host() reaches it through window->layout().
        new QVBoxLayout(window.get());
    }

    template<class View>
    View *host()
    {
        // The window is the parent, so a view that the test does not delete goes away with it.
        auto *view = new View(provider, window.get());
        // Set before the window is shown, so that the load awaited below is answered by the fake.
        view->setCalls(fake.calls());
        window->layout()->addWidget(view);
        window->show();
        QApplication::setActiveWindow(window.get());
        // The commits depend on keyboard focus, which needs an active window. These are EXPECT
        // checks because the ASSERT forms return without a value, which a function returning a
        // pointer does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        EXPECT_TRUE(waitUntil([view] { return !view->isLoading() && view->loadCount() == 1; }));
        return view;
    }

    // Keys typed over the field's text, then Enter.
    static void commit(ZavoTextForm *field, const QString &keys)
    {
        // Selecting everything and erasing it first means that an empty keys argument leaves an
        // emptied field, which Enter then commits. Without that step the keys would be added to
        // the text already there.
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(field->lineEdit(), keys);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    }
    static void toggle(ZavoSwitch *control)
    {
        // The position is given because a click without one lands in the middle of the widget,
        // which need not be on the track.
        QTest::mouseClick(control, Qt::LeftButton, {}, control->trackRect().center().toPoint());
    }
    static bool saveOffered(ConfigurationSubView *view) { return view->saveButton()->isEnabled(); }

    // Members are destroyed from the bottom up: the window and its views go first, then the fake
    // and the provider that those views refer to. Keep this order.
    SettingProvider provider;
    FakeConfiguration fake;
    std::unique_ptr<QWidget> window;
};

// A sub-view of one whole-number setting, "limit", whose form fails while
// the field is empty: the frame's validation gate.
class GatedLimitView : public ConfigurationSubView
{
public:
    // The load given to the base answers at once with no rows; the tests then hand the view the
    // fake's calls through setCalls.
    GatedLimitView(SettingProvider &provider, QWidget *parent)
        : ConfigurationSubView(provider,
                               {"Limits", "Limites", "Saved.", "Enregistré."},
                               ConfigurationChangeRule::editedKeysFirst,
                               [] { return QtFuture::makeReadyFuture(ConfigurationRows{}); },
                               parent)
    {
        auto *content = new QWidget(column()->parentWidget());
        auto *form = new QVBoxLayout(content);
        form->addWidget(headerRow(content));
        // The callback receives the committed text and records it under the setting's key, so the
        // rest of the frame treats it like an edit of any other sub-view.
        m_limit = committingField(QStringLiteral("limit"), true, [this](ZavoTextForm *, const QString &text) {
            edit(QStringLiteral("limit"), text);
        }, content);
        form->addWidget(m_limit);
        column()->addWidget(card(content));
    }
    ZavoTextForm *limit() const { return m_limit; }

protected:
    void applyRows() override { showRow(m_limit, QStringLiteral("limit")); }
    // Validity is separate from change: an emptied field is still an edit, but it blocks Save.
    bool editsValid() const override { return !m_limit->text().isEmpty(); }

private:
    ZavoTextForm *m_limit = nullptr;
};

// One typed text and its three visible effects: what the field shows, what is recorded as an edit,
// and whether Save is offered. These may disagree: a value typed back is recorded, yet Save stays
// off.
struct TypedCase
{
    const char *name;
    const char *key;   // the field's key
    const char *typed; // keys typed, then Enter
    const char *shown;
    // A nullopt means that no edit is recorded for the key; an empty string means that an empty
    // text is recorded.
    std::optional<const char *> recorded;
    bool saveOffered;
};

void expectTyped(ConfigurationSubView *view, ZavoTextForm *field, const TypedCase &c)
{
    EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
    const auto found = view->editedValues().constFind(QString::fromLatin1(c.key));
    if (c.recorded) {
        // Stops before an end iterator is dereferenced. ASSERT leaves this helper only, and the
        // calling test goes on with its next statement.
        ASSERT_NE(found, view->editedValues().cend());
        EXPECT_EQ(*found, QString::fromUtf8(*c.recorded));
    } else {
        EXPECT_EQ(found, view->editedValues().cend());
    }
    EXPECT_EQ(view->saveButton()->isEnabled(), c.saveOffered);
}

TEST_F(ConfigurationSubViewTest, SecurityTypedSessionLengths)
{
    // The field and the record may differ: an emptied field stays empty on screen while "0" is
    // recorded. Typing "0" ends the same way, since the field does not take the digit. The stored
    // 30 typed back is recorded but is no change.
    const TypedCase cases[] = {
        {"a new length", "user.token.timeout", "45", "45", "45", true},
        {"typed back", "user.token.timeout", "30", "30", "30", false},
        {"emptied", "user.token.timeout", "", "", "0", true},
        {"a zero is refused by the field", "user.token.timeout", "0", "", "0", true},
    };
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(c.name);
        fake.rows = {row("user.token.timeout", QStringLiteral("30"), QStringLiteral("480"))};
        auto *view = host<SecurityConfigurationSettingsView>();
        EXPECT_EQ(view->sessionField()->text(), QStringLiteral("30"));
        EXPECT_EQ(view->sessionField()->lineEdit()->placeholderText(), QStringLiteral("480"));
        commit(view->sessionField(), QString::fromLatin1(c.typed));
        expectTyped(view, view->sessionField(), c);
        // Each case needs a view freshly loaded from its own rows; deleting this one also takes it
        // out of the window before the next is hosted.
        delete view;
    }
}

TEST_F(ConfigurationSubViewTest, SecurityLengthOnAFolderWithoutTheRowCanBeSaved)
{
    // The fake has no rows, so the load succeeds with nothing in it. The field then shows 0 and
    // has no default to offer as placeholder.
    auto *view = host<SecurityConfigurationSettingsView>();
    EXPECT_EQ(view->sessionField()->text(), QStringLiteral("0"));
    EXPECT_TRUE(view->sessionField()->lineEdit()->placeholderText().isEmpty());
    EXPECT_FALSE(saveOffered(view));
    commit(view->sessionField(), QStringLiteral("45"));
    EXPECT_TRUE(saveOffered(view)) << "a missing row counts as a change";
    // The provider's flag may follow the Save button a little later, hence the wait.
    ASSERT_TRUE(waitUntil([this] { return provider.hasUnsavedChanges(); }));
}

TEST_F(ConfigurationSubViewTest, SaleTypedNumbers)
{
    // Save is judged on the value kept, not on the keys typed: 0 copies become 1, which is the
    // stored value, so there is nothing to save, while 150 become 99 and differ. An emptied
    // history is kept empty and differs from the stored 90.
    const TypedCase cases[] = {
        {"copies above the range", "sale.print.copies.order", "150", "99", "99", true},
        {"copies below the range", "sale.print.copies.order", "0", "1", "1", false},
        {"copies emptied", "sale.print.copies.order", "", "1", "1", false},
        {"history of zero days", "sale.history_delay_days", "0", "1", "1", true},
        {"history too deep", "sale.history_delay_days", "5000", "3650", "3650", true},
        {"history emptied", "sale.history_delay_days", "", "", "", true},
        {"history typed back", "sale.history_delay_days", "90", "90", "90", false},
    };
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(c.name);
        fake.rows = {row("sale.print.copies.order", QStringLiteral("1"), QStringLiteral("1")),
                     row("sale.history_delay_days", QStringLiteral("90"), QStringLiteral("90"))};
        auto *view = host<SaleConfigurationSettingsView>();
        // Among the copies fields, index 1 is the one for orders; index 0 is the one for delivery
        // notes.
        ZavoTextForm *field = QString::fromLatin1(c.key) == QLatin1String("sale.history_delay_days")
                                  ? view->historyField()
                                  : view->copyFields().at(1);
        commit(field, QString::fromLatin1(c.typed));
        expectTyped(view, field, c);
        delete view;
    }
}

TEST_F(ConfigurationSubViewTest, SaleReadsMissingAndInexactRowsAndIgnoresKeysWithoutRow)
{
    // "False" is deliberately not the exact text: the last-price switch is off for "false" alone,
    // so it reads this row as on.
    fake.rows = {row("sale.use_last_entered_price", QStringLiteral("False")),
                 row("sale.can_set_is_free_in_line", QStringLiteral("false"))};
    auto *view = host<SaleConfigurationSettingsView>();
    EXPECT_EQ(view->marginCostBase(), SaleMarginCostBase::pmps) << "no row: the fallback";
    EXPECT_TRUE(view->lastPriceSwitch()->value()) << "\"False\" is not \"false\"";
    EXPECT_FALSE(view->freeLineSwitch()->value());
    EXPECT_EQ(view->copyFields().at(0)->lineEdit()->placeholderText(), QString());
    // The edit is recorded although no row was loaded for this key, but it does not make Save
    // available; the free-line switch just below, which has a row, does.
    commit(view->copyFields().at(0), QStringLiteral("3"));
    EXPECT_EQ(view->editedValues().value(QStringLiteral("sale.print.copies.delivery_note")),
              QStringLiteral("3"));
    EXPECT_FALSE(saveOffered(view)) << "a key without a loaded row does not count here";
    toggle(view->freeLineSwitch());
    EXPECT_TRUE(saveOffered(view));
    toggle(view->freeLineSwitch());
    EXPECT_FALSE(saveOffered(view)) << "switched back to the loaded value";
}

TEST_F(ConfigurationSubViewTest, PurchaseSwitchesAndTheirRows)
{
    // The base tariff has an exact "false", the ordered-only default an inexact "TRUE", and the
    // lot label no row at all, so the three switches cover the three ways of reading.
    fake.rows = {row("arrival.input_change_base_tariff", QStringLiteral("false")),
                 row("arrival.product_search.ordered_only_default", QStringLiteral("TRUE")),
                 row("arrival.print.copies.order", QStringLiteral("1"))};
    auto *view = host<ArrivalConfigurationSettingsView>();
    EXPECT_FALSE(view->orderedOnlySwitch()->value()) << "\"TRUE\" is not \"true\"";
    EXPECT_FALSE(view->baseTariffSwitch()->value());
    EXPECT_TRUE(view->lotLabelSwitch()->value()) << "no row: on";
    toggle(view->baseTariffSwitch());
    EXPECT_TRUE(saveOffered(view));
    toggle(view->baseTariffSwitch());
    EXPECT_FALSE(saveOffered(view)) << "back to the loaded value";
    // Two clicks bring the switch back to on. Unlike the base tariff, it has no loaded value to be
    // equal to, so the recorded "true" still counts.
    toggle(view->lotLabelSwitch());
    toggle(view->lotLabelSwitch());
    EXPECT_EQ(view->editedValues().value(QStringLiteral("arrival.print.lot_label")),
              QStringLiteral("true"));
    EXPECT_TRUE(saveOffered(view)) << "a key without a row counts as a change here";
    // The range of the copies holds here as it does for sales.
    commit(view->copyFields().at(1), QStringLiteral("150"));
    EXPECT_EQ(view->copyFields().at(1)->text(), QStringLiteral("99"));
}

TEST_F(ConfigurationSubViewTest, AccountingTypedTexts)
{
    // The size is held between 2 and 15, while a code keeps its spaces and its case. The customer
    // prefix has no row: an empty text compares equal to that absence and "411" does not, as under
    // editedKeysFirst.
    const TypedCase cases[] = {
        {"size too long", "accounting.account.size", "20", "15", "15", true},
        {"size too short", "accounting.account.size", "1", "2", "2", true},
        {"size typed back", "accounting.account.size", "8", "8", "8", false},
        {"size emptied", "accounting.account.size", "", "", "", true},
        {"a code as typed", "accounting.sales.journal.code", " ve ", " ve ", " ve ", true},
        {"empty text on a key without row", "customer.accounting_account_prefix", "", "", "", false},
        {"text on a key without row", "customer.accounting_account_prefix", "411", "411", "411", true},
    };
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(c.name);
        fake.rows = {row("accounting.account.size", QStringLiteral("8"), QStringLiteral("8")),
                     row("accounting.sales.journal.code", QStringLiteral("VE"))};
        auto *view = host<AccountingConfigurationSettingsView>();
        ZavoTextForm *field = view->field(QString::fromLatin1(c.key));
        // The field is looked up by key and may be missing; commit would dereference it.
        ASSERT_NE(field, nullptr);
        commit(field, QString::fromLatin1(c.typed));
        expectTyped(view, field, c);
        delete view;
    }
}

TEST_F(ConfigurationSubViewTest, AiSwitchesReadAnyCaseAndAMissingRowCanBeSaved)
{
    // These switches ignore case, so "TRUE" is on here, while the purchase view reads the same
    // text as off.
    fake.rows = {row("ai.invoice.confirm_order_creation", QStringLiteral("TRUE")),
                 row("ai.invoice.extraction_instructions", QStringLiteral("Lire le lot"))};
    auto *view = host<AiConfigurationSettingsView>();
    ZavoSwitch *confirm = view->switchOf(QStringLiteral("ai.invoice.confirm_order_creation"));
    ZavoSwitch *barcodes = view->switchOf(QStringLiteral("ai.invoice.save_missing_barcodes"));
    EXPECT_TRUE(confirm->value()) << "\"TRUE\" reads as on";
    EXPECT_FALSE(barcodes->value()) << "no row: off";
    EXPECT_EQ(view->instructionsField()->toPlainText(), QStringLiteral("Lire le lot"));
    toggle(confirm);
    EXPECT_TRUE(saveOffered(view));
    // After these three clicks both switches are back where they were loaded, and their edits
    // remain recorded, in lower case whatever the row holds.
    toggle(barcodes);
    toggle(barcodes);
    toggle(confirm);
    EXPECT_EQ(view->editedValues().value(QStringLiteral("ai.invoice.confirm_order_creation")),
              QStringLiteral("true"));
    EXPECT_TRUE(saveOffered(view)) << "the switch without a row counts on its own";

    // Gives the field the focus and takes it away again with no key typed.
    view->instructionsField()->setFocus();
    view->saveButton()->setFocus();
    EXPECT_FALSE(
        view->editedValues().contains(QStringLiteral("ai.invoice.extraction_instructions")))
        << "a field only passed through records nothing";
    view->instructionsField()->setFocus();
    // Puts the cursor after the loaded text, so that the keys continue it instead of landing in
    // front.
    view->instructionsField()->moveCursor(QTextCursor::End);
    QTest::keyClicks(view->instructionsField(), QStringLiteral(" et la DLC"));
    EXPECT_FALSE(view->editedValues().contains(QStringLiteral("ai.invoice.extraction_instructions")))
        << "recorded when the field is left";
    // Moving the focus to another widget is what commits this field; it has several lines and is
    // not committed with Enter here.
    view->saveButton()->setFocus();
    EXPECT_EQ(view->editedValues().value(QStringLiteral("ai.invoice.extraction_instructions")),
              QStringLiteral("Lire le lot et la DLC"));
}

TEST_F(ConfigurationSubViewTest, TypingWithoutLeavingTheFieldRecordsNothing)
{
    fake.rows = {row("accounting.account.size", QStringLiteral("8"))};
    auto *view = host<AccountingConfigurationSettingsView>();
    ZavoTextForm *size = view->field(QStringLiteral("accounting.account.size"));
    // No Enter follows and the focus stays in the field, so neither of the two ways to commit
    // takes place.
    size->lineEdit()->setFocus();
    QTest::keyClicks(size->lineEdit(), QStringLiteral("9"));
    EXPECT_TRUE(view->editedValues().isEmpty());
    EXPECT_FALSE(saveOffered(view));
}

TEST_F(ConfigurationSubViewTest, AFailedLoadShowsTheErrorAndRefreshLoadsAgain)
{
    // Set before host(), whose wait is for a load that has ended, whether it succeeded or failed.
    fake.failLoad = true;
    auto *view = host<SecurityConfigurationSettingsView>();
    EXPECT_TRUE(view->hasError());
    EXPECT_TRUE(view->refreshButton()->isVisible());
    EXPECT_EQ(view->errorText(), FakeConfiguration::failure().getErrorMessage());
    fake.failLoad = false;
    fake.rows = {row("user.token.timeout", QStringLiteral("480"))};
    QTest::mouseClick(view->refreshButton(), Qt::LeftButton);
    // Waiting for the end of loading alone could pass on the first load; the count makes sure that
    // the second one has ended.
    ASSERT_TRUE(waitUntil([view] { return view->loadCount() == 2 && !view->isLoading(); }));
    EXPECT_FALSE(view->hasError());
    EXPECT_EQ(view->sessionField()->text(), QStringLiteral("480"));
}

TEST_F(ConfigurationSubViewTest, RefreshCountsAsLoadingFromTheClickUntilItsAnswer)
{
    fake.failLoad = true;
    auto *view = host<SecurityConfigurationSettingsView>();
    ASSERT_TRUE(view->hasError());
    QTest::mouseClick(view->refreshButton(), Qt::LeftButton);
    // Checked before the event loop turns again. The fake answers a load at once, so any wait
    // placed here could miss the loading state.
    EXPECT_TRUE(view->isLoading()) << "the read is asked on the next turn";
    ASSERT_TRUE(waitUntil([view] { return view->loadCount() == 2 && !view->isLoading(); }));
    EXPECT_TRUE(view->hasError());
}

TEST_F(ConfigurationSubViewTest, AFailedSaveKeepsTheEditsAndASuccessfulOneReloads)
{
    fake.rows = {row("user.token.timeout", QStringLiteral("480"))};
    auto *view = host<SecurityConfigurationSettingsView>();
    commit(view->sessionField(), QStringLiteral("45"));
    ASSERT_TRUE(saveOffered(view));

    fake.failSave = true;
    QTest::mouseClick(view->saveButton(), Qt::LeftButton);
    // The fake holds the answer, so the view is still in its save at this point.
    EXPECT_FALSE(saveOffered(view)) << "greyed while the save runs";
    ASSERT_EQ(fake.saves.size(), 1);
    EXPECT_EQ(fake.saves[0], (EditedValues{{"user.token.timeout", "45"}}));
    // Answers with a failure, because the flag is read now and not when the save was sent.
    fake.answerSave();
    ASSERT_TRUE(waitUntil([view] { return !view->isLoading(); }));
    EXPECT_EQ(fake.loads, 1) << "no reload after a failure";
    EXPECT_EQ(view->sessionField()->text(), QStringLiteral("45"));
    EXPECT_TRUE(saveOffered(view)) << "the edit can be sent again";

    fake.failSave = false;
    // Must be in place before the save is answered: a successful save reads the settings again,
    // and the old 480 would come back into the field.
    fake.rows = {row("user.token.timeout", QStringLiteral("45"))};
    QTest::mouseClick(view->saveButton(), Qt::LeftButton);
    fake.answerSave();
    ASSERT_TRUE(waitUntil([view] { return view->loadCount() == 2 && !view->isLoading(); }));
    EXPECT_TRUE(view->editedValues().isEmpty());
    EXPECT_FALSE(saveOffered(view));
    EXPECT_TRUE(waitUntil([this] { return !provider.hasUnsavedChanges(); }));
}

// A save the server answers with only some of the settings sent is not told
// as done: the user learns how many were not saved, every edit stays typed to
// be saved again, and the next save, answered whole, reads the settings back.
TEST_F(ConfigurationSubViewTest, SettingsTheSaveAnswerLeavesOutAreToldAndStayToBeSaved)
{
    fake.rows = {row("sale.print.copies.order", QStringLiteral("1"), QStringLiteral("1")),
                 row("sale.history_delay_days", QStringLiteral("90"), QStringLiteral("90"))};
    auto *view = host<SaleConfigurationSettingsView>();
    commit(view->historyField(), QStringLiteral("30"));
    commit(view->copyFields().at(1), QStringLiteral("3"));
    // Both edits are expected in every save, so the same map serves to check the first state, the
    // state after the partial answer and the second save.
    const EditedValues typed{{"sale.history_delay_days", "30"}, {"sale.print.copies.order", "3"}};
    ASSERT_EQ(view->editedValues(), typed);
    // Gathers the subtitles of the toasts of one kind in the window. There may be no toast host
    // yet, which gives an empty list. A toast without a subtitle adds an empty entry, so the size
    // still counts the toasts.
    const auto told = [this](ToastKind kind) {
        QStringList subtitles;
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                if (toast->kind() == kind)
                    subtitles << toast->subtitle().value_or(QString());
        return subtitles;
    };

    // The fake will answer with the history row alone, although two settings are sent: one of the
    // two is left out.
    fake.storedKeys = QStringList{"sale.history_delay_days"};
    QTest::mouseClick(view->saveButton(), Qt::LeftButton);
    fake.answerSave();
    ASSERT_TRUE(waitUntil([view] { return !view->isLoading(); }));
    EXPECT_EQ(told(ToastKind::error),
              QStringList{"1 of the 2 settings were not saved: they are still to be saved."});
    EXPECT_TRUE(told(ToastKind::success).isEmpty());
    EXPECT_EQ(fake.loads, 1) << "nothing read back over the edits";
    EXPECT_EQ(view->editedValues(), typed);
    EXPECT_EQ(view->copyFields().at(1)->text(), QStringLiteral("3"));
    EXPECT_TRUE(saveOffered(view)) << "still to be saved";

    // Without this list the fake answers with every key sent, so the next save is complete.
    fake.storedKeys.reset();
    fake.rows = {row("sale.print.copies.order", QStringLiteral("3"), QStringLiteral("1")),
                 row("sale.history_delay_days", QStringLiteral("30"), QStringLiteral("90"))};
    QTest::mouseClick(view->saveButton(), Qt::LeftButton);
    ASSERT_EQ(fake.saves.size(), 2);
    // The history goes out again although the first answer had it: the edits are kept whole, not
    // reduced to the part left out.
    EXPECT_EQ(fake.saves[1], typed);
    fake.answerSave();
    ASSERT_TRUE(waitUntil([view] { return view->loadCount() == 2 && !view->isLoading(); }));
    EXPECT_EQ(told(ToastKind::success).size(), 1);
    EXPECT_TRUE(view->editedValues().isEmpty());
}

// What is typed while a save runs is not put back to the stored value by the
// read that follows the save: it stays, to be saved next.
TEST_F(ConfigurationSubViewTest, AnEditTypedWhileTheSaveRunsOutlivesIt)
{
    fake.rows = {row("accounting.account.size", QStringLiteral("8"), QStringLiteral("8")),
                 row("accounting.sales.journal.code", QStringLiteral("VE"))};
    auto *view = host<AccountingConfigurationSettingsView>();
    ZavoTextForm *size = view->field(QStringLiteral("accounting.account.size"));
    ZavoTextForm *journal = view->field(QStringLiteral("accounting.sales.journal.code"));
    ASSERT_TRUE(size && journal);
    commit(size, QStringLiteral("10"));
    QTest::mouseClick(view->saveButton(), Qt::LeftButton);
    ASSERT_EQ(fake.saves.size(), 1);
    // Typed after the first save took its values, so that save carries the size alone.
    commit(journal, QStringLiteral("VT"));
    // The stored journal is still VE: if the rows were shown again over the fields, VT would be
    // lost.
    fake.rows = {row("accounting.account.size", QStringLiteral("10"), QStringLiteral("8")),
                 row("accounting.sales.journal.code", QStringLiteral("VE"))};
    fake.answerSave();
    ASSERT_TRUE(waitUntil([view] { return !view->isLoading(); }));
    // Leaves time for any work still queued after the save, so that the checks below see the final
    // state.
    QTest::qWait(20);
    EXPECT_EQ(journal->text(), QStringLiteral("VT"));
    EXPECT_EQ(view->editedValues().value(QStringLiteral("accounting.sales.journal.code")), QStringLiteral("VT"));
    ASSERT_TRUE(saveOffered(view)) << "the later edit is still to save";
    QTest::mouseClick(view->saveButton(), Qt::LeftButton);
    ASSERT_EQ(fake.saves.size(), 2);
    EXPECT_EQ(fake.saves[1].value(QStringLiteral("accounting.sales.journal.code")), QStringLiteral("VT"));
    // The server now has both values, so the read after the second save brings VT and leaves
    // nothing to save.
    fake.rows = {row("accounting.account.size", QStringLiteral("10"), QStringLiteral("8")),
                 row("accounting.sales.journal.code", QStringLiteral("VT"))};
    fake.answerSave();
    ASSERT_TRUE(waitUntil([view] { return view->loadCount() == 2 && !view->isLoading(); }));
    EXPECT_EQ(journal->text(), QStringLiteral("VT"));
    EXPECT_FALSE(saveOffered(view));
}

TEST_F(ConfigurationSubViewTest, AViewClosedDuringASaveIgnoresTheAnswer)
{
    fake.rows = {row("user.token.timeout", QStringLiteral("480"))};
    auto *view = host<SecurityConfigurationSettingsView>();
    commit(view->sessionField(), QStringLiteral("45"));
    QTest::mouseClick(view->saveButton(), Qt::LeftButton);
    // The view goes away while its save is still pending; the promise belongs to the fake and
    // stays usable.
    delete view;
    fake.answerSave();
    // Runs the event loop so that a continuation still tied to the view would have its chance to
    // act.
    QTest::qWait(20);
    // A living view would have read the settings again after this successful save.
    EXPECT_EQ(fake.loads, 1);
}

// An edit that turns the form invalid is still an edit: the flag stays up,
// so that leaving the tab still asks; Save waits for a valid form.
TEST_F(ConfigurationSubViewTest, AFailedValidationLeavesTheFlagAsItWas)
{
    fake.rows = {row("limit", QStringLiteral("10"))};
    auto *view = host<GatedLimitView>();
    commit(view->limit(), QStringLiteral("20"));
    EXPECT_TRUE(saveOffered(view));
    ASSERT_TRUE(waitUntil([this] { return provider.hasUnsavedChanges(); }));

    // An empty text is a change from the stored 10, but the form is not valid with it: Save goes
    // off for that reason and not because the edit is gone.
    commit(view->limit(), QString());
    EXPECT_FALSE(saveOffered(view)) << "nothing valid to save";
    // The flag can change a little later than the button, so a wrong drop needs time to show.
    QTest::qWait(20);
    EXPECT_TRUE(provider.hasUnsavedChanges()) << "the edits are not dropped without a question";

    // Typing the stored value makes the form valid again but leaves no change, so this time the
    // flag does come down.
    commit(view->limit(), QStringLiteral("10"));
    EXPECT_FALSE(saveOffered(view));
    EXPECT_TRUE(waitUntil([this] { return !provider.hasUnsavedChanges(); })) << "back to what is stored";
}

// The tab headers take no focus: the guard makes the focused field commit its
// text before it decides, so the question comes on that click, and staying
// gives the field its focus back with the text typed.
class SettingsTabGuardTest : public ConfigurationSubViewTest
{
protected:
    // Hosts a tab view with the gated sub-view first and a plain label second. The counter given
    // by the caller tells whether the second tab has been built.
    SettingsTabView *tabs(int &created)
    {
        auto *tabView = new SettingsTabView(provider,
                                            {{"Limits", "Limites",
                                              [this](QWidget *parent) {
                                                  auto *view = new GatedLimitView(provider, parent);
                                                  view->setCalls(fake.calls());
                                                  return view;
                                              }},
                                             {"Other", "Autre", [&created](QWidget *parent) {
                                                  // The counter is captured by reference, so the
                                                  // caller's variable must still exist when a tab
                                                  // click runs this.
                                                  ++created;
                                                  return new QLabel(QStringLiteral("other"), parent);
                                              }}},
                                            window.get());
        window->layout()->addWidget(tabView);
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // This wait sees that the load was asked; the events processed next let the view take the
        // rows in before a test types.
        EXPECT_TRUE(waitUntil([this] { return fake.loads == 1; }));
        QApplication::processEvents();
        return tabView;
    }
    static GatedLimitView *limitView(SettingsTabView *tabs)
    {
        // Null when the tab shown is not the gated one, so a test checks it before use.
        return dynamic_cast<GatedLimitView *>(tabs->currentView());
    }
    // Null while no question is open, which the tests use both to wait for one and to see it
    // closed.
    ModalLayer *question() const { return ModalLayer::topLayer(window.get()); }
    void answer(const QString &text)
    {
        ModalLayer *layer = question();
        ASSERT_NE(layer, nullptr);
        // Buttons are found by the text they show, so the answers given by the tests depend on the
        // language of the dialog.
        for (QAbstractButton *button : layer->findChildren<QAbstractButton *>())
            if (button->text() == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                // The click may close the layer and its buttons, so the list is not walked any
                // further.
                return;
            }
        FAIL() << "no button " << text.toStdString();
    }
};

TEST_F(SettingsTabGuardTest, TheTextStillBeingTypedCountsOnTheClick)
{
    fake.rows = {row("limit", QStringLiteral("10"))};
    int created = 0;
    SettingsTabView *tabView = tabs(created);
    GatedLimitView *view = limitView(tabView);
    ASSERT_NE(view, nullptr);
    view->limit()->lineEdit()->setFocus();
    // With the old text selected, the keys replace it: the field reads 25 and not 10 with 25
    // added.
    view->limit()->lineEdit()->selectAll();
    QTest::keyClicks(view->limit()->lineEdit(), QStringLiteral("25"));
    // Nothing is committed yet, so a guard looking at this flag alone would let the tab go without
    // a question.
    ASSERT_FALSE(provider.hasUnsavedChanges());

    QTest::mouseClick(tabView->tabHeader(1), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return question() != nullptr; })) << "asked on this very click";
    // The other view is not built while the question is open.
    EXPECT_EQ(created, 0);
    // Staying keeps the current tab, and the text just committed remains in the field.
    answer(QStringLiteral("Cancel"));
    ASSERT_TRUE(waitUntil([this] { return question() == nullptr; }));
    EXPECT_EQ(tabView->currentIndex(), 0);
    EXPECT_EQ(view->limit()->text(), QStringLiteral("25"));
    EXPECT_TRUE(waitUntil([view] { return view->limit()->lineEdit()->hasFocus(); }))
        << "the user goes on typing where he was";

    QTest::mouseClick(tabView->tabHeader(1), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return question() != nullptr; }));
    // Agreeing to leave drops the edits and builds the second tab.
    answer(QStringLiteral("Yes"));
    ASSERT_TRUE(waitUntil([tabView] { return tabView->currentIndex() == 1; }));
    // Gives a late update from the view just left the time to raise the flag again, which would be
    // wrong.
    QTest::qWait(20);
    EXPECT_FALSE(provider.hasUnsavedChanges()) << "the next tab starts clean";
    QTest::mouseClick(tabView->tabHeader(0), Qt::LeftButton);
    EXPECT_EQ(question(), nullptr) << "leaving the untouched tab asks nothing";
    EXPECT_EQ(tabView->currentIndex(), 0);
}

TEST(SettingsTabView, WithoutEditsATabClickSwitchesAtOnceAndTheShownTabDoesNothing)
{
    SettingProvider provider;
    int created = 0;
    // Serves both tabs, so the counter is the total number of views built.
    auto panel = [&created](QWidget *parent) {
        ++created;
        return new QLabel(QStringLiteral("view"), parent);
    };
    SettingsTabView tabs(provider, {{"One", "Un", panel}, {"Two", "Deux", panel}});
    tabs.show();
    // One view exists after opening: the second tab is built on its first visit.
    ASSERT_EQ(created, 1);
    // A QPointer turns null when its object is deleted, so the end of the view can be seen without
    // touching a dead pointer.
    QPointer<QWidget> first = tabs.currentView();
    QTest::mouseClick(tabs.tabHeader(0), Qt::LeftButton);
    EXPECT_EQ(created, 1) << "the tab shown stays as it is";
    // Set by hand, as no view here has edits; a click on the tab already shown must neither ask
    // nor rebuild.
    provider.setUnsavedChanges(true);
    QTest::mouseClick(tabs.tabHeader(0), Qt::LeftButton);
    EXPECT_EQ(created, 1) << "even with unsaved edits";
    // Lowered again so that the switch below takes place without a question.
    provider.setUnsavedChanges(false);
    QTest::mouseClick(tabs.tabHeader(1), Qt::LeftButton);
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_EQ(created, 2);
    // The old view may outlive the click by a few turns of the event loop, hence a wait and not a
    // direct check.
    EXPECT_TRUE(waitUntil([&first] { return first.isNull(); })) << "the view left is discarded";
}

} // namespace
