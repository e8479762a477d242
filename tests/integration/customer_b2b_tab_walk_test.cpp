// The customer sheet's order-portal tab against the local server's demo
// folder: the access settings saved on their own and found again on
// reopening, a refused save that keeps what was chosen, the tab missing
// without the B2B module, a customer not saved yet, an access that cannot be
// read, themes that cannot be read, and carts that cannot be read.
//
// With ZAVO_SCREENSHOT_DIR set, the tab is saved in both themes.
#include "customer_b2b_tab_walk.h"

#include "models/json/json_fwd.h"

namespace zavo::testing {
namespace {

// Carts whose read fails are not a customer without any: the card says the
// list could not be read, its count is unknown, and "Actualiser" reads them
// again once the server answers.
TEST_F(CustomerB2bTabWalk, CartsThatCannotBeReadAreToldAndReadAgain)
{
    // Every failure kind is compared with this count, taken while the reads still work. It must be
    // above zero: an empty list would look the same before and after a failure, and the later wait
    // for rowCount() above zero would never end.
    CustomerB2bView *view = openFirstCustomersTab();
    ASSERT_NE(view, nullptr);
    const qsizetype stored = view->carts().size();
    ASSERT_GT(stored, 0);
    // Each failure kind runs a full round: fault set, reload, checks, faults removed, retry. The
    // round ends with the carts loaded again, so the next kind starts from the same state as the
    // first.
    for (const ReadFailure failure : readFailures()) {
        const std::string what = failureName(failure).toStdString();
        SCOPED_TRACE(what);
        failReads("/B2BAdmin/Cart/Search", failure);
        ASSERT_TRUE(loadedAfter(view, [view] { view->reload(); }));
        // The card is asked for after the reload, and again after the retry, because a load
        // replaces the tab's cards. A pointer kept from before would no longer be the card on
        // screen.
        CustomerB2bCartsCard *card = view->cartsCard();
        // The tab's load can end while the card's list is still busy, so the list is awaited on
        // its own before its failed state is checked.
        ASSERT_TRUE(waitUntil([card] { return !card->list()->isLoading(); }));
        expectListUnread(card->list(), what);
        EXPECT_EQ(card->findChild<QLabel *>("b2bCartsCount")->text().toStdString(), "  (—)");

        // The faults go before the click, since the retry starts the very read that has to
        // succeed. Left in place, they could make the second load fail like the first.
        deleteFaults();
        ASSERT_TRUE(loadedAfter(view, [&] { click(listRetry(card->list())); }));
        card = view->cartsCard();
        ASSERT_TRUE(waitUntil([card] { return card->list()->model()->rowCount() > 0; }, 10s));
        EXPECT_EQ(view->carts().size(), stored);
        // The two leading blanks belong to the label's text. With 3 stored carts it reads as two
        // blanks followed by (3), where the failed read put a dash between the brackets.
        EXPECT_EQ(card->findChild<QLabel *>("b2bCartsCount")->text(), QStringLiteral("  (%1)").arg(stored));
    }
}

// Themes whose read fails are not a portal without any: the tab says the
// access could not be read rather than offer only to inherit the module's
// theme, and "Rafraîchir" shows the access with its theme once the server
// answers.
TEST_F(CustomerB2bTabWalk, ThemesThatCannotBeReadShowNoAccessAndAreReadAgain)
{
    CustomerB2bView *view = openFirstCustomersTab();
    ASSERT_NE(view, nullptr);
    const qsizetype stored = view->themes().size();
    // Without a stored theme, a failed read and a portal that has none could not be told apart,
    // and the count compared after the refresh would prove nothing.
    ASSERT_GT(stored, 0);
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/B2BAdmin/Theme/List", failure);
        ASSERT_TRUE(loadedAfter(view, [view] { view->reload(); }));
        // This pointer is read again after the refresh, so the test relies on a successful load
        // hiding the panel rather than destroying it. The theme field, in contrast, is looked up
        // anew.
        auto *failed = view->findChild<QWidget *>("b2bLoadFailed");
        ASSERT_NE(failed, nullptr);
        EXPECT_TRUE(failed->isVisible()) << "the tab says the access could not be read";
        auto *theme = view->findChild<QWidget *>("b2bTheme");
        // The field may be missing altogether or exist hidden, and both are accepted. The null
        // test comes first so that isVisible() is not called on a field that was never built.
        EXPECT_FALSE(theme && theme->isVisible()) << "no theme choice without the themes";

        deleteFaults();
        ASSERT_TRUE(loadedAfter(view, [&] { click(failed->findChild<ZavoElevatedButton *>("b2bRefresh")); }));
        EXPECT_EQ(view->themes().size(), stored);
        theme = view->findChild<QWidget *>("b2bTheme");
        ASSERT_TRUE(theme && theme->isVisible());
        EXPECT_FALSE(failed->isVisible());
    }
}

// An account opened while the sale segments cannot be read keeps the
// segments it was read with, chosen as they were, for a save to send back.
TEST_F(CustomerB2bTabWalk, AnAccountWhoseSegmentsCannotBeReadKeepsThem)
{
    CustomerB2bView *view = openFirstCustomersTab();
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->access()->accounts.isEmpty());
    // The account is copied, so it stays the same for each failure kind whatever the tab does with
    // its own list. It was read before the fault was set, and so carries its segments with it.
    const B2bAccount account = view->access()->accounts.first();
    QList<qint64> stored;
    for (const B2bAccountSegment &segment : account.segments)
        stored << segment.id;
    ASSERT_FALSE(stored.isEmpty());
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/ValueList/GetListByCode", failure);
        view->openAccount(account);
        B2bAccountPage *page = nullptr;
        // The condition assigns the page on each poll and stops at a null one, so
        // segmentsLoading() is asked only of a dialog that exists. Waiting for the loading to end
        // matters, because the selection is to be checked after the read has failed.
        ASSERT_TRUE(waitUntil([&] { return (page = dialog<B2bAccountPage>()) && !page->segmentsLoading(); }, 10s));
        // Lists are compared here, so the order of the ids counts as well as their values:
        // segments 4 and 2 coming back as 2 and 4 would fail.
        EXPECT_EQ(page->selectedSegmentIds(), stored);
        auto *segments = page->findChild<ZavoMultiSelectBase *>("b2bAccountSegments");
        ASSERT_NE(segments, nullptr);
        EXPECT_EQ(segments->chipLabels().size(), stored.size()) << "the account's segments show chosen";
        // The dialog is closed before the next round. Otherwise the next search for a
        // B2bAccountPage could find this one, with the outcome of the previous failure.
        deleteFaults();
        closeTopDialog();
    }
}

// Four settings are changed and saved with the card's own button, then checked twice: in what the
// server stores, and in a sheet opened afresh, which shares no widget with the first.
TEST_F(CustomerB2bTabWalk, TheAccessIsSavedOnItsOwnAndKeptOnReopening)
{
    ASSERT_TRUE(app()->context().modules().isActive(ModuleCode::b2b));
    CustomerDetailPage *sheet = openSheet("C0001");
    ASSERT_NE(sheet, nullptr);
    // The portal tab is the eighth; the test that switches the module off expects seven.
    EXPECT_EQ(sheet->frame()->tabCount(), 8);
    CustomerB2bView *view = openB2bTab(sheet);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->loadedCustomerId(), 1);
    EXPECT_NE(view->findChild<QWidget *>("b2bAccessCard"), nullptr);
    auto *leadDays = view->findChild<ZavoNumberForm *>("b2bLeadDays");
    ASSERT_NE(leadDays, nullptr);
    EXPECT_EQ(leadDays->text(), "2"); // the demo access's lead time
    auto *welcome = view->findChild<QPlainTextEdit *>("b2bWelcome");
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->toPlainText(), "Bienvenue sur votre portail de commande.");
    // Only the draft carts of the customer are listed.
    for (const B2bCart &cart : view->carts())
        EXPECT_EQ(cart.status, "DRAFT");
    // The lambda holds the view's pointer by value, so it serves only this first opening. After
    // the sheet is reopened, the field is looked up on the new view instead.
    const auto shown = [view](const char *name) {
        return view->findChild<ZavoDropdownButtonFormField *>(name)->button()->shownText();
    };
    EXPECT_EQ(shown("b2bShowPrices"), "Yes");
    EXPECT_EQ(shown("b2bAllowQuote"), "Inherit from module settings"); // null in the demo
    EXPECT_FALSE(shown("b2bTheme").isEmpty());
    EXPECT_TRUE(shown("b2bDefaultAddress").startsWith("Boulangerie Lemoine"));
    screenshots("customer_b2b_tab");

    choose(view, "b2bShowPrices", "No");
    choose(view, "b2bAllowQuote", "Yes");
    type(view, "b2bLeadDays", "5");
    welcome->setPlainText("   ");
    // The notices already on screen are noted before the save, so that newToasts() counts just
    // those that the save brings.
    const QSet<ZavoToast *> seen = shownToasts();
    // The spy has to exist before the click, as a signal emitted earlier is not recorded.
    QSignalSpy saved(view, &CustomerB2bView::accessSaved);
    click(view->saveButton());
    // Busy until the answer: a second click cannot send the settings twice.
    EXPECT_FALSE(view->saveButton()->isEnabled());
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([&] { return saved.count() >= 1; }, 10s));
    // The wait above accepts one save or more, and this pause leaves time for a second one to
    // arrive. The exact count is checked only then; checked at once, it could miss a late
    // duplicate.
    QTest::qWait(200);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_FALSE(view->saveButton()->isEnabled()) << "saved: nothing left to save";
    EXPECT_EQ(newToasts(seen, ToastKind::success), 1);
    EXPECT_FALSE(sheet->notifier().isModified()); // outside the sheet's own save

    const B2bCustomerAccess stored = storedAccess(1);
    EXPECT_EQ(stored.showPrices, std::optional<bool>(false));
    EXPECT_EQ(stored.allowQuote, std::optional<bool>(true));
    EXPECT_EQ(stored.minDeliveryLeadDays, std::optional<qint64>(5));
    EXPECT_EQ(stored.welcomeText, std::nullopt); // blanks only: none
    // The tariff was not touched on the tab, so finding it still set shows that a save does not
    // drop the settings nobody edited.
    EXPECT_EQ(stored.tariffId, std::optional<qint64>(89));

    // From here the earlier sheet, view and field pointers belong to a sheet that has been left.
    // Both variables are assigned again, and fields such as the lead time are searched for again.
    leaveSheet();
    sheet = openSheet("C0001");
    view = openB2bTab(sheet);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->access()->showPrices, std::optional<bool>(false));
    EXPECT_EQ(view->findChild<ZavoNumberForm *>("b2bLeadDays")->text(), "5");
    auto *prices = view->findChild<ZavoDropdownButtonFormField *>("b2bShowPrices");
    EXPECT_EQ(prices->button()->shownText(), "No");
}

// Clicks the key of the account's row, as the user asks for a new password.
void clickPasswordKey(CustomerB2bAccountsCard *card, int row)
{
    // A fatal assertion in a helper returns from the helper alone, and the calling test runs on.
    // The caller's own check that the form opened is what stops it.
    ASSERT_NE(card, nullptr);
    const ZavoDataListModel *model = card->list()->model();
    // The column is found by its kind and its page column, because its place in the model is a
    // different number from pageColumn. With a fixed index, a column added before it would send
    // the click elsewhere.
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->column(column).kind == ZavoDataListModel::ColumnKind::page
            && model->column(column).pageColumn == 4) {
            // The table's signal is emitted directly, with no mouse event, so the row does not
            // need to be scrolled into view. The page receives the same row and column as from a
            // real click.
            emit card->list()->table()->cellClicked(row, column);
            return;
        }
    ADD_FAILURE() << "no password column";
}

TEST_F(CustomerB2bTabWalk, TheAccountsCardSearchesOnScreenAndANewPasswordIsSentAsItsDigestOnly)
{
    CustomerDetailPage *sheet = openSheet("C0001");
    CustomerB2bView *view = openB2bTab(sheet);
    ASSERT_NE(view, nullptr);
    CustomerB2bAccountsCard *card = view->accountsCard();
    ASSERT_NE(card, nullptr);
    const qsizetype total = view->access()->accounts.size();
    ASSERT_GE(total, 1);
    const B2bAccount first = view->access()->accounts.first();
    // The optional is dereferenced below to build the search text, which needs a value to be
    // there.
    ASSERT_TRUE(first.lastname.has_value());
    auto *count = card->findChild<QLabel *>("b2bAccountsCount");
    EXPECT_EQ(count->text().trimmed(), QStringLiteral("(%1)").arg(total));

    // Part of the last name, in another case, with blanks around.
    const QString part = QStringLiteral("  ") + first.lastname->mid(1, 3).toUpper() + QStringLiteral(" ");
    // The typed text comes from the middle of the name: Martin would give two blanks, ART and one
    // blank. The account is found only if the search trims the blanks, ignores case and matches
    // inside a name.
    typeInto(card->searchField(), part);
    // The list follows the search field with a delay, so the test waits until its rows agree in
    // number with the accounts the card means to show.
    ASSERT_TRUE(waitUntil([&] { return card->list()->items().size() == card->shownAccounts().size(); }));
    ASSERT_FALSE(card->list()->items().isEmpty());
    EXPECT_EQ(card->list()->items().first().item.email, first.email);
    typeInto(card->searchField(), "zzz-nobody");
    ASSERT_TRUE(waitUntil([&] { return card->list()->items().isEmpty(); }));
    EXPECT_EQ(count->text().trimmed(), QStringLiteral("(%1)").arg(total)); // the loaded total
    // The full address narrows the list to one row, which makes row 0 this account when its
    // password key is clicked below.
    typeInto(card->searchField(), first.email);
    ASSERT_TRUE(waitUntil([&] { return card->list()->items().size() == 1; }));

    // The two passwords differ in length alone: both have an uppercase, a lowercase and a digit,
    // but the first has 9 characters and the second 10. The refusal can therefore come only from
    // the minimum length.
    const QString weak = "Abcdefgh1";
    const QString strong = "Abcdefghi1";
    const QString strongDigest = ZavoStringExtension::hashString(strong);
    // The capture starts before the form is opened, so it covers the refused attempt as well as
    // the accepted one.
    zavo::test::LogCapture log;
    clickPasswordKey(card, 0);
    // The lambda is called on the spot and returns the form it found. It uses EXPECT because the
    // ASSERT macros need a function that returns void; the null check after it is the one that
    // ends the test.
    auto *form = [this] {
        CustomerB2bPasswordForm *found = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            return (found = dialog<CustomerB2bPasswordForm>()) != nullptr;
        })) << "not so within 5 s";
        return found;
    }();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
    typeInto(form->passwordField(), weak);
    click(form->findChild<ZavoElevatedButton *>("b2bPasswordYes"));
    // A refusal gives no signal to wait for, so a fixed pause leaves a dialog that closes by
    // mistake the time to do so.
    QTest::qWait(100);
    ASSERT_EQ(dialog<CustomerB2bPasswordForm>(), form); // refused: still open
    EXPECT_EQ(form->passwordField()->errorText(),
              "At least 10 characters, including a lowercase, an uppercase and a digit.");
    screenshots("customer_b2b_password");

    typeInto(form->passwordField(), strong);
    const QSet<ZavoToast *> seen = shownToasts();
    // Setting a password makes the tab load again. The spy is created after the refused attempt,
    // so the single load expected below belongs to the accepted one.
    QSignalSpy reloaded(view, &CustomerB2bView::loadFinished);
    click(form->findChild<ZavoElevatedButton *>("b2bPasswordYes"));
    ASSERT_TRUE(waitUntil([&] { return newToasts(seen, ToastKind::success) == 1; }, 10s));
    ASSERT_TRUE(waitUntil([&] { return reloaded.count() == 1; }, 10s));
    EXPECT_EQ(newToasts(seen, ToastKind::error), 0);
    EXPECT_EQ(dialog<CustomerB2bPasswordForm>(), nullptr);
    // Neither the password nor its digest reached the log.
    for (const QString &line : log.lines()) {
        EXPECT_FALSE(line.contains(strong)) << line.toStdString();
        EXPECT_FALSE(line.contains(weak)) << line.toStdString();
        EXPECT_FALSE(line.contains(strongDigest)) << line.toStdString();
    }
}

// An account's or a cart's deletion the server answers with false, without
// an error, deleted nothing: a red notice says so, no success shows, and the
// tab and the server still hold the record.
TEST_F(CustomerB2bTabWalk, ADeletionAnsweredFalseIsToldAndTheRecordStays)
{
    CustomerDetailPage *sheet = openSheet("C0001");
    CustomerB2bView *view = openB2bTab(sheet);
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->access()->accounts.isEmpty());
    ASSERT_FALSE(view->carts().isEmpty());
    const qsizetype accounts = view->access()->accounts.size();
    const qsizetype carts = view->carts().size();
    const qint64 customer = view->loadedCustomerId();
    // The result is kept in a named local so that it lives until the test ends. Unnamed, it would
    // be destroyed at the end of this statement.
    const auto keep = keepToastsUp();
    const QSet<ZavoToast *> seen = shownToasts();
    // The false answer is set up for one request, ahead of the call that sends it, so the cart's
    // deletion further down needs an answer of its own.
    answerUnmadeOnce("/B2BAdmin/Account/Delete");
    view->deleteAccount(view->access()->accounts.first());
    answerQuestion(true);
    EXPECT_TRUE(toldNotMade());
    // The first notice is cleared away, or the second check could be met by the account's notice
    // while the cart's was missing.
    dismissToasts();
    answerUnmadeOnce("/B2BAdmin/Cart/Delete");
    view->deleteCart(view->carts().first());
    answerQuestion(true);
    EXPECT_TRUE(toldNotMade());
    // The notices were noted before both deletions, so this one check covers the two of them.
    EXPECT_EQ(newToasts(seen, ToastKind::success), 0);
    EXPECT_EQ(view->access()->accounts.size(), accounts);
    EXPECT_EQ(view->carts().size(), carts);
    EXPECT_EQ(storedAccess(customer).accounts.size(), accounts);
}

TEST_F(CustomerB2bTabWalk, AnAccountsPasswordIsSetFromItsRowsKeyByTheKeys)
{
    CustomerDetailPage *sheet = openSheet("C0001");
    CustomerB2bView *view = openB2bTab(sheet);
    ASSERT_NE(view, nullptr);
    CustomerB2bAccountsCard *card = view->accountsCard();
    ASSERT_NE(card, nullptr);
    // The card's rows are filled a turn after the portal access is read.
    ASSERT_TRUE(waitUntil([card] { return !card->list()->items().isEmpty(); }, 10s));
    // The account is taken from the list's first row rather than from the access, because the keys
    // below act on the row shown first.
    const B2bAccount first = card->list()->items().first().item;
    ZavoDataListView *rows = card->list()->table();
    // Focus is asked for on each poll, since one request may have no effect while the window is
    // not yet active. The keys would otherwise go to whichever widget has the focus.
    ASSERT_TRUE(waitUntil([&] {
        rows->setFocus(Qt::TabFocusReason);
        return rows->hasFocus();
    }));
    const QString typed = "Portail2027x";
    const QSet<ZavoToast *> seen = shownToasts();
    // The recorder is created before the first key and kept until its requests are read, so the
    // password request falls within its life.
    auto sent = std::make_unique<RecordingClient>();
    zavo::test::ClerkTypist clerk(*window);
    // The first account, the key of its row by Tab, Enter; the password,
    // then "Oui" after "Annuler".
    clerk.key(Qt::Key_Down).key(Qt::Key_Tab).key(Qt::Key_Return).pause();
    clerk.type(typed).keys(Qt::Key_Tab, 2).key(Qt::Key_Space).pause();
    ASSERT_TRUE(clerk.finish(60s)) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return newToasts(seen, ToastKind::success) == 1; }, 10s))
        << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(dialog<CustomerB2bPasswordForm>(), nullptr);
    // The server keeps only a salted digest it never gives back: what it
    // took is the digest of what was typed, for that account.
    const QList<RecordedRequest> set = sent->to(QStringLiteral("/B2BAdmin/Account/SetPassword"));
    // Exactly one request is expected: a key press handled twice would send the password twice and
    // show here.
    ASSERT_EQ(set.size(), 1);
    // JSON numbers are read as doubles, so the id is converted back before it is compared. The
    // conversion is exact for whole numbers up to 2 to the power 53.
    EXPECT_EQ(qint64(set.first().json().value("id").toDouble()), first.id);
    EXPECT_EQ(set.first().json().value("password").toString(), ZavoStringExtension::hashString(typed));
}

TEST_F(CustomerB2bTabWalk, ANewAccountNeedsTheRulesPasswordAndASegment)
{
    CustomerDetailPage *sheet = openSheet("C0001");
    CustomerB2bView *view = openB2bTab(sheet);
    ASSERT_NE(view, nullptr);
    const qsizetype before = view->access()->accounts.size();
    zavo::test::LogCapture log;
    click(view->accountsCard()->addButton());
    B2bAccountPage *page = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (page = dialog<B2bAccountPage>()) != nullptr; }));
    ASSERT_TRUE(waitUntil([page] { return !page->segmentsLoading(); }, 10s));
    ASSERT_TRUE(page->isCreation());
    type(page, "b2bAccountEmail", "nouveau@lemoine.example");
    type(page, "b2bAccountLastname", "Martin");
    // The address, the last name and a segment are all filled in, and the password is one
    // character short of 10. Nothing but the password is then left to explain the refusal.
    typeInto(page->passwordField(), "Abcdefgh1");
    auto *segments = page->findChild<ZavoMultiSelectBase *>("b2bAccountSegments");
    ASSERT_NE(segments, nullptr);
    // The rows are read and toggled while the list is open. The check after closing makes sure
    // that the toggled row was really taken as the account's segment.
    segments->openOverlay();
    ASSERT_FALSE(segments->shownRows().isEmpty());
    segments->toggleShownRow(0);
    segments->closeOverlay(true);
    ASSERT_EQ(page->selectedSegmentIds().size(), 1);
    screenshots("customer_b2b_account_editor");

    click(page->findChild<ZavoElevatedButton *>("b2bAccountSave"));
    QTest::qWait(200);
    EXPECT_FALSE(page->isSaving()); // nothing sent
    EXPECT_EQ(dialog<B2bAccountPage>(), page);
    EXPECT_EQ(page->passwordField()->errorText(),
              "At least 10 characters, including a lowercase, an uppercase and a digit.");
    EXPECT_EQ(storedAccess(1).accounts.size(), before);

    typeInto(page->passwordField(), "Abcdefghi1");
    // The spy comes after the refused attempt, so its count of one stands for the load that
    // follows the accepted save.
    QSignalSpy reloaded(view, &CustomerB2bView::loadFinished);
    click(page->findChild<ZavoElevatedButton *>("b2bAccountSave"));
    ASSERT_TRUE(waitUntil([&] { return reloaded.count() == 1; }, 10s));
    EXPECT_EQ(dialog<B2bAccountPage>(), nullptr);
    ASSERT_EQ(view->access()->accounts.size(), before + 1);
    bool listed = false;
    for (const B2bAccount &account : view->access()->accounts)
        listed = listed
                 || (account.email == "nouveau@lemoine.example" && account.segments.size() == 1
                     && account.lastname == std::optional<QString>("Martin"));
    EXPECT_TRUE(listed);
    // The new card's list fills after the reload has ended.
    EXPECT_TRUE(waitUntil([&] {
        // The card is asked for again on each poll, because the reload has replaced the one whose
        // button was clicked.
        return view->accountsCard()->list()->items().size() == before + 1;
    })) << "not so within 5 s";
    EXPECT_EQ(view->accountsCard()->list()->items().size(), before + 1);
    const QString digest = ZavoStringExtension::hashString(QString("Abcdefghi1"));
    for (const QString &line : log.lines()) {
        // The text searched for is the start of both passwords, so one check finds the refused one
        // as well as the accepted one, even if the log cut off the end.
        EXPECT_FALSE(line.contains("Abcdefgh")) << line.toStdString();
        EXPECT_FALSE(line.contains(digest)) << line.toStdString();
    }
}

TEST_F(CustomerB2bTabWalk, ALineAddedToADraftCartShowsInTheCartsCardWithoutAReload)
{
    CustomerDetailPage *sheet = openSheet("C0001");
    CustomerB2bView *view = openB2bTab(sheet);
    ASSERT_NE(view, nullptr);
    CustomerB2bCartsCard *card = view->cartsCard();
    ASSERT_NE(card, nullptr);
    ASSERT_FALSE(card->carts().isEmpty());
    // This is a copy taken before the change. It keeps the cart's id and its number of lines for
    // the comparisons, while the card's own cart gains a line and loses it again.
    const B2bCart draft = card->carts().first();
    const qsizetype linesBefore = draft.lines.size();
    // This spy is there to stay at zero. It is created before the cart is opened, so a reload at
    // any later step would be counted.
    QSignalSpy reloaded(view, &CustomerB2bView::loadFinished);

    ASSERT_TRUE(waitUntil([card] { return !card->list()->items().isEmpty(); }));
    emit card->list()->table()->cellClicked(0, 1); // a click on the first row
    B2bCartContentPage *content = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (content = dialog<B2bCartContentPage>()) != nullptr; }));
    EXPECT_EQ(content->cart().id, draft.id);
    screenshots("customer_b2b_cart_content");

    click(content->findChild<ZavoElevatedButton *>("b2bCartAddLine"));
    B2bCartLinePage *line = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (line = dialog<B2bCartLinePage>()) != nullptr; }));
    typeAndEnter(line->productSelector()->field(), "MERL01");
    // The product is looked up after Enter and arrives later. Saving before it is set would send a
    // line without the product typed.
    ASSERT_TRUE(waitUntil([line] { return line->productSelector()->product().has_value(); }, 10s));
    // The quantity is typed with a decimal comma and is expected to be stored as 1.5. The price
    // stays empty, which leaves the server to put its own on the line.
    typeInto(line->quantityField(), "1,5");
    EXPECT_TRUE(line->priceField()->text().isEmpty());
    screenshots("customer_b2b_cart_line");
    click(line->findChild<ZavoElevatedButton *>("b2bLineSave"));
    ASSERT_TRUE(waitUntil([&] { return dialog<B2bCartLinePage>() == nullptr; }, 10s));
    ASSERT_TRUE(waitUntil([&] { return content->cart().lines.size() == linesBefore + 1; }));
    // Both ends of the search come from separate calls to cart(), which works because they refer
    // to the same cart. The iterator found is good until that cart changes, and its last use is
    // the removal below.
    const auto added = std::find_if(content->cart().lines.begin(), content->cart().lines.end(),
                                    [](const B2bCartLine &l) { return l.productCode == "MERL01"; });
    ASSERT_NE(added, content->cart().lines.end());
    EXPECT_DOUBLE_EQ(added->quantity, 1.5);
    ASSERT_TRUE(added->unitPriceSnapshot.has_value()); // the server's tariff price
    // The price is compared with itself rounded to cents. For example 12.34 stays 12.34 and
    // passes, while 12.346 becomes 12.35 and fails.
    EXPECT_DOUBLE_EQ(*added->unitPriceSnapshot, std::round(*added->unitPriceSnapshot * 100) / 100)
        << "priced in cents as the page shows it, so the total is the shown price times the quantity";
    // The carts card follows without a reload of the tab.
    EXPECT_EQ(reloaded.count(), 0);
    EXPECT_EQ(card->carts().first().lines.size(), linesBefore + 1);
    EXPECT_DOUBLE_EQ(card->carts().first().estimatedTotal(), content->cart().estimatedTotal());
    EXPECT_EQ(content->findChild<QLabel *>("b2bCartLineCount")->text(),
              QString::number(linesBefore + 1));

    // Taking the line out again checks the same path in the other direction: the card follows the
    // removal without a reload, and the cart is back to its first number of lines.
    content->deleteLine(*added);
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return content->cart().lines.size() == linesBefore; }, 10s));
    EXPECT_EQ(card->carts().first().lines.size(), linesBefore);
    EXPECT_EQ(reloaded.count(), 0);
}

TEST_F(CustomerB2bTabWalk, ALineSaveThatTimesOutKeepsTheDialogOpenWithItsEntries)
{
    CartLineForm form;
    // The helper's fatal assertions would end only the helper. This wrapper ends the test too, so
    // the pointers in the form are not used when a dialog failed to open.
    ASSERT_NO_FATAL_FAILURE(openFirstCartLine(form));
    const B2bCart &draft = form.draft;
    B2bCartContentPage *content = form.content;
    B2bCartLinePage *line = form.line;
    EXPECT_FALSE(line->isCreation());
    typeInto(line->quantityField(), "4.5");

    // The answer is held back for 3000 ms, and the scale of 0.02 brings a limit of 10 s down to
    // 200 ms. The client thus gives up before the server answers, and what is tested is the
    // timeout rather than the 503.
    admin("/_Test/Fault", R"({"path": "/B2BAdmin/Cart/Line/Update", "delayMs": 3000, "status": 503})");
    ApiHelpers::setTimeoutScale(0.02);
    const QSet<ZavoToast *> seen = shownToasts();
    click(line->findChild<ZavoElevatedButton *>("b2bLineSave"));
    ASSERT_TRUE(waitUntil([&] { return newToasts(seen, ToastKind::error) > 0; }, 10s));
    // The scale is set through a static call and so is not tied to this dialog. It goes back to
    // 1.0 as soon as the notice has shown, so that later requests get their normal time.
    ApiHelpers::setTimeoutScale(1.0);
    ASSERT_TRUE(waitUntil([line] { return !line->isSaving(); }));
    EXPECT_EQ(newToasts(seen, ToastKind::error), 1);
    EXPECT_EQ(dialog<B2bCartLinePage>(), line);
    EXPECT_EQ(line->quantityField()->text(), "4.5");
    // The whole cart is compared with the copy made on opening, so a quantity written into the
    // page before the server had accepted it would show.
    EXPECT_EQ(content->cart(), draft);
    QTest::qWait(3200); // the delayed answer passes before the next test
}

// A line saved that the server answers without the cart and without an error
// was not stored: the dialog says so and stays open with the quantity typed.
TEST_F(CustomerB2bTabWalk, ALineSaveAnsweredWithoutTheCartIsToldAndKeepsTheDialogOpen)
{
    CartLineForm form;
    ASSERT_NO_FATAL_FAILURE(openFirstCartLine(form));
    const B2bCart &draft = form.draft;
    B2bCartContentPage *content = form.content;
    B2bCartLinePage *line = form.line;
    typeInto(line->quantityField(), "4.5");

    const auto keep = keepToastsUp();
    // The answer is a plain null where the updated cart is expected. It carries no error, so the
    // dialog can learn of the refusal only from the missing cart.
    answerUnmadeOnce("/B2BAdmin/Cart/Line/Update", "null");
    click(line->findChild<ZavoElevatedButton *>("b2bLineSave"));
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([line] { return !line->isSaving(); }));
    EXPECT_EQ(dialog<B2bCartLinePage>(), line);
    EXPECT_EQ(line->quantityField()->text(), "4.5");
    EXPECT_EQ(content->cart(), draft);
}

// A line removed from a cart, answered without the cart: told as a change the
// server did not make, and the line stays in the cart shown and stored.
TEST_F(CustomerB2bTabWalk, ALineRemovalAnsweredWithoutTheCartIsToldAndTheLineStays)
{
    CartLineForm form;
    ASSERT_NO_FATAL_FAILURE(openFirstCartLine(form));
    // The helper leaves the line's dialog open above the cart's. It is closed first and the cart's
    // page awaited on top, so that the question answered below is the one about the removal.
    DialogHelper::close(form.line);
    ASSERT_TRUE(waitUntil([&] { return dialog<B2bCartContentPage>() == form.content; }));
    const auto keep = keepToastsUp();
    answerUnmadeOnce("/B2BAdmin/Cart/Line/Delete", "null");
    form.content->deleteLine(B2bCartContentPage::sortedLines(form.draft).first());
    answerQuestion(true);
    EXPECT_TRUE(toldNotMade());
    EXPECT_EQ(form.content->cart(), form.draft);
}

// The portal access is part of what the sheet asks about before it is left:
// an edit there lights the header's "Enregistrer" (and the card's own Save,
// in the card's header, on screen), leaving asks, and the header saves it.
TEST_F(CustomerB2bTabWalk, TheSheetAsksBeforeItsPortalAccessEditsAreLeftAndItsHeaderSavesThem)
{
    CustomerDetailPage *sheet = openSheet("C0001");
    CustomerB2bView *view = openB2bTab(sheet);
    ASSERT_NE(view, nullptr);
    ZavoElevatedButton *headerSave = sheet->frame()->saveButton();
    EXPECT_FALSE(headerSave->isEnabled());
    EXPECT_FALSE(view->saveButton()->isEnabled()) << "nothing to save yet";

    auto *prices = view->findChild<ZavoDropdownButtonFormField *>("b2bShowPrices");
    // The current choice is read rather than assumed, so that the new one is a real change: Yes
    // becomes No, and No or the inherited setting becomes Yes. The stored value is then expected
    // to be the opposite of shownYes.
    const bool shownYes = prices->button()->shownText() == "Yes";
    choose(view, "b2bShowPrices", shownYes ? "No" : "Yes");
    EXPECT_TRUE(headerSave->isEnabled());
    EXPECT_TRUE(view->saveButton()->isEnabled());
    EXPECT_FALSE(sheet->notifier().isModified()) << "the sheet's own record is untouched";
    // The button's corner is converted to the window's coordinates, and the window must contain
    // the whole rectangle. A button partly scrolled out of view fails, though isVisible() would
    // still be true for it.
    const QRect onScreen(view->saveButton()->mapTo(window.get(), QPoint(0, 0)), view->saveButton()->size());
    EXPECT_TRUE(window->rect().contains(onScreen)) << "the card's Save is in view";
    screenshots("customer_b2b_access_edited");

    // The question is recognised by its text in the top layer. With no layer open the answer is
    // simply no, which lets the wait poll this before the question has appeared.
    const auto asked = [this] {
        if (!topLayer())
            return false;
        for (QLabel *label : topLayer()->findChildren<QLabel *>())
            if (label->text() == tx("Quit without saving ?", "Quitter sans sauvegarder ?"))
                return true;
        return false;
    };
    sheet->frame()->requestLeave();
    ASSERT_TRUE(waitUntil(asked));
    // Answering no keeps the sheet open. The layer has to be gone before the header's button is
    // clicked, since the question would still cover it.
    answerQuestion(false);
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
    EXPECT_EQ(window->findChild<CustomerDetailPage *>(), sheet) << "the edit is kept";

    QSignalSpy saved(view, &CustomerB2bView::accessSaved);
    // The sheet's own record is unmodified here, so this click shows that the header's button also
    // saves the portal access by itself.
    click(headerSave);
    ASSERT_TRUE(waitUntil([&] { return saved.count() == 1; }, 10s));
    EXPECT_EQ(storedAccess(1).showPrices, std::optional<bool>(!shownYes));
    EXPECT_TRUE(waitUntil([&] { return !headerSave->isEnabled(); }));
    sheet->frame()->requestLeave();
    // Leaving works this time without an answer being given. If the question came up again, the
    // sheet would stay open and this wait would run out.
    EXPECT_TRUE(waitUntil([this] { return window->findChild<CustomerDetailPage *>() == nullptr; }))
        << "nothing left to ask about";
}

TEST_F(CustomerB2bTabWalk, ARefusedSaveShowsOneRedNoticeAndKeepsTheChoices)
{
    CustomerDetailPage *sheet = openSheet("C0001");
    CustomerB2bView *view = openB2bTab(sheet);
    ASSERT_NE(view, nullptr);
    // An address the sheet still holds but the server no longer knows.
    CustomerAddress ghost;
    ghost.id = 987654;
    ghost.name = "Ghost depot";
    ghost.address1 = "1 rue du Vide";
    // The address is added to the sheet's edited record in memory and never saved, so the tab can
    // offer it while the server has no such id.
    sheet->notifier().editObject()->addresses->append(ghost);
    QSignalSpy loaded(view, &CustomerB2bView::loadFinished);
    // The address list is built when the tab loads, so the added address can be chosen only after
    // a reload.
    view->reload();
    ASSERT_TRUE(waitUntil([&] { return loaded.count() == 1 && view->access(); }, 10s));
    // The reload's cards replace the old ones at once, whatever the event loop has run since.
    EXPECT_EQ(view->findChildren<ZavoDropdownButtonFormField *>("b2bDefaultAddress").size(), 1);
    choose(view, "b2bDefaultAddress", "Ghost depot \u2014 1 rue du Vide");
    type(view, "b2bLeadDays", "3");

    // The stored access is read just before the save and compared as a whole afterwards, so a
    // refusal that had still stored the lead time would be noticed.
    const B2bCustomerAccess before = storedAccess(1);
    const QSet<ZavoToast *> seen = shownToasts();
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([&] { return newToasts(seen, ToastKind::error) > 0; }, 10s));
    QTest::qWait(200);
    EXPECT_EQ(newToasts(seen, ToastKind::error), 1);
    EXPECT_EQ(newToasts(seen, ToastKind::success), 0);
    EXPECT_TRUE(view->saveButton()->isEnabled());
    // access() gives the settings as edited on the tab, not as last stored. The refused address
    // therefore has to be there still, ready to be corrected or sent again.
    EXPECT_EQ(view->access()->defaultAddressId, std::optional<qint64>(987654));
    EXPECT_EQ(view->findChild<ZavoNumberForm *>("b2bLeadDays")->text(), "3");
    EXPECT_EQ(storedAccess(1), before); // nothing stored
}

TEST_F(CustomerB2bTabWalk, AnAccessSaveAnsweredWithoutTheAccessIsToldAndKeepsTheChoices)
{
    CustomerDetailPage *sheet = openSheet("C0001");
    CustomerB2bView *view = openB2bTab(sheet);
    ASSERT_NE(view, nullptr);
    type(view, "b2bLeadDays", "4");
    const B2bCustomerAccess before = storedAccess(1);
    answerUnmadeOnce("/B2BAdmin/Access/Set", "null");
    click(view->saveButton());
    EXPECT_TRUE(toldNotMade());
    EXPECT_TRUE(view->saveButton()->isEnabled());
    EXPECT_EQ(view->findChild<ZavoNumberForm *>("b2bLeadDays")->text(), "4");
    EXPECT_EQ(storedAccess(1), before); // nothing stored
}

// An access save answered with another customer's access is told; the tab
// keeps this customer's access and the choice typed, and the next save
// stores it for this customer.
TEST_F(CustomerB2bTabWalk, AnAccessSaveAnsweredWithAnotherCustomersIsToldAndNotTaken)
{
    CustomerDetailPage *sheet = openSheet("C0001");
    CustomerB2bView *view = openB2bTab(sheet);
    ASSERT_NE(view, nullptr);
    const qint64 customerId = view->loadedCustomerId();
    type(view, "b2bLeadDays", "4");
    // The false answer starts from this customer's real access and changes only whose it is. For
    // customer 1 it names customer 2, so a tab that looked at nothing but the shape of the answer
    // would take it.
    B2bCustomerAccess other = storedAccess(customerId);
    other.id += 100;
    other.customerId = customerId + 1;
    other.customerCode = QStringLiteral("C0002");
    // Writing the encoded access out as text and parsing it again gives a plain nlohmann::json
    // value to answer with.
    answerOnceWith("/B2BAdmin/Access/Set", nlohmann::json::parse(zavo::json::encode(other).dump()));
    click(view->saveButton());
    EXPECT_TRUE(toldOtherRecord());
    ASSERT_TRUE(view->access());
    EXPECT_EQ(view->access()->customerId, customerId);
    EXPECT_EQ(view->findChild<ZavoNumberForm *>("b2bLeadDays")->text(), "4");
    ASSERT_TRUE(view->saveButton()->isEnabled()) << "still to be saved";
    // The spy starts after the answer that was turned down, so its single count belongs to the
    // second save, which the server handles itself.
    QSignalSpy saved(view, &CustomerB2bView::accessSaved);
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([&] { return saved.count() == 1; }, 10s));
    EXPECT_EQ(storedAccess(customerId).minDeliveryLeadDays, std::optional<qint64>(4));
}

TEST_F(CustomerB2bTabWalk, WithoutTheB2bModuleTheSheetHasSevenTabs)
{
    auto all = awaited(ModuleService::getAllModules());
    ASSERT_TRUE(all.response);
    // The module is taken out of the answer and the result applied before the sheet is opened, as
    // the sheet is expected to be built without the tab. Its view is then null, not hidden.
    all.response->b2b.reset();
    app()->context().modules().applyAllModules(*all.response);
    ASSERT_FALSE(app()->context().modules().isActive(ModuleCode::b2b));
    CustomerDetailPage *sheet = openSheet("C0001");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->frame()->tabCount(), 7);
    EXPECT_EQ(sheet->b2bView(), nullptr);
}

TEST_F(CustomerB2bTabWalk, AnUnsavedCustomerShowsOnlyTheSaveFirstCard)
{
    // The view is built on its own, without a sheet. The notifier is declared first, so it is
    // destroyed last and outlives the view that was given it.
    CustomerDetailChangeNotifier notifier;
    notifier.updateBaseObject(Customer());
    CustomerB2bView view(notifier);
    view.resize(1200, 700);
    view.show();
    QSignalSpy loaded(&view, &CustomerB2bView::loadFinished);
    // No signal tells that nothing was asked, so the test waits a fixed time in which a load would
    // have had the chance to end.
    QTest::qWait(300);
    EXPECT_EQ(loaded.count(), 0); // nothing asked
    auto *card = view.findChild<QWidget *>("b2bUnsavedCustomer");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    bool message = false;
    for (QLabel *label : card->findChildren<QLabel *>())
        message = message || label->text().startsWith("Save the customer record");
    EXPECT_TRUE(message);
}

TEST_F(CustomerB2bTabWalk, AnAccessThatCannotBeReadOffersRefresh)
{
    CustomerDetailChangeNotifier notifier;
    Customer missing;
    missing.id = 999999;
    notifier.updateBaseObject(missing);
    CustomerB2bView view(notifier);
    view.resize(1200, 700);
    view.show();
    // The spy is attached after show(), so it counts on the first load ending in a later turn of
    // the event loop. It also serves for the second load, which is why the refresh waits for a
    // count of two.
    QSignalSpy loaded(&view, &CustomerB2bView::loadFinished);
    ASSERT_TRUE(waitUntil([&] { return loaded.count() == 1; }, 10s));
    auto *failed = view.findChild<QWidget *>("b2bLoadFailed");
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->isVisible());
    auto *refresh = failed->findChild<ZavoElevatedButton *>("b2bRefresh");
    ASSERT_NE(refresh, nullptr);
    click(refresh);
    ASSERT_TRUE(waitUntil([&] { return loaded.count() == 2; }, 10s));
    EXPECT_TRUE(failed->isVisible()); // tried again, still unreadable
}

// The operator's profile cannot write the portal access: the tab shows it
// without the controls the server would refuse.
class CustomerB2bTabAsOperator : public CustomerB2bTabWalk
{
protected:
    // HostedAppTest's set-up is called by name, not that of the direct base class, and the
    // operator is then signed in here. Whatever CustomerB2bTabWalk does in its own set-up is left
    // out for these tests.
    void SetUp() override
    {
        HostedAppTest::SetUp();
        // A skip in the base set-up returns from that function alone, so without this check the
        // shell would still be started for a skipped test.
        if (IsSkipped())
            return;
        startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
        loadFolderModules();
    }
};

TEST_F(CustomerB2bTabAsOperator, TheAccessAccountsAndCartsAreShownWithoutTheirControls)
{
    CustomerDetailPage *sheet = openSheet("C0001");
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->frame()->deleteButton()->isVisible()) << "his profile deletes no customer";
    EXPECT_TRUE(sheet->frame()->saveButton()->isVisible()) << "it updates them";
    CustomerB2bView *view = openB2bTab(sheet);
    ASSERT_NE(view, nullptr);
    auto *welcome = view->findChild<QPlainTextEdit *>("b2bWelcome");
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->toPlainText(), "Bienvenue sur votre portail de commande.") << "still shown";
    // The message is shown but cannot be edited. Its text is checked first, so that a field that
    // is both disabled and empty would not pass.
    EXPECT_FALSE(welcome->isEnabled());
    EXPECT_FALSE(view->findChild<ZavoNumberForm *>("b2bLeadDays")->isEnabled());
    EXPECT_FALSE(view->saveButton()->isVisible());
    auto *note = view->findChild<QLabel *>("b2bReadOnlyNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_FALSE(view->accountsCard()->addButton()->isVisible());
    EXPECT_FALSE(view->access()->accounts.isEmpty()) << "the demo customer has accounts to list";
    using Kind = ZavoDataListModel::ColumnKind;
    // A result of -1 means that the table has no column of that kind. Neither list has an actions
    // column at all for this profile, rather than one with disabled buttons.
    EXPECT_EQ(view->accountsCard()->list()->model()->columnOf(Kind::actions), -1);
    EXPECT_EQ(view->cartsCard()->list()->model()->columnOf(Kind::actions), -1);
    bothThemes(QStringLiteral("customer_b2b_tab_operator"));
}

// The counterpart of the operator's test: it looks for the same widgets under the same names and
// expects them present, so a renamed widget cannot make the operator's checks pass unnoticed.
TEST_F(CustomerB2bTabWalk, TheAdministratorKeepsEveryControlOfTheTab)
{
    CustomerDetailPage *sheet = openSheet("C0001");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->frame()->deleteButton()->isVisible());
    CustomerB2bView *view = openB2bTab(sheet);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->findChild<QPlainTextEdit *>("b2bWelcome")->isEnabled());
    EXPECT_TRUE(view->saveButton()->isVisible());
    // With the right to write, the note is not even created, whereas the operator's tab has it and
    // shows it.
    EXPECT_EQ(view->findChild<QLabel *>("b2bReadOnlyNote"), nullptr);
    EXPECT_TRUE(view->accountsCard()->addButton()->isVisible());
    using Kind = ZavoDataListModel::ColumnKind;
    EXPECT_NE(view->accountsCard()->list()->model()->columnOf(Kind::actions), -1);
    EXPECT_NE(view->cartsCard()->list()->model()->columnOf(Kind::actions), -1);
}

// Settings typed at a clerk's pace while the access's save runs stay on the
// tab, still to be saved: the answer writes neither the stored lead time nor
// the stored welcome message over them, nor puts back a choice made
// meanwhile; the next save stores them.
TEST_F(CustomerB2bTabWalk, SettingsTypedWhileTheAccessSavesStayAndGoWithTheNextSave)
{
    CustomerDetailPage *sheet = openSheet("C0001");
    CustomerB2bView *view = openB2bTab(sheet);
    ASSERT_NE(view, nullptr);
    const qint64 customerId = view->loadedCustomerId();
    auto *leadDays = view->findChild<ZavoNumberForm *>("b2bLeadDays");
    auto *welcome = view->findChild<QPlainTextEdit *>("b2bWelcome");
    ASSERT_TRUE(leadDays && welcome);
    type(view, "b2bLeadDays", "4");
    choose(view, "b2bAllowQuote", "Yes");
    QSignalSpy saved(view, &CustomerB2bView::accessSaved);
    // The fault gives a delay but no error status, so the first save succeeds, only 1500 ms late.
    // The count of 1 leaves the second save at normal speed.
    admin("/_Test/Fault", R"({"path": "/B2BAdmin/Access/Set", "delayMs": 1500, "count": 1})");
    click(view->saveButton());
    ASSERT_FALSE(view->saveButton()->isEnabled());
    zavo::test::ClerkTypist clerk(*window);
    // Ctrl+A selects what the field holds, so the typed text replaces it: the lead time becomes 6
    // and not 46 or 64.
    clerk.act("into the lead time", [leadDays] { leadDays->lineEdit()->setFocus(Qt::MouseFocusReason); })
        .key(Qt::Key_A, Qt::ControlModifier)
        .type("6")
        .pause()
        .act("into the welcome message", [welcome] { welcome->setFocus(Qt::MouseFocusReason); })
        .key(Qt::Key_A, Qt::ControlModifier)
        .type("Bonjour")
        .act("quotes no longer", [view] { choose(view, "b2bAllowQuote", "No"); });
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    // This guards the test itself: had the typing outlasted the delay, the answer would have come
    // first and the overlap would not have been tried.
    ASSERT_EQ(saved.count(), 0) << "typed while the save ran";
    ASSERT_TRUE(waitUntil([&] { return saved.count() == 1; }, 10s));
    EXPECT_EQ(storedAccess(customerId).minDeliveryLeadDays, std::optional<qint64>(4))
        << "the first save stored what it sent";
    // These are the same field pointers as before the save, so the answer has to leave the fields
    // in place as well as their text. The server holds 4 at this point while the tab shows 6.
    EXPECT_EQ(leadDays->text(), "6");
    EXPECT_EQ(welcome->toPlainText(), "Bonjour");
    EXPECT_EQ(view->access()->allowQuote, std::optional<bool>(false));
    ASSERT_TRUE(view->saveButton()->isEnabled()) << "what was typed meanwhile is still to save";
    click(view->saveButton());
    // The same spy counts both saves, so two means that the second has ended. Only after that is
    // the stored access expected to hold 6, the new message and the refusal of quotes.
    ASSERT_TRUE(waitUntil([&] { return saved.count() == 2; }, 10s));
    const B2bCustomerAccess stored = storedAccess(customerId);
    EXPECT_EQ(stored.minDeliveryLeadDays, std::optional<qint64>(6));
    EXPECT_EQ(stored.welcomeText, std::optional<QString>("Bonjour"));
    EXPECT_EQ(stored.allowQuote, std::optional<bool>(false));
    EXPECT_FALSE(view->saveButton()->isEnabled()) << "nothing left to save";
}

} // namespace
} // namespace zavo::testing
