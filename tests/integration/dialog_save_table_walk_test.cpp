// A table of dialogs left while their save travels, against the local
// server's demo folder: a cost, a conditional price (renamed or deleted), a
// new tariff, a new VAT regime, a VAT rate, a new mail account, a mailbox
// linked from the settings or from its own dialog, a warehouse's new or
// renamed aisle, a mail composed for an invoice, each changed, its save pressed,
// then left by Escape, by closing the window or by pressing the save again,
// the server answering 900 ms later, stored or refused.
#include "dialog_save_table_walk.h"

#include "components/mail/mail_account_link_dialog.h"
#include "components/mail/mail_recipients_field.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/text_form_selector/value_list_add_or_update_page.h"
#include "components/zavo_number_form.h"
#include "hosted_app_fixture.h"
#include "pages/cost/cost_list_modal.h"
#include "pages/cost/views/cost_details_tab.h"
#include "pages/cost/views/cost_scopes_tab.h"
#include "pages/cost/views/cost_view.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/mail/add_mail_view.h"
#include "pages/settings/mail/mail_account_fields.h"
#include "pages/settings/mail/mail_settings_sub_view.h"
#include "pages/settings/mail/mail_settings_view.h"
#include "pages/settings/settings_tab_view.h"
#include "pages/tariff/tariff_conditional_list_page.h"
#include "pages/tariff/views/tariff_conditional_price_view.h"
#include "pages/tax/tax_vat_view/vat_rate_view.h"
#include "pages/tax/vat_page.h"
#include "pages/test/mail_test_page.h"
#include "pages/warehouse/warehouse_detail_page.h"
#include "pages/warehouse/warehouse_list_page.h"
#include "redirecting_browser.h"
#include "services/accounting/cost_service.h"
#include "services/mail/mail_service.h"
#include "services/stock/stock_service.h"
#include "services/tariff/tariff_service.h"
#include "services/tax/vat_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <memory>

namespace zavo::testing {
namespace dialog_save_table_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Drives one kind of dialog per test through every way out. A test gives walkWaysOut the route of
// the write, an opener that returns the changed dialog with its save not pressed yet, and a
// counter that asks the server how many records hold the typed text. The openers leave the
// identity of the record they touched in the members at the end of the class, and the counters
// read it there, so a counter means something only after its opener has run. An opener that can't
// reach its dialog returns an empty ChangedDialog, which walkWaysOut reports as a dialog that
// never showed.
class DialogsSaving : public DialogTableWalk
{
protected:
    // Renames the first cost of the list. The cost is kept in m_cost, since the test builds from
    // it the key with which it reads the name back from the server.
    ChangedDialog renamedCost(const QString &typed)
    {
        // The list must be non-empty as well as idle, because first() below has no meaning on an
        // empty list.
        auto *list = pageAt<CostListModal>("/cost/list", [](CostListModal *l) {
            return !l->list()->isLoading() && !l->list()->items().isEmpty();
        });
        if (!list)
            return {};
        m_cost = list->list()->items().first().item;
        list->openEditor(m_cost);
        CostView *form = nullptr;
        // Both tabs have to be filled before anything is typed: the scopes read their rows, and
        // the details need their units for the choice made below.
        EXPECT_TRUE(waitUntil(
            [&] {
                form = dialog<CostView>();
                return form && form->scopes()->rowsLoaded() && !form->details()->units().isEmpty();
            },
            10s))
            << "not so within 10 s";
        if (!form)
            return {};
        // The demo's delivery fee was stored without the unit a save requires.
        if (!form->details()->selectedUnit())
            form->details()->chooseUnit(form->details()->units().first().code);
        ZavoTextForm *name = form->details()->nameField();
        typeInto(name, typed);
        return {form, form->saveButton(), [name] { return name->text(); }};
    }

    // The list of conditional prices, read.
    TariffConditionalListModal *conditionalPrices()
    {
        // The check for rows is what lets openConditionalPrice take the first item without looking
        // again. Null comes back when the list isn't ready within pageAt's 10 s.
        return pageAt<TariffConditionalListModal>("/tariff/conditional",
                                                    [](TariffConditionalListModal *l) {
                                                        return l->list()->isInitialized()
                                                               && !l->list()->isLoading()
                                                               && !l->list()->items().isEmpty();
                                                    });
    }

    // The form of the list's first conditional price.
    TariffConditionalPriceView *openConditionalPrice(TariffConditionalListModal *list)
    {
        // A null list passes straight through, so callers can chain this on conditionalPrices()
        // and test only the form.
        if (!list)
            return nullptr;
        // Kept before the form opens: the code is how the price is found again once it is renamed,
        // or once its row has left the list.
        m_conditionalCode = list->list()->items().first().item.code;
        list->onNewOrUpdateTariffConditionalPrice(list->list()->items().first().item);
        return shownWidget<TariffConditionalPriceView>();
    }

    // Looks only at the rows the list holds now, not at the server. During a reload they may still
    // be the old ones, so the caller checks isLoading() first.
    bool conditionalPriceListed(TariffConditionalListModal *list) const
    {
        const auto &items = list->list()->items();
        return std::any_of(items.cbegin(), items.cend(), [this](const auto &row) {
            return row.item.code == m_conditionalCode;
        });
    }

    // Counts on the server the prices that have the remembered code and also satisfy `matches`. A
    // test on the name tells whether a rename was stored; a predicate that accepts everything
    // tells whether the price still exists.
    int conditionalPriceStored(
        const std::function<bool(const TariffConditionalPrice &)> &matches) const
    {
        TariffConditionalPriceFilter filter;
        filter.page = 1;
        filter.take = -1;
        // The search only narrows the answer. The exact comparison of the code below decides, so
        // another price that the search brings back is not counted.
        filter.search = m_conditionalCode;
        const auto stored = awaited(TariffService::getConditionalPrices(filter)).response->dataList;
        return static_cast<int>(
            std::count_if(stored.cbegin(), stored.cend(), [&](const auto &price) {
                return price.code == m_conditionalCode && matches(price);
            }));
    }

    // Changes the name and leaves the code alone, so m_conditionalCode still identifies the price
    // after the save.
    ChangedDialog renamedConditionalPrice(const QString &typed)
    {
        auto *form = openConditionalPrice(conditionalPrices());
        if (!form)
            return {};
        ZavoTextForm *name = form->nameField();
        typeInto(name, typed);
        return {form, form->saveButton(), [name] { return name->text(); }};
    }

    // Completes the form that openNewTariff has half filled (type, reference, coefficient).
    // `typed` goes into the code, by which the test counts the tariffs stored, while the name is
    // the same on every run.
    ChangedDialog newTariff(const QString &typed)
    {
        TariffView *form = openNewTariff();
        if (!form)
            return {};
        typeInto(form->nameField(), QStringLiteral("Tarif tardif"));
        ZavoTextForm *code = form->codeField();
        typeInto(code, typed);
        return {form, form->addButton(), [code] { return code->text(); }};
    }

    // A new VAT regime of products.
    ChangedDialog newVatRegime(const QString &typed)
    {
        VatProductApplianceView *form = openNewVatProductRegime();
        if (!form)
            return {};
        // The name is fixed and the code carries `typed`, because the code is what the test looks
        // for among the stored regimes.
        typeInto(form->nameField(), QStringLiteral("Régime tardif"));
        ZavoTextForm *code = form->codeField();
        typeInto(code, typed);
        return {form, form->saveButton(), [code] { return code->text(); }};
    }

    // The folder's first rate, its value changed to the run of `typed` and a
    // quarter ("TARD7": 7,25).
    ChangedDialog changedVatRate(const QString &typed)
    {
        // Waits for the list of rates, not the list of products that openNewVatProductRegime waits
        // for on the same page.
        auto *vat = pageAt<VatPage>("/tax/tva", [](VatPage *p) {
            return !p->rateList()->isLoading() && !p->rateList()->items().isEmpty();
        });
        if (!vat)
            return {};
        // Taken as a copy, so it doesn't depend on the row staying in the list. Its id is kept
        // because the value, the very thing being changed, can't serve to find the rate again.
        const VatRate rate = vat->rateList()->items().first().item;
        m_vatRateId = rate.id;
        vat->openRate(rate);
        auto *form = shownWidget<VatRateView>();
        if (!form)
            return {};
        ZavoNumberForm *value = form->rateField();
        typeInto(value, typed.mid(4) + QStringLiteral(",25"));
        // Turns the number back into the text walkWaysOut compares with `typed`: a field showing
        // "7,25" gives "7" before the comma, hence "TARD7". The decimals are left out of this
        // comparison; vatRateStored checks the full value.
        return {form, form->saveButton(), [value] {
                    return QStringLiteral("TARD") + value->text().section(',', 0, 0);
                }};
    }

    // Finds the rate by the id changedVatRate kept and answers 1 when it has the new value. A rate
    // with another value, or one no longer listed, gives 0.
    int vatRateStored(const QString &typed) const
    {
        // "TARD7" becomes 7 + 0.25 = 7.25. A quarter is exact in binary floating point, which is
        // why the comparison below can use == without a tolerance.
        const double expected = typed.mid(4).toDouble() + 0.25;
        const auto stored = awaited(VatService::getVATRates({})).response->dataList;
        for (const VatRate &rate : stored)
            if (rate.id == m_vatRateId)
                return rate.rate == expected ? 1 : 0;
        return 0;
    }

    // The dialog adding a mail account, from the settings' mail tab.
    AddMailView *openAddMail()
    {
        // Goes through the side bar's entry, named by its English and French labels, rather than
        // through a route as pageAt does.
        auto *shell = window->findChild<ShellRouteWrapper *>();
        if (!shell->sideBar()->activate(tx("Settings", "Paramètres")))
            return nullptr;
        auto *settings = page<GeneralSettingsPage>();
        if (!settings)
            return nullptr;
        click(settings->tabs()->tabHeader(2));
        MailSettingsSubView *accounts = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                // The casts give null while another tab is the current view, so the wait goes on
                // polling instead of using a view of the wrong type. `accounts` is set anew at
                // each poll.
                auto *mail = qobject_cast<MailSettingsView *>(settings->tabs()->currentView());
                accounts = mail ? qobject_cast<MailSettingsSubView *>(mail->tabs()->currentView())
                                : nullptr;
                // Being idle is not enough: a view that has not loaded once is idle too, hence the
                // count of loads.
                return accounts && accounts->loadCount() > 0 && !accounts->isLoading();
            },
            10s))
            << "not so within 10 s";
        if (!accounts)
            return nullptr;
        click(accounts->addButton());
        AddMailView *add = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (add = dialog<AddMailView>()) != nullptr; }))
            << "not so within 5 s";
        return add;
    }

    // An SMTP account.
    ChangedDialog newMailAccount(const QString &typed)
    {
        // The address is the field that carries `typed`; the sender, server, port, login and
        // password are the same on every run.
        AddMailView *add = openAddMail();
        if (!add)
            return {};
        click(add->smtpChoice());
        MailAccountFields &fields = add->fields();
        typeInto(fields.senderName(), QStringLiteral("Achats"));
        typeInto(fields.server(), QStringLiteral("smtp.primeurs-du-val.example"));
        typeInto(fields.port(), QStringLiteral("465"));
        typeInto(fields.login(), QStringLiteral("achats"));
        typeInto(fields.password(), QStringLiteral("pw-achats"));
        ZavoTextForm *mail = fields.mail();
        typeInto(mail, mailOf(typed));
        // Undoes mailOf so the result can be compared with `typed`: "TARD7" was typed as
        // "tard7@primeurs-du-val.example", and the part before the @ in capitals is "TARD7" again.
        return {add, add->saveButton(), [mail] {
                    return mail->text().section('@', 0, 0).toUpper();
                }};
    }

    // A mailbox linked through a browser that plays the provider: the
    // account is sent once the sign-in has brought its code back.
    ChangedDialog newLinkedMailbox(const QString &typed)
    {
        m_browser = RedirectingBrowser::standIn();
        AddMailView *add = m_browser ? openAddMail() : nullptr;
        if (!add)
            return {};
        click(add->oauthChoice());
        ZavoTextForm *sender = add->fields().senderName();
        typeInto(add->fields().replyTo(), QStringLiteral("atelier@primeurs-du-val.example"));
        // The sender's name carries `typed`, and the test counts the accounts by it.
        typeInto(sender, typed);
        if (add->signInButtons().isEmpty())
            return {};
        // The sign-in button stands for the save here. Pressing it only begins the sign-in, so the
        // last member lets walkWaysOut wait for isSaving() before it leaves the dialog; otherwise
        // it could leave during the sign-in, with no save on its way. The fourth member moves the
        // focus to the sender's field, from which Escape is then typed.
        return {add,
                add->signInButtons().first(),
                [sender] { return sender->text(); },
                sender->lineEdit(),
                [add] { return add->isSaving(); }};
    }

    // A mailbox linked from the mail page's "Lier un compte mail" dialog,
    // through the same stand-in browser.
    ChangedDialog newAccountLink(const QString &typed)
    {
        m_browser = RedirectingBrowser::standIn();
        // The predicate accepts the page as soon as it shows: unlike openComposedMail, nothing
        // here depends on the compose button being enabled.
        auto *mailPage = m_browser ? pageAt<MailTestPage>("/test/mail",
                                                          [](MailTestPage *) { return true; })
                                   : nullptr;
        if (!mailPage)
            return {};
        click(mailPage->linkButton());
        auto *link = shownWidget<MailAccountLinkDialog>();
        // Checked before first() is called on the buttons; a dialog that offers no sign-in counts
        // as one that never showed.
        if (!link || link->signInButtons().isEmpty())
            return {};
        ZavoTextForm *sender = link->senderNameField();
        typeInto(link->replyToField(), QStringLiteral("atelier@primeurs-du-val.example"));
        typeInto(sender, typed);
        // Same arrangement as in newLinkedMailbox: a sign-in button as the save, Escape typed from
        // the sender's field, and a wait until the dialog says it is saving.
        return {link,
                link->signInButtons().first(),
                [sender] { return sender->text(); },
                sender->lineEdit(),
                [link] { return link->isSaving(); }};
    }

    void TearDown() override
    {
        authentication::SystemBrowser::replace(nullptr);
        DialogSaveWaysOut::TearDown();
    }

    // The first demo warehouse's sheet, read.
    WarehouseDetailPage *openWarehouse()
    {
        auto *list = pageAt<WarehouseListPage>("/warehouse/list", [](WarehouseListPage *l) {
            return !l->list()->items().isEmpty();
        });
        if (!list)
            return nullptr;
        // Opens the first row by keyboard: the row is selected, then Return is typed in the table.
        list->list()->keyboardSelect(0);
        QTest::keyClick(list->list()->table(), Qt::Key_Return);
        WarehouseDetailPage *detail = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                detail = current<WarehouseDetailPage>();
                return detail && detail->loadedWarehouse() && !detail->isBusy();
            },
            10s))
            << "not so within 10 s";
        // Tested again because EXPECT_TRUE records a failure without stopping the method: after a
        // timeout `detail` can be set while its warehouse is still missing.
        if (!detail || !detail->loadedWarehouse())
            return nullptr;
        // aisleStored reads the warehouse back by this id.
        m_warehouseId = detail->loadedWarehouse()->id;
        return detail;
    }

    // The form of an aisle, `code` typed in its code field when it is new,
    // `name` in its name field. Escape on the save button steps back to a
    // field; the first field's leaves.
    ChangedDialog aisleForm(const QString &code, const QString &name)
    {
        auto *form = shownWidget<ValueListAddOrUpdatePage>();
        if (!form)
            return {};
        // An enabled code field is the sign of a new aisle. The field picked here is also the one
        // `shown` reads, so it must be the one that received `typed`: the code for newAisle, the
        // name for renamedAisle.
        ZavoTextForm *first = form->codeField()->isEnabled() ? form->codeField()
                                                             : form->nameField();
        if (form->codeField()->isEnabled())
            typeInto(form->codeField(), code);
        typeInto(form->nameField(), name);
        return {form, form->saveButton(), [first] { return first->text(); }, first->lineEdit()};
    }

    // `typed` becomes the code, under which the test looks for the aisle; the name is the same on
    // every run.
    ChangedDialog newAisle(const QString &typed)
    {
        WarehouseDetailPage *detail = openWarehouse();
        if (!detail)
            return {};
        click(detail->addAisleButton());
        return aisleForm(typed, QStringLiteral("Allée tardive"));
    }

    // `typed` becomes the name of the warehouse's first aisle. A warehouse without aisles gives an
    // empty dialog, and so a failed walk.
    ChangedDialog renamedAisle(const QString &typed)
    {
        WarehouseDetailPage *detail = openWarehouse();
        if (!detail || detail->aisles().isEmpty())
            return {};
        detail->editAisle(detail->aisles().first());
        // The code is passed empty because aisleForm ignores it when the code field is disabled,
        // as it is expected to be for an existing aisle.
        return aisleForm(QString(), typed);
    }

    // Reads the warehouse again from the server instead of trusting the page, which may have been
    // left or may show what was typed. It needs m_warehouseId, set by openWarehouse.
    int aisleStored(const std::function<bool(const WarehouseAisle &)> &matches) const
    {
        // The answer is kept in a local so that both iterators below belong to the same list and
        // the list outlives the count.
        const auto stored = awaited(StockService::getWarehouseById(m_warehouseId));
        return static_cast<int>(std::count_if(stored.response->aisles.cbegin(),
                                              stored.response->aisles.cend(),
                                              matches));
    }

    // Static because it needs nothing from the opener: an account is recognised by the address or
    // sender name made from `typed`, so the tests' lambdas don't capture the fixture.
    static int mailAccountStored(const std::function<bool(const MailBase &)> &matches)
    {
        const auto stored = awaited(MailService::getAll());
        return static_cast<int>(std::count_if(stored.response->dataList.cbegin(),
                                              stored.response->dataList.cend(),
                                              matches));
    }

    // A mail composed for a demo invoice to a customer, `typed` as its subject.
    ChangedDialog composedMail(const QString &typed)
    {
        MailView *view = openComposedMail();
        if (!view)
            return {};
        QLineEdit *to = view->toField()->input();
        // The recipient is entered key by key in the field's own input and ended with Return,
        // which needs the focus there first.
        to->setFocus();
        QTest::keyClicks(to, QStringLiteral("client@example.org"));
        QTest::keyClick(to, Qt::Key_Return);
        ZavoTextForm *subject = view->subjectField();
        typeInto(subject, typed);
        return {view, view->sendButton(), [subject] { return subject->text(); }};
    }

    // Waits for a success toast with the subtitle of a sent mail, comparing the text so that
    // another success doesn't pass for it. The test gives it as `followed`, so it is asked only
    // when the server stored the sending.
    bool sentTold() const
    {
        return waitUntil(
            [this] {
                for (ZavoToast *toast : toasts(ToastKind::success))
                    if (toast->subtitle()
                        == tx("Email sent successfully.", "Email envoyé avec succès."))
                        return true;
                return false;
            },
            10s);
    }

    // Used both to fill the field and to look for the account, so the two always agree: "TARD7"
    // gives "tard7@primeurs-du-val.example".
    static QString mailOf(const QString &typed)
    {
        return typed.toLower() + QStringLiteral("@primeurs-du-val.example");
    }

    // What the openers remember for the counters: the cost as listed, the price's code, and the
    // ids of the rate and the warehouse. Each is set by its own opener only, and the ids are 0
    // until then.
    Cost m_cost;
    QString m_conditionalCode;
    qint64 m_vatRateId = 0;
    qint64 m_warehouseId = 0;
    std::shared_ptr<RedirectingBrowser> m_browser;
};

// The aisle is written through the value lists' route but counted in its warehouse, which also
// shows that it was attached to the right one.
TEST_P(DialogsSaving, ANewAisleWaitsForItsSave)
{
    walkWaysOut({"/ValueList/New",
                 [this](const QString &typed) { return newAisle(typed); },
                 [this](const QString &typed) {
                     return aisleStored(
                         [&typed](const WarehouseAisle &aisle) { return aisle.code == typed; });
                 }});
}

// Counts by name, since the code doesn't change. Each run types a new text, so a refused rename
// finds 0 aisles and a stored one finds 1.
TEST_P(DialogsSaving, ARenamedAisleWaitsForItsSave)
{
    walkWaysOut({"/ValueList/Update",
                 [this](const QString &typed) { return renamedAisle(typed); },
                 [this](const QString &typed) {
                     return aisleStored(
                         [&typed](const WarehouseAisle &aisle) { return aisle.name == typed; });
                 }});
}

TEST_P(DialogsSaving, ACostRenamedWaitsForItsSave)
{
    walkWaysOut({"/Cost/Update",
                 [this](const QString &typed) { return renamedCost(typed); },
                 [this](const QString &typed) {
                     // The comparison's true or false converts to the 1 or 0 that walkWaysOut
                     // expects as a count.
                     return awaited(CostService::getCost(costKeyOf(m_cost))).response->name
                            == typed;
                 }});
}

TEST_P(DialogsSaving, AConditionalPriceRenamedWaitsForItsSave)
{
    // Set before the walk, because the refusal is met inside it, when the dialog is left.
    m_refusalInDialog = true;
    walkWaysOut({"/Tariff/ConditionalPrice/Update",
                 [this](const QString &typed) { return renamedConditionalPrice(typed); },
                 [this](const QString &typed) {
                     return conditionalPriceStored([&typed](const TariffConditionalPrice &price) {
                         return price.name == typed;
                     });
                 }});
}

// A conditional price deleted, then left or its deletion pressed again while
// it travels: deleted, the dialog closes with nothing more asked and the list
// no longer shows the price; refused, the refusal is told and the price stays.
TEST_P(DialogsSaving, AConditionalPriceDeletedWaitsForItsDeletion)
{
    const auto [way, answer] = GetParam();
    m_refusalInDialog = true;
    const auto keep = keepToastsUp();
    // Kept apart from the form because the end of the test looks at the list again. If it is null,
    // the form is null too and the assertion below stops the test.
    TariffConditionalListModal *list = conditionalPrices();
    // A QPointer, as the dialog may be destroyed while the test still refers to it; it then reads
    // as null instead of dangling.
    QPointer<TariffConditionalPriceView> form = openConditionalPrice(list);
    ASSERT_TRUE(form);
    const auto asksToDelete = [this] {
        return topLayerShows(tx("Are you sure you want to delete the specific condition?",
                                "Êtes-vous sûr(e) de vouloir supprimer cette condition "
                                "spécifique ?"));
    };
    // Set up before the question is answered, since the answer is what sends the deletion.
    answerLate(QStringLiteral("/Tariff/ConditionalPrice/Delete"), answer.refused);
    click(form->deleteButton());
    ASSERT_TRUE(waitUntil(asksToDelete));
    answerQuestion(true);
    // The first question must be gone before going on. leaveWhileDeleting fails if the question
    // shows, and would take this one, still closing, for a second.
    ASSERT_TRUE(waitUntil([&] { return !asksToDelete(); }));
    leaveWhileDeleting(
        way,
        [&form] {
            // The press counts only if the dialog is still there with its button enabled. A
            // disabled button is a valid way of refusing it, and leaveWhileDeleting then still
            // checks that no question came.
            if (form && form->deleteButton()->isEnabled())
                click(form->deleteButton());
        },
        asksToDelete);
    // That something does not appear can't be waited for, so events run for a while before the
    // absence of the quit question is checked.
    zavo::test::processEventsFor(300ms);
    EXPECT_FALSE(quitQuestionOnTop());
    const auto stored = [this] { return conditionalPriceStored([](const auto &) { return true; }); };
    if (answer.refused) {
        EXPECT_TRUE(waitUntil([this] { return refusalDialogShown(); }, 10s))
            << "the refusal was not told";
        EXPECT_EQ(stored(), 1);
        // Only the second press requires the dialog to remain, since with the other two ways the
        // user had asked to leave it.
        if (way == WayOut::secondPress)
            EXPECT_TRUE(form && form->isVisible()) << "the dialog went with the price kept";
        return;
    }
    // The close() tried in leaveWhileDeleting was expected to be refused while the deletion
    // travelled; once it is stored, the window has to go by itself, without a second close.
    if (way == WayOut::closingTheWindow) {
        EXPECT_TRUE(waitUntil([this] { return !window->isVisible(); }, 10s))
            << "the window stays after the price was deleted";
    } else {
        EXPECT_TRUE(waitUntil([&] { return form.isNull() || !form->isVisible(); }, 10s));
        // The list has to be idle as well as without the price, so that the check is made on a
        // finished reload.
        EXPECT_TRUE(
            waitUntil([&] { return !list->list()->isLoading() && !conditionalPriceListed(list); },
                      10s))
            << "the list still shows the deleted price";
    }
    // The server has the last word: a closed dialog and a shorter list don't prove that the price
    // was deleted.
    EXPECT_EQ(stored(), 0);
}

TEST_P(DialogsSaving, ANewTariffWaitsForItsSave)
{
    m_refusalInDialog = true;
    walkWaysOut({"/Tariff/New",
                 [this](const QString &typed) { return newTariff(typed); },
                 [](const QString &typed) {
                     // Reads all the tariffs and compares their codes, as the new tariff has no id
                     // known to the test.
                     const auto stored = awaited(TariffService::getTariffs()).response->dataList;
                     return static_cast<int>(
                         std::count_if(stored.cbegin(), stored.cend(), [&typed](const Tariff &t) {
                             return t.code == typed;
                         }));
                 }});
}

TEST_P(DialogsSaving, ANewVatRegimeWaitsForItsSave)
{
    m_refusalInDialog = true;
    walkWaysOut(
        {"/Vat/Appliance/Product/New",
         [this](const QString &typed) { return newVatRegime(typed); },
         [](const QString &typed) {
             const auto stored = awaited(VatService::getVATProductAppliances()).response->dataList;
             return static_cast<int>(
                 std::count_if(stored.cbegin(),
                               stored.cend(),
                               [&typed](const VatProductAppliance &r) { return r.code == typed; }));
         }});
}

// Counts through the id kept by changedVatRate: a refused change leaves the rate with its old
// value, which gives 0.
TEST_P(DialogsSaving, AVatRateChangedWaitsForItsSave)
{
    m_refusalInDialog = true;
    walkWaysOut({"/Vat/Rate/Update",
                 [this](const QString &typed) { return changedVatRate(typed); },
                 [this](const QString &typed) { return vatRateStored(typed); }});
}

TEST_P(DialogsSaving, ANewMailAccountWaitsForItsSave)
{
    walkWaysOut({"/Mail/Settings/New",
                 [this](const QString &typed) { return newMailAccount(typed); },
                 [](const QString &typed) {
                     return mailAccountStored([&typed](const MailBase &account) {
                         return account.mail == mailOf(typed);
                     });
                 }});
}

TEST_P(DialogsSaving, ALinkedMailboxWaitsForItsSave)
{
    walkWaysOut({"/Mail/Settings/NewWithCode",
                 [this](const QString &typed) { return newLinkedMailbox(typed); },
                 [](const QString &typed) {
                     return mailAccountStored(
                         [&typed](const MailBase &account) { return account.senderName == typed; });
                 }});
}

// Sends to the same route as the settings' dialog but from another one, so each dialog's own
// handling of a late answer is walked.
TEST_P(DialogsSaving, AMailboxLinkedFromItsDialogWaitsForItsSave)
{
    walkWaysOut({"/Mail/Settings/NewWithCode",
                 [this](const QString &typed) { return newAccountLink(typed); },
                 [](const QString &typed) {
                     return mailAccountStored(
                         [&typed](const MailBase &account) { return account.senderName == typed; });
                 }});
}

// mailsSent is static, so its address serves directly as the counter, with `typed` as the subject.
// This is the one walk that gives `followed`: a stored sending must also be told by a toast.
TEST_P(DialogsSaving, AComposedMailWaitsForItsSending)
{
    walkWaysOut({"/Mail/SendMailWithContext",
                 [this](const QString &typed) { return composedMail(typed); },
                 &DialogsSaving::mailsSent,
                 [this] { return sentTold(); }});
}

// Runs each TEST_P above once for every pair of way out and answer in kWaysAndAnswers, with
// wayAndAnswerName making the name of each run.
INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         DialogsSaving,
                         ::testing::ValuesIn(kWaysAndAnswers),
                         wayAndAnswerName);

// A mail composed and not sent yet, its dialog left by Escape, then by
// closing the window: each asks "Quitter sans sauvegarder ?" and "Annuler"
// keeps the mail as composed; the mail as prepared, untouched, closes on Escape.
class ComposedMailLeft : public DialogOpeners<SignedInModulesShellTest>
{};

// Takes an untouched mail first, to show that the question comes from the change and not from the
// dialog, then one edited mail through both ways out in turn.
TEST_F(ComposedMailLeft, EachWayOutAsksAndAnnulerKeepsTheMail)
{
    QPointer<MailView> untouched = openComposedMail();
    ASSERT_TRUE(untouched);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return untouched.isNull() || !untouched->isVisible(); }))
        << "the mail as prepared stays on Escape";
    EXPECT_FALSE(quitQuestionOnTop());

    const QString subject = QStringLiteral("BROUILLON DE RELANCE");
    QPointer<MailView> view = openComposedMail();
    ASSERT_TRUE(view);
    typeInto(view->subjectField(), subject);
    // Each way has a label for the trace and an action. Closing the window also checks that
    // close() returns false, that is, that the window refused to close before the question was
    // answered.
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"Escape", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"closing the window", [this] { EXPECT_FALSE(window->close()) << "closed unasked"; }},
    };
    // Both ways act on the same mail, so the second also proves that the first "Annuler" left it
    // whole.
    for (const auto &[what, take] : ways) {
        SCOPED_TRACE(what);
        take();
        ASSERT_TRUE(waitUntil([this] { return quitQuestionOnTop(); })) << "the mail went unasked";
        answerQuestion(false);
        // A fatal assertion inside a helper only returns from that helper, so the test has to look
        // for it and stop itself.
        ASSERT_FALSE(HasFatalFailure());
        // The question must be gone before the next way is taken, or the next wait would be
        // satisfied by the old one.
        ASSERT_TRUE(waitUntil([this] { return !quitQuestionOnTop(); }));
        ASSERT_FALSE(view.isNull()) << "the mail composed went";
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->subjectField()->text(), subject);
        EXPECT_TRUE(window->isVisible());
    }
    // Neither attempt to leave may have sent the mail; its subject, used nowhere else in this
    // test, is what the outbox is searched for.
    EXPECT_EQ(mailsSent(subject), 0);
}

} // namespace dialog_save_table_walk
} // namespace zavo::testing
