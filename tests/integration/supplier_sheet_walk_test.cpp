// The supplier sheet and the new-supplier wizard as a user meets them against
// the local server's demo folder: a sheet opened and left untouched asks
// nothing; a blanked city stops the save and gets the focus; a new main
// contact replaces the old one in one save and is found again on reopening;
// a supplier created from the registry carries its address and legal form, and
// a SIREN offers each establishment of the company;
// a code no supplier has says so before the sheet closes.
//
// With ZAVO_SCREENSHOT_DIR set, each tab and wizard step is saved in both
// themes.
#include "components/cards/searchable_card_list.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/attribute_inputs.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/supplier_function_helper.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "models/app_config_file.h"
#include "notifier/supplier/supplier_new_change_notifier.h"
#include "pages/common/select_company_page.h"
#include "pages/supplier/supplier_attribute_view/supplier_attribute_detail_page.h"
#include "pages/supplier/supplier_attribute_view/supplier_attribute_list_modal.h"
#include "pages/supplier/supplier_detail_page.h"
#include "pages/supplier/supplier_detail_view/sub_page/supplier_contact_page.h"
#include "pages/supplier/supplier_detail_view/supplier_accounting_view.h"
#include "pages/supplier/supplier_detail_view/supplier_attribute_views.h"
#include "pages/supplier/supplier_detail_view/supplier_contact_view.h"
#include "pages/supplier/supplier_detail_view/supplier_general_view.h"
#include "pages/supplier/supplier_new_page.h"
#include "pages/supplier/supplier_new_view/supplier_new_administrative_view.h"
#include "pages/supplier/supplier_new_view/supplier_new_commercial_view.h"
#include "pages/supplier/supplier_new_view/supplier_new_general_view.h"
#include "services/settings_service.h"
#include "services/supplier/supplier_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "widgets/theme_toggler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

// Walks the supplier sheet, the new-supplier wizard and the attribute model pages through real
// clicks and keys, then reads the server to see what was stored. The helpers work on the fixture's
// window: dialogs are found through its top modal layer, pages through findChild, and waits poll
// until a condition holds. Some tests save changes to demo suppliers or models, so expected counts
// are taken from the list before a change where other walks may have added to it.
class SupplierSheetWalk : public SignedInShellTest
{
protected:
    // The attribute models' list, read: the demo's two models and any a walk
    // of the suite added before.
    SupplierAttributeListModal *openAttributeModels()
    {
        router()->push("/supplier/attribute/list");
        SupplierAttributeListModal *list = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                list = window->findChild<SupplierAttributeListModal *>();
                // Two items are required besides the end of loading, because the walks count the
                // list or take its last model right after this returns.
                return list && !list->list()->isLoading() && list->list()->getPageItems().size() >= 2;
            },
            10s));
        return list;
    }
    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }
    // This succeeds at once when a dialog is already open, so an earlier dialog must be gone
    // before waiting for the next one.
    bool waitDialog() { return waitUntil([this] { return topDialog() != nullptr; }); }
    // The sheet is looked for among the window's children, so a sheet that is merely hidden still
    // counts as present.
    bool sheetGone() const { return window->findChild<SupplierDetailPage *>() == nullptr; }

    // The code travels with the navigation and the sheet loads its supplier after it appears,
    // hence the wait on the frame. On a timeout the page may be null or still loading, with the
    // failure already recorded.
    SupplierDetailPage *openSheet(const QString &code)
    {
        router()->push("/supplier/detail", code);
        SupplierDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = window->findChild<SupplierDetailPage *>();
                return page && !page->frame()->isLoading();
            },
            10s))
            << "not so within 10 s";
        return page;
    }

    // Presses the confirming button of the top message dialog.
    void answerYes()
    {
        ASSERT_TRUE(waitDialog());
        // The button is found by its object name, so this works in either language and for
        // questions as well as plain messages, where it just closes the dialog.
        auto *button = topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton");
        ASSERT_NE(button, nullptr);
        click(button);
    }

    // Only the top dialog is searched: null can mean that no dialog is open or that the top one
    // holds no such widget. The tests use it both to wait for a form and to check that none was
    // opened.
    template<class T>
    T *inDialog() const
    {
        return topDialog() ? topDialog()->findChild<T *>() : nullptr;
    }
    QPushButton *dialogButton(const QString &text) const
    {
        if (!topDialog())
            return nullptr;
        // Hidden buttons are passed over, and the text must match exactly, so callers give the
        // label in the language on screen.
        for (QPushButton *button : topDialog()->findChildren<QPushButton *>())
            if (button->text() == text && button->isVisible())
                return button;
        return nullptr;
    }

    static bool focusedIn(const char *name)
    {
        // The focus usually sits in a line edit inside the named field, so the search climbs from
        // the focused widget through its parents. With no focus the loop does not run and the
        // answer is false.
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w->objectName() == QLatin1String(name))
                return true;
        return false;
    }
    bool toastTitled(const QString &title) const
    {
        // The host may not exist as long as nothing has been notified, which counts as no such
        // toast.
        ToastHost *host = ToastHost::existing(window.get());
        if (!host)
            return false;
        for (ZavoToast *toast : host->toasts())
            if (toast->title() == title)
                return true;
        return false;
    }

    // Text for failure messages: the toasts on screen as "title: subtitle", joined by bars, so
    // that a save that did not go through prints its reason.
    QString shownToasts() const
    {
        QStringList texts;
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                texts << toast->title() + QStringLiteral(": ") + toast->subtitle().value_or(QString());
        return texts.join(QStringLiteral(" | "));
    }

    // The window in the light theme, then in the dark one.
    void bothThemes(const QString &name)
    {
        screenshot(QStringLiteral("supplier_%1_light.png").arg(name));
        click(topBar()->themeToggler());
        screenshot(QStringLiteral("supplier_%1_dark.png").arg(name));
        // The second click gives back the theme the walk started with, so later pictures begin in
        // the light one again.
        click(topBar()->themeToggler());
    }

    // The new-supplier wizard, opened from the shell's page, once its first step is drawn.
    SupplierNewPage *openWizard()
    {
        QWidget *context = router()->currentShellPage();
        if (!context)
            return nullptr;
        (void)SupplierFunctionHelper::newSupplier(context);
        // The result of newSupplier is dropped above because the walks that use this helper do not
        // finish the wizard; the registry walk opens it by itself to keep that result.
        SupplierNewPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] { return (page = inDialog<SupplierNewPage>()) && page->generalView()->isInitialized(); },
            10s));
        return page;
    }

    // A failed read is recorded and gives an empty supplier, so the comparisons after it fail
    // without a crash.
    static Supplier fetch(const QString &code)
    {
        const auto answer = awaited(SupplierService::getSupplierByCode(code));
        EXPECT_TRUE(answer.response.has_value()) << answer.getErrorMessage().toStdString();
        return answer.response.value_or(Supplier());
    }
};

TEST_F(SupplierSheetWalk, AnUntouchedSheetAsksNothingAndEveryTabShows)
{
    SupplierDetailPage *sheet = openSheet("F0001");
    ASSERT_NE(sheet, nullptr);
    // Tab 0 is the general one shown on opening; the table below visits tabs 1 to 6.
    EXPECT_EQ(sheet->frame()->tabCount(), 7);
    EXPECT_FALSE(sheet->notifier().isModified()) << "opening changes nothing";
    EXPECT_FALSE(sheet->frame()->saveButton()->isEnabled());
    EXPECT_EQ(sheet->generalView()->receptionField("city")->text(), "Lorient");

    // Tabbing through the reception address and the attribute inputs, and
    // visiting every tab, leaves the record as it was loaded; the value lists
    // are read first so that the pictures show their items.
    for (auto *selector : sheet->findChildren<ZavoTextFormSelector *>())
        ASSERT_TRUE(waitUntil([selector] { return !selector->isLoading(); }, 10s));
    // From the name, six Tab presses go through the three address lines, the zip code and the
    // city, and the sixth lands in the country. Passing through a field must not count as editing
    // it.
    sheet->generalView()->receptionField("name")->lineEdit()->setFocus();
    for (int i = 0; i < 6; ++i) // name, three lines, zip code, city, into the country
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(focusedIn("reception_countryId"));
    bothThemes("sheet_general");
    // The side bar's label is what the user clicks, and the index must be the tab's place in the
    // frame, since the wait below compares the two.
    const struct
    {
        const char *entry;
        int index;
        const char *name;
    } tabs[] = {{"Contact", 1, "sheet_contacts"},
                {"Accounting", 2, "sheet_accounting"},
                {"Specific attr.", 3, "sheet_model_attributes"},
                {"Personalized attributes", 4, "sheet_personal_attributes"},
                {"Documents", 5, "sheet_documents"},
                {"Miscellaneous", 6, "sheet_miscellaneous"}};
    for (const auto &tab : tabs) {
        ASSERT_TRUE(sideBar()->activate(tab.entry)) << tab.entry;
        ASSERT_TRUE(waitUntil([&] { return sheet->frame()->currentTab() == tab.index; }));
        // The accounting view finishes its set-up after the tab is shown, so the picture waits for
        // it.
        if (tab.index == 2)
            ASSERT_TRUE(waitUntil([sheet] { return sheet->accountingView()->isInitialized(); }));
        if (tab.index == 4) {
            auto *note = sheet->personalAttributeView()->findChild<ZavoTextForm *>("attribute_NOTE");
            ASSERT_NE(note, nullptr);
            // The text is turned back into a number before comparing, so the check does not depend
            // on how the input writes 17.5.
            EXPECT_EQ(attributeInputs::numberValue(note->text()), 17.5);
            // Entering the number field and leaving it by Tab runs its formatting without a change
            // of value; the record must still be unmodified after the loop.
            note->lineEdit()->setFocus();
            QTest::keyClick(note->lineEdit(), Qt::Key_Tab);
        }
        bothThemes(tab.name);
    }
    EXPECT_TRUE(sheet->specificAttributeView()->findChild<QLabel *>("attributesEmpty"));
    EXPECT_FALSE(sheet->notifier().isModified());

    // An account of the wrong length is refused and the user learns the length.
    ASSERT_TRUE(sideBar()->activate("Accounting"));
    // The account must have 8 characters: "401" has 3 and is refused, while the loaded "401F0001"
    // has 8.
    EXPECT_EQ(sheet->accountingView()->accountLength(), 8);
    type(sheet->accountingView(), "accountingAccount", "401");
    auto *account = sheet->accountingView()->findChild<ZavoTextForm *>("accountingAccount");
    // The refusal puts the old account back in the field, so the notifier is checked after that
    // and must see no change.
    ASSERT_TRUE(waitUntil([account] { return account->text() == "401F0001"; }));
    EXPECT_TRUE(waitUntil([this] { return toastTitled("Account not changed"); }));
    EXPECT_FALSE(sheet->notifier().isModified());

    // Leaving asks nothing.
    sheet->frame()->setFocus();
    // The focus is moved to the frame first so that Escape reaches the sheet and not the account
    // field.
    QTest::keyClick(sheet->frame(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return sheetGone(); }));
    EXPECT_EQ(topDialog(), nullptr);
}

TEST_F(SupplierSheetWalk, ABlankCityStopsTheSaveAndANewMainContactReplacesTheOldOne)
{
    // The supplier is read before the sheet opens to learn the id of its main contact. The walk
    // needs exactly one contact to start with, or the counts further down would not hold.
    const Supplier before = fetch("F0002");
    ASSERT_TRUE(before.contacts && before.contacts->size() == 1);
    const qint64 oldMain = before.contacts->first().id;
    SupplierDetailPage *sheet = openSheet("F0002");
    ASSERT_NE(sheet, nullptr);

    // A blank city: the dialog says why, the general tab shows, the focus is in the city.
    type(sheet->generalView(), "city", "");
    ASSERT_TRUE(waitUntil([sheet] { return sheet->notifier().isModified(); }));
    // The walk moves to the last tab before saving, so that the later return to tab 0 can come
    // only from the refusal.
    ASSERT_TRUE(sideBar()->activate("Miscellaneous"));
    ASSERT_TRUE(waitUntil([sheet] { return sheet->frame()->currentTab() == 6; }));
    click(sheet->frame()->saveButton());
    ASSERT_TRUE(waitDialog());
    // The first line of the message gives the reason and the next one names the field at fault,
    // here the city alone.
    EXPECT_EQ(topDialog()->findChild<QLabel *>("zavoDialogMessage")->text().toStdString(),
              "Required fields are missing or invalid.\nCity")
        << "the message is in the user's language";
    bothThemes("sheet_save_refused");
    answerYes();
    ASSERT_TRUE(waitUntil([sheet] { return sheet->frame()->currentTab() == 0; }));
    // The focus is waited for separately, as it may arrive after the tab has changed.
    ASSERT_TRUE(waitUntil([] { return focusedIn("city"); }));
    type(sheet->generalView(), "city", "Le Guilvinec (Finistère)");

    // A new contact, made main; then the old main contact is deleted.
    ASSERT_TRUE(sideBar()->activate("Contact"));
    ASSERT_TRUE(waitUntil([sheet] { return sheet->frame()->currentTab() == 1; }));
    click(sheet->contactView()->cardList()->addButton());
    SupplierContactPage *contact = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (contact = inDialog<SupplierContactPage>()) != nullptr; }));
    // A new contact does not start as main while another holds that role; the user has to ask for
    // it with the button.
    EXPECT_FALSE(contact->isMain()) << "the supplier already has its main contact";
    type(contact, "firstname", "Hélène");
    type(contact, "lastname", "Kerlann");
    // The telephone input is nested: the widget named "phone" contains the text form named
    // "phoneNumber".
    auto *phone = contact->findChild<QWidget *>("phone")->findChild<ZavoTextForm *>("phoneNumber");
    ASSERT_NE(phone, nullptr);
    phone->lineEdit()->setFocus();
    QTest::keyClicks(phone->lineEdit(), "0298010203");
    click(contact->mainButton());
    EXPECT_TRUE(contact->isMain());
    bothThemes("sheet_contact_editor");
    click(contact->okButton());
    ASSERT_TRUE(waitUntil([this] { return topDialog() == nullptr; }));
    ASSERT_EQ(sheet->contactView()->shownIndexes().size(), 2);
    // This is a reference into the notifier's own list, so it is used just until the deletion
    // below changes that list.
    const QList<SupplierContact> &edited = *sheet->notifier().object()->contacts;
    qsizetype oldIndex = -1;
    // The old contact is searched by id, so its place in the list need not be known after the
    // addition. If it is not found the index stays at -1 and the assertion stops the test before
    // the list is read with it.
    for (qsizetype i = 0; i < edited.size(); ++i)
        if (edited[i].id == oldMain)
            oldIndex = i;
    ASSERT_GE(oldIndex, 0);
    // Making the new contact main must have taken the mark from the old one, which keeps a single
    // main contact.
    EXPECT_FALSE(edited[oldIndex].mainContact);
    // The deletion takes the contact's index in the record's list and asks a question first, so
    // nothing is removed until answerYes.
    sheet->contactView()->deleteContact(oldIndex);
    answerYes();
    ASSERT_TRUE(waitUntil([sheet] { return sheet->contactView()->shownIndexes().size() == 1; }));
    ASSERT_TRUE(sideBar()->activate("General"));
    auto *mainName = sheet->generalView()->findChild<ZavoTextForm *>("mainContactFirstname");
    ASSERT_NE(mainName, nullptr);
    EXPECT_EQ(mainName->text(), "Hélène") << "the general tab follows the main contact";

    // One save sends it all; the sheet closes.
    click(sheet->frame()->saveButton());
    ASSERT_TRUE(waitDialog());
    EXPECT_EQ(topDialog()->findChild<QLabel *>("zavoDialogMessage")->text().toStdString(), "Save changes ?");
    answerYes();
    // A save that fails leaves the sheet open, and the toasts printed here then tell why.
    ASSERT_TRUE(waitUntil([this] { return sheetGone(); }, 10s)) << shownToasts().toStdString();

    const Supplier after = fetch("F0002");
    EXPECT_EQ(after.city, "Le Guilvinec (Finistère)");
    ASSERT_TRUE(after.contacts);
    ASSERT_EQ(after.contacts->size(), 1);
    EXPECT_EQ(after.contacts->first().firstname, "Hélène");
    EXPECT_TRUE(after.contacts->first().mainContact);
    // The number typed as 0298010203 is stored in international form: the leading 0 gives way to
    // +33 and the remaining digits are grouped.
    EXPECT_EQ(after.contacts->first().phone, "+33 2 98 01 02 03");

    // Reopened: as left, and unmodified.
    sheet = openSheet("F0002");
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->notifier().isModified());
    EXPECT_EQ(sheet->generalView()->findChild<ZavoTextForm *>("city")->text(),
              "Le Guilvinec (Finistère)");
    EXPECT_EQ(sheet->generalView()->findChild<ZavoTextForm *>("mainContactFirstname")->text(),
              "Hélène");
}

TEST_F(SupplierSheetWalk, ASheetThatCannotOpenSaysWhy)
{
    // openSheet is not used here, because it waits for a sheet that has finished loading.
    router()->push("/supplier/detail", QStringLiteral("NOPE"));
    // The sheet must be seen first: the wait for its absence would otherwise succeed before it had
    // ever opened.
    ASSERT_TRUE(waitUntil([this] { return window->findChild<SupplierDetailPage *>() != nullptr; }));
    ASSERT_TRUE(waitUntil([this] { return sheetGone(); }, 10s));
    EXPECT_TRUE(waitUntil([this] {
        ToastHost *host = ToastHost::existing(window.get());
        return host && !host->toasts().isEmpty();
    }));
}

// A deletion the server answers with false, without an error, kept the
// supplier: a red notice says so and the sheet stays open.
TEST_F(SupplierSheetWalk, ADeletionAnsweredFalseIsToldAndTheSheetStays)
{
    SupplierDetailPage *sheet = openSheet("F0003");
    ASSERT_NE(sheet, nullptr);
    // The fault is prepared before the deletion and applies to one call on this path. Its status
    // is 200, so the body's false is the sole sign that nothing was deleted.
    admin("/_Test/Fault",
          R"({"path": "/Supplier/Delete", "status": 200, "count": 1, "body": "{\"response\":false}"})");
    sheet->onDeleteSupplier();
    answerYes();
    EXPECT_TRUE(waitUntil([this] {
        return toastTitled(tx("The server did not make the change.", "Le serveur n'a pas effectué le changement."));
    }, 10s)) << shownToasts().toStdString();
    // Something that must not happen cannot be waited for, so events run a little longer to give a
    // late closing or a success dialog the time to show.
    zavo::test::processEventsFor(300ms);
    EXPECT_FALSE(sheetGone());
    EXPECT_EQ(topDialog(), nullptr) << "no success dialog";
    // The server is asked as well, since an open sheet alone does not prove that the supplier is
    // still stored.
    EXPECT_TRUE(awaited(SupplierService::getSupplierByCode("F0003")).response);
}

TEST_F(SupplierSheetWalk, AWizardFromTheRegistryFillsAddressAndLegalForm)
{
    QWidget *context = router()->currentShellPage();
    ASSERT_NE(context, nullptr);
    // The result is kept because the end of the walk checks that the caller receives the created
    // supplier.
    auto result = SupplierFunctionHelper::newSupplier(context);
    SupplierNewPage *page = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Both views must be ready here, as the walk goes on into the administrative step and
            // reads its fields at once.
            page = inDialog<SupplierNewPage>();
            return page && page->generalView()->isInitialized()
                   && page->administrativeView()->isInitialized();
        },
        10s));
    SupplierNewGeneralView *general = page->generalView();
    EXPECT_TRUE(focusedIn("supplierNew_code")) << "manual codes: the focus starts in the code";
    bothThemes("new_addresses_empty");

    typeAndEnter(general->textField("siret"), "41234567800012");
    // The spy is connected before the click so that the signal cannot be missed.
    QSignalSpy lookups(general, &SupplierNewGeneralView::lookupFinished);
    click(general->siretSearchButton());
    ASSERT_TRUE(waitUntil([&] { return dialogButton("Yes") != nullptr; }, 10s));
    bothThemes("new_company_found");
    click(dialogButton("Yes"));
    // The count must be exactly one: the answer "Yes" ends this look-up once, and the draft is
    // read after that.
    ASSERT_TRUE(waitUntil([&] { return lookups.count() == 1; }, 10s));
    const SupplierCreate filled = *page->notifier().object();
    EXPECT_EQ(filled.companyName, "LA MAREE DU PORT");
    // The address complement comes first and pushes the street to the second line; the
    // establishment without a complement in the next walk has its street in the first.
    EXPECT_EQ(filled.address1, "BATIMENT B");
    EXPECT_EQ(filled.address2, "12 RUE DES LILAS");
    EXPECT_EQ(filled.zipcode, "44000");
    EXPECT_EQ(filled.city, "NANTES");
    EXPECT_EQ(filled.countryId, 1) << "France";
    EXPECT_EQ(filled.legalFormId, 6) << "SARL";

    // A code in use is refused; a free one passes.
    typeAndEnter(general->textField("code"), "F0001");
    // The code is checked against the server after it is typed, so its state is polled. This wait
    // for true also gives meaning to the later wait for false, which would hold from the start
    // otherwise.
    ASSERT_TRUE(waitUntil([&] { return general->isCodeInUse(); }, 10s));
    EXPECT_TRUE(general->textField("code")->hasError());
    typeAndEnter(general->textField("code"), "MAREE44");
    ASSERT_TRUE(waitUntil([&] { return !general->isCodeInUse(); }, 10s));
    pick(general->selector("countryId"), "FR");
    pick(general->selector("vatApplianceId"), "FR");
    EXPECT_EQ(page->notifier().countryCode(), "FR");
    bothThemes("new_addresses");
    // Return is pressed on the focused button, as a keyboard user would do. The step is checked
    // without a wait, so it must change while the key press is handled.
    page->nextButton()->setFocus();
    QTest::keyClick(page->nextButton(), Qt::Key_Return);
    ASSERT_EQ(page->currentStep(), 1);

    SupplierNewAdministrativeView *administrative = page->administrativeView();
    // The 14 digits of the SIRET are split in two: 41234567800012 gives the SIREN 412345678 from
    // the first nine and the establishment 00012 from the last five.
    EXPECT_EQ(administrative->textField("siren")->text(), "412345678");
    EXPECT_EQ(administrative->textField("establishment")->text(), "00012");
    // The marker stays visible in the wizard; the real account, 401MAREE44, is found on the stored
    // supplier at the end.
    EXPECT_EQ(administrative->textField("accountingAccount")->text(), "<AUTO>");
    ASSERT_TRUE(waitUntil([] { return focusedIn("supplierNew_paymentConditionId"); }));
    pick(administrative->selector("paymentConditionId"), "30");
    typeAndEnter(administrative->textField("bank"), "12345");
    typeAndEnter(administrative->textField("bankCounter"), "67890");
    typeAndEnter(administrative->textField("bankAccount"), "00001234567");
    typeAndEnter(administrative->textField("bankKey"), "53");
    // The IBAN is made from the four parts: FR and two check digits, then 12345, 67890,
    // 00001234567 and 53 run together and shown in groups of four. It is a display here, and the
    // created supplier has none stored.
    EXPECT_EQ(administrative->textField("bankIban")->text(), "FR58 1234 5678 9000 0012 3456 753");
    bothThemes("new_administrative");
    page->nextButton()->setFocus();
    QTest::keyClick(page->nextButton(), Qt::Key_Return);
    ASSERT_EQ(page->currentStep(), 2);

    SupplierNewCommercialView *commercial = page->commercialView();
    ASSERT_TRUE(waitUntil([] { return focusedIn("supplierNew_familyId"); }));
    pick(commercial->selector("familyId"), "FISHING");
    bothThemes("new_commercial");
    QSignalSpy creations(page, &SupplierNewPage::creationFinished);
    page->nextButton()->setFocus();
    QTest::keyClick(page->nextButton(), Qt::Key_Return);
    // The state is read right after the key press, before events run, so the button must be
    // disabled at once; a second press could otherwise ask for a second supplier.
    EXPECT_TRUE(page->isCreating());
    EXPECT_FALSE(page->nextButton()->isEnabled()) << "Next waits for the creation";
    ASSERT_TRUE(waitUntil([&] { return creations.count() == 1; }, 10s));
    EXPECT_TRUE(creations.first().first().toBool());
    // The caller's result may finish after the signal, so it is waited for with events running
    // before it is read.
    ASSERT_TRUE(waitUntil([&] { return result.isFinished(); }, 5s));
    ASSERT_TRUE(result.result().has_value());
    EXPECT_EQ(result.result()->code, "MAREE44");

    const Supplier created = fetch("MAREE44");
    EXPECT_EQ(created.companyName, "LA MAREE DU PORT");
    EXPECT_EQ(created.address1, "BATIMENT B");
    EXPECT_EQ(created.city, "NANTES");
    EXPECT_EQ(created.legalFormId, 6);
    // Family 30 is what picking FISHING in the commercial step stored.
    EXPECT_EQ(created.familyId, 30);
    EXPECT_EQ(created.bankIban, "") << "only the IBAN field itself writes it";
    EXPECT_EQ(created.accountingAccount, "401MAREE44") << "the server made the account";
    // The wizard's single address becomes the supplier's one address, marked as main and named
    // after the company.
    ASSERT_TRUE(created.addresses && created.addresses->size() == 1);
    EXPECT_TRUE(created.addresses->first().mainAddress);
    EXPECT_EQ(created.addresses->first().name, "LA MAREE DU PORT");
    ASSERT_TRUE(created.contacts);
    EXPECT_TRUE(created.contacts->isEmpty()) << "no contact was named";
}

// A SIREN names the company: each of its establishments is offered, and the
// one chosen fills the wizard.
TEST_F(SupplierSheetWalk, ASirenOffersEachEstablishmentOfTheCompany)
{
    SupplierNewPage *page = openWizard();
    ASSERT_NE(page, nullptr);
    SupplierNewGeneralView *general = page->generalView();
    // Nine digits name a company and not one establishment, so the search leads to a choice where
    // the 14-digit number of the previous walk led to a question.
    typeAndEnter(general->textField("siret"), "300 123 456");
    QSignalSpy lookups(general, &SupplierNewGeneralView::lookupFinished);
    click(general->siretSearchButton());
    SelectCompanyPage *choice = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (choice = inDialog<SelectCompanyPage>()) != nullptr; }, 10s));
    ASSERT_EQ(choice->cards().size(), 3);
    click(choice->cards()[1]);
    // The confirming button appears once a card is chosen, so it is waited for before the click.
    ASSERT_TRUE(waitUntil([&] { return choice->yesButton()->isVisible(); }));
    click(choice->yesButton());
    ASSERT_TRUE(waitUntil([&] { return lookups.count() == 1; }, 10s));
    const SupplierCreate filled = *page->notifier().object();
    // The number typed is replaced by the chosen establishment's full one: the SIREN 300123456
    // followed by 00035.
    EXPECT_EQ(filled.siret, "30012345600035");
    EXPECT_EQ(filled.companyName, "GRANDS MAGASINS DU NORD");
    EXPECT_EQ(filled.address1, "8 BOULEVARD DE LA LIBERTE") << "no complement: the street comes first";
    EXPECT_EQ(filled.zipcode, "59000");
    EXPECT_EQ(filled.city, "LILLE");
}

// A registry look-up that fails is told by a red notification before "none
// found", so the clerk does not take a good number for a wrong one; the
// wizard keeps what was typed and takes nothing.
TEST_F(SupplierSheetWalk, AFailedRegistryLookUpIsToldBeforeNoneFound)
{
    SupplierNewPage *page = openWizard();
    ASSERT_NE(page, nullptr);
    SupplierNewGeneralView *general = page->generalView();
    // The wizard's layer is remembered so that a dialog opened over it can be recognised, and its
    // closing too.
    ModalLayer *wizard = ModalLayer::topLayer(window.get());
    typeAndEnter(general->textField("siret"), "300 123 456");
    // The fault covers one request and is set just before the search that must meet it.
    admin("/_Test/Fault", R"({"path": "/Government/SearchFromSiret", "status": 500, "count": 1})");
    // Toasts already on screen are noted so that only new ones are counted below.
    const QList<ZavoToast *> before = toasts();
    QSignalSpy lookups(general, &SupplierNewGeneralView::lookupFinished);
    click(general->siretSearchButton());
    ASSERT_TRUE(waitUntil([&] { return ModalLayer::topLayer(window.get()) != wizard; }, 10s));
    int errors = 0;
    // The condition covers both tests: 1 is added for a toast that is new and is also an error. A
    // total of one means that the failure is told once, not repeated.
    for (ZavoToast *toast : toasts())
        errors += !before.contains(toast) && toast->kind() == ToastKind::error ? 1 : 0;
    EXPECT_EQ(errors, 1) << "the failure is told";
    EXPECT_EQ(inDialog<SelectCompanyPage>(), nullptr);
    const QList<QPushButton *> buttons = ModalLayer::topLayer(window.get())->findChildren<QPushButton *>();
    ASSERT_FALSE(buttons.isEmpty());
    // The message is closed with the last button found in its dialog; the next wait needs the
    // wizard on top again as well as the end of the look-up.
    click(buttons.last());
    ASSERT_TRUE(waitUntil([&] { return lookups.count() == 1 && ModalLayer::topLayer(window.get()) == wizard; }, 10s));
    // The spaces typed between the groups are gone from the field, but the digits are kept.
    EXPECT_EQ(general->textField("siret")->text(), "300123456");
    EXPECT_TRUE(page->notifier().object()->city.isEmpty()) << "nothing was taken";
}

// A model's deletion the server answers with false, without an error,
// deleted nothing: a red notice says so, and the list still holds the model.
TEST_F(SupplierSheetWalk, AnAttributeModelDeletionAnsweredFalseIsToldAndTheModelStays)
{
    SupplierAttributeListModal *list = openAttributeModels();
    ASSERT_NE(list, nullptr);
    // The model is copied out of the list, so it stays usable for the checks after the list has
    // been read again.
    const SupplierAttributeModel model = list->list()->getPageItems().last();
    const qsizetype listed = list->list()->getPageItems().size();
    const auto keep = keepToastsUp();
    // The answer is prepared before the deletion starts, and it serves one call, so the later
    // reads reach the real data.
    answerUnmadeOnce("/Supplier/Attribute/Delete");
    list->deleteModel(model);
    answerQuestion(true);
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([&] { return !list->list()->isLoading(); }));
    // The size is compared after any reload has ended, with the number counted before the
    // deletion.
    EXPECT_EQ(list->list()->getPageItems().size(), listed);
    EXPECT_TRUE(awaited(SupplierService::getSupplierAttributeModel(model.id)).response.has_value());
}

TEST_F(SupplierSheetWalk, AnAttributeModelGetsAndLosesAttributes)
{
    SupplierAttributeListModal *list = openAttributeModels();
    ASSERT_NE(list, nullptr);
    // The count is taken now because other walks may have added models; the new one is later
    // expected as this number plus one.
    const qsizetype listed = list->list()->getPageItems().size();
    bothThemes("attribute_models");

    // A refused new model is told and its dialog keeps what was typed.
    list->openModelForm(std::nullopt);
    // A QPointer turns null when the form is destroyed, which is how the wait after the second
    // submission knows that the dialog is gone.
    QPointer<SupplierAttributeModelView> create;
    ASSERT_TRUE(waitUntil([&] { return (create = inDialog<SupplierAttributeModelView>()) != nullptr; }));
    create->codeField()->setText("ORIGINE");
    create->nameField()->setText("Origine");
    // One failure is prepared, so the first submission is refused and the second, with the same
    // text, goes through.
    admin("/_Test/Fault", R"({"path": "/Supplier/Attribute/New", "status": 500, "count": 1})");
    const int toastsBefore = int(toasts().size());
    create->submit();
    ASSERT_TRUE(waitUntil([&] { return int(toasts().size()) > toastsBefore; }, 10s));
    // A live form does not prove that the dialog is open, since a closed layer may still exist for
    // a moment; so its state is checked too.
    ASSERT_TRUE(create && !ModalLayer::enclosing(create)->isClosed()) << "the refused model keeps its dialog";
    EXPECT_EQ(create->nameField()->text(), "Origine");
    create->submit();
    ASSERT_TRUE(waitUntil([&] { return !create; }, 10s));
    // One more item than before shows that the refused attempt left no model behind.
    ASSERT_TRUE(waitUntil([&] { return list->list()->getPageItems().size() == listed + 1; }, 10s));

    const auto models = awaited(SupplierService::getSupplierAttributeModel(1));
    ASSERT_TRUE(models.response);
    // The detail page receives the whole model and not its id, so it is read from the service
    // first.
    router()->push("/supplier/attribute/detail", *models.response);
    SupplierAttributeDetailPage *page = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            page = window->findChild<SupplierAttributeDetailPage *>();
            // The page must be neither loading nor busy before its model is dereferenced and
            // counted.
            return page && page->isLoaded() && !page->isBusy();
        },
        10s));
    ASSERT_EQ(page->model()->supplierAttributes->size(), 3);
    EXPECT_TRUE(page->findChild<QLabel *>("attributeModelTitle")->text().startsWith(
        "Model attribute(s) - QUALITE"));

    // A fourth attribute, through the attribute form.
    page->openAttributeForm();
    SupplierAttributeAttributeView *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = inDialog<SupplierAttributeAttributeView>()) != nullptr; }));
    form->titleField()->setText("Délai de paiement");
    form->submit();
    // No request is needed for this refusal: the missing type keeps the form open although the
    // title is filled.
    EXPECT_NE(inDialog<SupplierAttributeAttributeView>(), nullptr) << "a type is required";
    // The type is chosen by the data behind the entry, not by its label, so the choice does not
    // depend on the language.
    form->typeField()->setCurrentIndex(form->typeField()->findData("number"));
    bothThemes("attribute_form");
    {
        // A refused save is told and the form stays with the attribute typed.
        admin("/_Test/Fault", R"({"path": "/Supplier/Attribute/Update", "status": 500, "count": 1})");
        const int toastsBefore = int(toasts().size());
        // The form is watched through a QPointer, because the plain pointer would dangle if the
        // save had closed it. The lines that use the form again come after the check on this one.
        const QPointer<SupplierAttributeAttributeView> kept(form);
        form->submit();
        ASSERT_TRUE(waitUntil([&] { return int(toasts().size()) > toastsBefore; }, 10s));
        // The page stays busy for a while after the toast, so its model is counted once that has
        // ended.
        ASSERT_TRUE(waitUntil([&] { return !page->isBusy(); }, 10s));
        ASSERT_TRUE(kept && !ModalLayer::enclosing(kept)->isClosed()) << "the refused attribute keeps its form";
        EXPECT_EQ(form->titleField()->text(), "Délai de paiement");
        EXPECT_EQ(form->typeField()->currentData().toString(), "number");
        // The attribute that was refused must not linger in the page's model; the count is still
        // the three it was loaded with.
        EXPECT_EQ(page->model()->supplierAttributes->size(), 3) << "the page shows the server's model";
    }
    // The fault is used up, so submitting the same form again succeeds and brings the count to
    // four.
    form->submit();
    ASSERT_TRUE(waitUntil(
        [&] { return !page->isBusy() && page->model()->supplierAttributes->size() == 4; }, 10s));
    bothThemes("attribute_model");
    auto stored = awaited(SupplierService::getSupplierAttributeModel(1));
    ASSERT_TRUE(stored.response);
    ASSERT_EQ(stored.response->supplierAttributes->size(), 4);
    EXPECT_EQ(stored.response->supplierAttributes->last().title, "Délai de paiement");
    EXPECT_EQ(stored.response->supplierAttributes->last().type, "number");

    // Removed again once the question is answered "Oui"; "Non" keeps it.
    page->deleteAttribute(3);
    ASSERT_TRUE(waitDialog());
    auto *no = topDialog()->findChild<QAbstractButton *>("zavoDialogTextButton");
    ASSERT_NE(no, nullptr);
    click(no);
    ASSERT_TRUE(waitUntil([&] { return !topDialog(); }));
    // After "no" both the page and the server are counted, so a deletion made before the answer
    // would be seen on either side.
    EXPECT_EQ(page->model()->supplierAttributes->size(), 4);
    EXPECT_EQ(awaited(SupplierService::getSupplierAttributeModel(1))
                  .response->supplierAttributes->size(),
              4);
    // Index 3 is the fourth attribute, the one added above, so the model ends with the three it
    // had at the start.
    page->deleteAttribute(3);
    answerYes();
    ASSERT_TRUE(waitUntil(
        [&] { return !page->isBusy() && page->model()->supplierAttributes->size() == 3; }, 10s));
    // The server is read once more to see that the removal was saved and not just shown on the
    // page.
    stored = awaited(SupplierService::getSupplierAttributeModel(1));
    EXPECT_EQ(stored.response->supplierAttributes->size(), 3);
}

} // namespace
} // namespace zavo::testing
