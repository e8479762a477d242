// The folder's company record, its legal notices, the document templates and
// the two maintenance runs, as an administrator meets them on a folder that
// starts without company record (the demo data less its company file): the
// first save creates the record, the next ones update it, the IBAN is worked
// out from the bank fields, a notice saved in "Document" is on the next
// printed invoice, a template goes up, comes down with the same bytes and is
// deleted, and the stock recalculation reports its end.
//
// With ZAVO_SCREENSHOT_DIR set, each tab is saved in both themes.
#include "components/small/read_failure_panel.h"
#include "services/module/module_service.h"
#include "session_cycle_walk.h"
#include "settings_company_walk_fixture.h"

namespace zavo::testing {
namespace {

// A folder of its own: the other walks may give the firm its record first.
class CompanyNewFolderWalk : public CompanySettingsWalk
{
};

TEST_F(CompanyNewFolderWalk, ANewFolderGetsItsRecordItsNoticeATemplateAndAStockRecalculation)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    GeneralSettingsPage *settings = openSettings();
    ASSERT_NE(settings, nullptr);

    // "Document" has nothing to edit yet.
    auto *notices = tab<DocumentSettingsView>(settings, kNoticesTabIndex);
    ASSERT_NE(notices, nullptr);
    ASSERT_TRUE(waitUntil([&] { return notices->loadCount() > 0 && !notices->isLoading(); }, 10s));
    EXPECT_TRUE(notices->errorPanel()->isVisible());
    EXPECT_EQ(notices->errorPanel()->text(),
              tx("Please configure company informations before accessing this part.",
                 "Veuillez configurer le dossier avant d'accéder à cette partie."));
    EXPECT_FALSE(notices->noticeField(1)->isVisible());

    click(settings->tabs()->tabHeader(kFirmTabIndex));
    CompanySettingsSubView *company = companyView(settings);
    ASSERT_NE(company, nullptr);
    EXPECT_FALSE(company->record());
    EXPECT_TRUE(company->field("companyName")->text().isEmpty());
    EXPECT_FALSE(company->saveButton()->isEnabled());

    type(company, "companyName", QStringLiteral("Marée du Nord SARL"));
    EXPECT_FALSE(company->saveButton()->isEnabled()) << "the commercial name is required too";
    type(company, "companyCommercialName", QStringLiteral("Marée du Nord"));
    EXPECT_TRUE(company->saveButton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return settings->provider().hasUnsavedChanges(); }));
    saveCompany(company, tx("Company created successfully.", "Dossier créé avec succès."));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(company->record());
    EXPECT_EQ(company->record()->companyName, QStringLiteral("Marée du Nord SARL"));
    EXPECT_EQ(company->record()->companyIdentifierType, QStringLiteral("0002"));
    EXPECT_FALSE(company->saveButton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !settings->provider().hasUnsavedChanges(); }));

    // The bank fields, then the country: the IBAN follows.
    type(company, "bank", QStringLiteral("30006"));
    type(company, "bankCounter", QStringLiteral("00001"));
    type(company, "bankAccount", QStringLiteral("12345678901"));
    type(company, "bankKey", QStringLiteral("89"));
    pick(company->countrySelector(), QStringLiteral("FR"));
    ASSERT_FALSE(HasFatalFailure());
    const QString iban = QStringLiteral("FR76 3000 6000 0112 3456 7890 189");
    EXPECT_EQ(company->field("bankIban")->text(), iban);
    type(company, "capital", QStringLiteral("1500"));
    saveCompany(company, tx("Company updated successfully.", "Dossier mis à jour avec succès."));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(company->record()->bankIban, iban);
    EXPECT_EQ(company->record()->capital, 1500.0);
    EXPECT_EQ(company->countryCode(), QStringLiteral("FR"));

    // The capital compares as a number.
    type(company, "capital", QStringLiteral("1500,00"));
    EXPECT_FALSE(company->saveButton()->isEnabled());
    type(company, "capital", QStringLiteral("1500,5"));
    EXPECT_TRUE(company->saveButton()->isEnabled());
    type(company, "capital", QStringLiteral("1500"));
    EXPECT_FALSE(company->saveButton()->isEnabled());
    // Another account works the IBAN out with the loaded country; the same
    // account typed again is no change and leaves an IBAN typed by hand.
    type(company, "bankIban", QStringLiteral("FR00 TYPED"));
    type(company, "bankAccount", QStringLiteral("12345678901"));
    EXPECT_EQ(company->field("bankIban")->text(), "FR00 TYPE D");
    type(company, "bankAccount", QStringLiteral("12345678902"));
    EXPECT_EQ(company->field("bankIban")->text(), QStringLiteral("FR92 3000 6000 0112 3456 7890 289"));
    type(company, "bankAccount", QStringLiteral("12345678901"));
    EXPECT_EQ(company->field("bankIban")->text(), iban);
    clearToasts();
    screenshots(QStringLiteral("settings_company"));

    click(company->historyButton());
    AuditView *history = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        history = dialog<AuditView>();
        return history && !history->isLoading() && history->entries().size() >= 2;
    }, 10s));
    EXPECT_EQ(history->entries().first().tables.first().tableName, QStringLiteral("gen_company_info"));
    clearToasts();
    screenshots(QStringLiteral("settings_company_history"));
    closeTopDialog();

    // The first notice, written back with every other field as it was.
    notices = tab<DocumentSettingsView>(settings, kNoticesTabIndex);
    ASSERT_NE(notices, nullptr);
    ASSERT_TRUE(waitUntil([&] { return notices->record().has_value() && !notices->isLoading(); }, 10s));
    EXPECT_FALSE(notices->saveButton()->isEnabled());
    const QString notice = QStringLiteral("RCS Boulogne 123 456 789");
    typeNotice(notices->noticeField(1), notice, notices->noticeField(2));
    ASSERT_TRUE(notices->saveButton()->isEnabled());
    const int noticeLoads = notices->loadCount();
    click(notices->saveButton());
    EXPECT_FALSE(notices->saveButton()->isEnabled()) << "no second request while one runs";
    ASSERT_TRUE(waitUntil([&] {
        return toastShown(ToastKind::success, tx("Document save success.", "Document sauvegardé avec succès."))
               && notices->loadCount() > noticeLoads && !notices->isLoading();
    }, 10s));
    EXPECT_FALSE(notices->saveButton()->isEnabled());
    const auto stored = awaited(CompanyService::get());
    ASSERT_TRUE(stored.response);
    EXPECT_EQ(stored.response->legalNotice1, notice);
    EXPECT_EQ(stored.response->bankIban, iban) << "the other fields are sent back as they were";
    EXPECT_EQ(stored.response->capital, 1500.0);
    EXPECT_EQ(stored.response->commercialName, QStringLiteral("Marée du Nord"));
    clearToasts();
    screenshots(QStringLiteral("settings_document_notices"));

    SaleInvoiceFilters filters;
    filters.page = 1;
    filters.type = QStringLiteral("INVOICE");
    const auto invoices = awaited(SaleService::searchSaleInvoices(filters));
    ASSERT_TRUE(invoices.response && !invoices.response->dataList.isEmpty());
    const auto printed = awaited(PrintService::printSaleInvoice(invoices.response->dataList.first().id));
    ASSERT_TRUE(printed.response) << printed.getErrorMessage().toStdString();
    const std::string text = pdfText(printed.response->content.toStdString());
    EXPECT_NE(text.find("RCS Boulogne 123 456 789"), std::string::npos) << text;

    // A template up, down with the same bytes, then deleted.
    auto *templates = tab<TemplateSettingsView>(settings, kTemplatesTabIndex);
    ASSERT_NE(templates, nullptr);
    ASSERT_TRUE(waitUntil([&] { return templates->loadCount() > 0 && !templates->isLoading(); }, 10s));
    EXPECT_EQ(templates->entries().size(), 19);
    // A zero and a high byte inside: the bytes go through unchanged, not as text.
    static const char raw[] = "PK\x03\x04 modele facture\x00\xff";
    const QByteArray bytes(raw, sizeof raw - 1);
    QStringList offered;
    FileOpenPickers::setCurrent([&](QWidget *, const QStringList &extensions) {
        offered = extensions;
        return QtFuture::makeReadyFuture(std::optional<FileHandle>(FileHandle::fromBytes("a.DOCX", bytes)));
    });
    QWidget *invoiceRow = templates->row(DocumentTypeEnum::saleInvoice);
    ASSERT_NE(invoiceRow, nullptr);
    // An upload answered without the file stored nothing: told, the row empty.
    answerUnmadeOnce("/File/Upload", "null");
    click(invoiceRow->findChild<ZavoElevatedButton *>("templateUpload"));
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([&] { return !templates->isLoading(); }));
    EXPECT_FALSE(templates->templateOf(DocumentTypeEnum::saleInvoice));
    clearToasts();
    invoiceRow = templates->row(DocumentTypeEnum::saleInvoice);
    click(invoiceRow->findChild<ZavoElevatedButton *>("templateUpload"));
    // The picker offers the template's kinds of files, not any file.
    EXPECT_EQ(offered, (QStringList{"pdf", "doc", "docx", "xls", "xlsx", "jpg", "jpeg", "png", "txt"}));
    ASSERT_TRUE(waitUntil([&] {
        return toastShown(ToastKind::success, tx("Template uploaded successfully", "Modèle téléversé avec succès"));
    }, 10s));
    ASSERT_TRUE(waitUntil([&] { return !templates->isLoading(); }));
    const auto uploaded = templates->templateOf(DocumentTypeEnum::saleInvoice);
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->filename, QStringLiteral("a.DOCX"));
    EXPECT_EQ(uploaded->contentType,
              QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"));
    invoiceRow = templates->row(DocumentTypeEnum::saleInvoice);
    EXPECT_EQ(invoiceRow->findChild<QLabel *>("templateFile")->text(), QStringLiteral("a.DOCX"));
    clearToasts();
    screenshots(QStringLiteral("settings_templates"));

    QString proposed;
    const QString target = dir.filePath(QStringLiteral("downloaded.docx"));
    Utils::setSavePathPicker([&](QWidget *, const QString &, const QString &name, const QStringList &) {
        proposed = name;
        return QtFuture::makeReadyFuture(std::optional<QString>(target));
    });
    click(invoiceRow->findChild<ZavoElevatedButton *>("templateDownload"));
    ASSERT_TRUE(waitUntil([&] {
        return QFileInfo::exists(target)
               && toastShown(ToastKind::success, tx("File saved successfully.", "Fichier enregistré avec succès."));
    }, 10s));
    EXPECT_EQ(proposed, QStringLiteral("a.DOCX"));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes);
    clearToasts();

    const auto deleteTemplate = [&] {
        click(templates->row(DocumentTypeEnum::saleInvoice)->findChild<ZavoElevatedButton *>("templateDelete"));
        ASSERT_TRUE(waitUntil([&] {
            return topLayerShows(tx("Do you really want to delete this template?",
                                 "Voulez-vous vraiment supprimer ce modèle ?"));
        }));
        answerQuestion(true);
    };
    // A deletion answered false deleted nothing: told, the template listed.
    answerUnmadeOnce("/File/Delete");
    deleteTemplate();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([&] { return !templates->isLoading(); }));
    EXPECT_TRUE(templates->templateOf(DocumentTypeEnum::saleInvoice));
    clearToasts();
    deleteTemplate();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] {
        return toastShown(ToastKind::success, tx("Template deleted successfully", "Modèle supprimé avec succès"))
               && !templates->isLoading();
    }, 10s));
    EXPECT_FALSE(templates->templateOf(DocumentTypeEnum::saleInvoice));
    EXPECT_EQ(templates->loadCount(), 2) << "a deletion reads no list";
    EXPECT_NE(templates->row(DocumentTypeEnum::saleInvoice)->findChild<ZavoElevatedButton *>("templateUpload"),
              nullptr);

    // The stock recalculation: the question, the blocking dialog, the notice.
    auto *actions = tab<ActionSettingsView>(settings, kActionsTabIndex);
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->stockButton()->text(), QStringLiteral("Recalculer tout le stock"))
        << "French in both languages";
    EXPECT_EQ(actions->depositButton()->text(), QStringLiteral("Recalculer les comptes consigne"));
    clearToasts();
    screenshots(QStringLiteral("settings_actions"));
    admin("/_Test/Fault", R"({"path": "/Stock/RecalculAllStockAndPrices", "delayMs": 1500, "count": 1})");
    click(actions->stockButton());
    ASSERT_TRUE(waitUntil([&] {
        return topLayerShows(QStringLiteral("Etes-vous sûr de vouloir recalculer tout le stock ? Cette action peut "
                                         "prendre du temps et doit être utilisée avec précaution."));
    }));
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([] { return LoadingOverlay::isShown(); }));
    ASSERT_TRUE(waitUntil([&] {
        return toastShown(ToastKind::success, QStringLiteral("Recalcul du stock terminé avec succès."));
    }, 10s));
    EXPECT_FALSE(LoadingOverlay::isShown());

    click(actions->depositButton());
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] {
        return toastShown(ToastKind::success,
                          QStringLiteral("Recalcul des comptes consigne terminé avec succès."));
    }, 10s));

    // A recalculation answered false, or without its result, is told, and not as done.
    const std::pair<QWidget *, const char *> runs[] = {
        {actions->stockButton(), "/Stock/RecalculAllStockAndPrices"},
        {actions->depositButton(), "/Deposit/Balance/RecalculAll"}};
    for (const auto &[button, route] : runs)
        for (const char *unmade : {"false", "null"}) {
            SCOPED_TRACE(std::string(route) + " " + unmade);
            clearToasts();
            answerUnmadeOnce(route, unmade);
            click(button);
            answerQuestion(true);
            EXPECT_TRUE(toldNotMade());
            EXPECT_TRUE(toasts(ToastKind::success).isEmpty());
            EXPECT_TRUE(waitUntil([] { return !LoadingOverlay::isShown(); }));
        }
}

// A tab click asks before it drops edits: a capital typed and not yet left
// counts on that very click (and the question does not come back on the
// next, untouched tab); in "Saisie", a change followed by an emptied number
// field is still a change.
// The templates' read failing in each way in turn (the first read, then each
// "Rafraîchir"): the tab says it could not read them and shows no row, which
// would say its type has no template, and reads again once the server answers.
TEST_F(CompanySettingsWalk, ATemplateListWhoseReadFailsSaysSoAndReadsAgainOnRefresh)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    GeneralSettingsPage *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    const QList<ReadFailure> failures{ReadFailure::serverError, ReadFailure::cutOff,
                                      ReadFailure::notJson, ReadFailure::refused};
    failReads("/File/List", failures.first());
    auto *templates = tab<TemplateSettingsView>(settings, kTemplatesTabIndex);
    ASSERT_NE(templates, nullptr);
    for (int i = 0; i < failures.size(); ++i) {
        const std::string what = failureName(failures[i]).toStdString();
        const int loads = templates->loadCount();
        ASSERT_TRUE(waitUntil([&] { return !templates->isLoading(); }, 10s)) << what;
        auto *panel = templates->findChild<SettingsErrorPanel *>();
        ASSERT_TRUE(panel && panel->isVisible()) << what << ": no panel says the templates were not read";
        QWidget *invoiceRow = templates->row(DocumentTypeEnum::saleInvoice);
        EXPECT_FALSE(invoiceRow && invoiceRow->isVisible()) << what << ": a row says there is no template";
        if (i + 1 < failures.size())
            failReads("/File/List", failures[i + 1]);
        else
            deleteFaults();
        click(panel->refreshButton());
        ASSERT_TRUE(waitUntil([&] { return templates->loadCount() > loads; })) << what;
    }
    ASSERT_TRUE(waitUntil([&] { return !templates->isLoading(); }, 10s));
    EXPECT_FALSE(templates->findChild<SettingsErrorPanel *>()->isVisible());
    EXPECT_EQ(templates->entries().size(), 19);
    // The rows built anew show once the events queued with them have run.
    EXPECT_TRUE(waitUntil([&] {
        QWidget *invoiceRow = templates->row(DocumentTypeEnum::saleInvoice);
        return invoiceRow && invoiceRow->isVisible();
    }));
}

TEST_F(CompanySettingsWalk, ATabClickAsksForTheCapitalStillTypedAndForAnEditMadeInvalid)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    GeneralSettingsPage *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    CompanySettingsSubView *company = companyWithRecord(settings, QStringLiteral("Marée du Nord SARL"));
    ASSERT_NE(company, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return !settings->provider().hasUnsavedChanges(); }));
    const auto asked = [&] { return topLayerShows(unsavedChangesMessage()); };

    ZavoTextForm *capital = company->field("capital");
    capital->lineEdit()->setFocus();
    capital->lineEdit()->selectAll();
    QTest::keyClicks(capital->lineEdit(), "2750");
    click(settings->tabs()->tabHeader(kNoticesTabIndex));
    ASSERT_TRUE(waitUntil(asked)) << "asked on this click";
    answerQuestion(false);
    ASSERT_TRUE(waitUntil([&] { return topLayer() == nullptr; }));
    EXPECT_EQ(settings->tabs()->currentIndex(), kFirmTabIndex);
    EXPECT_TRUE(capital->text().startsWith(QStringLiteral("2750"))) << capital->text().toStdString();
    click(settings->tabs()->tabHeader(kNoticesTabIndex));
    ASSERT_TRUE(waitUntil(asked));
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return settings->tabs()->currentIndex() == kNoticesTabIndex; }));
    QTest::qWait(50);
    click(settings->tabs()->tabHeader(kTemplatesTabIndex));
    EXPECT_TRUE(waitUntil([&] { return settings->tabs()->currentIndex() == kTemplatesTabIndex; }))
        << "the untouched tab is left without a question";
    EXPECT_FALSE(asked());

    auto *input = tab<InputConfigurationSettingsView>(settings, kConfigurationTabIndex);
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(waitUntil([&] { return input->loadCount() > 0 && !input->isLoading(); }, 10s));
    ASSERT_TRUE(input->dropdown("arrival.input.type")->choose(1));
    ASSERT_TRUE(waitUntil([&] { return settings->provider().hasUnsavedChanges(); }));
    type(input, "sale_invoice.length", QString());
    EXPECT_FALSE(input->saveButton()->isEnabled()) << "an empty number is not saved";
    QTest::qWait(50);
    auto *configuration = qobject_cast<ConfigurationSettingsView *>(settings->tabs()->currentView());
    ASSERT_NE(configuration, nullptr);
    click(configuration->tabs()->tabHeader(1));
    ASSERT_TRUE(waitUntil(asked)) << "the layout change is still there";
    answerQuestion(false);
    ASSERT_TRUE(waitUntil([&] { return topLayer() == nullptr; }));
    EXPECT_EQ(configuration->tabs()->currentIndex(), 0);
    EXPECT_EQ(input->editedValues().value("arrival.input.type"), QStringLiteral("fast"));
}

// A folder of its own: the codes and layouts saved here would change what
// the other walks find stored.
class InputSettingsWalk : public CompanySettingsWalk
{
};

TEST_F(InputSettingsWalk, TheInputSettingsSetACodePatternRefuseATooLongOneAndReachTheSession)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    GeneralSettingsPage *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    auto *input = tab<InputConfigurationSettingsView>(settings, kConfigurationTabIndex);
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(waitUntil([&] { return input->loadCount() > 0 && !input->isLoading(); }, 10s));
    EXPECT_FALSE(input->patternBox("customer")->isVisible()) << "manual codes need no pattern";
    EXPECT_EQ(input->dropdown("data.timezone")->value().toString(), QStringLiteral("Europe/Paris"));

    ASSERT_TRUE(input->dropdown("customer.code_input_type")->choose(2));
    ASSERT_TRUE(input->patternBox("customer")->isVisible());
    type(input, "customer.prefix", QStringLiteral("CL"));
    type(input, "customer.base", QStringLiteral("100"));
    type(input, "customer.length", QStringLiteral("6"));
    EXPECT_FALSE(input->patternInError("customer"));
    EXPECT_EQ(input->editedValues().value("customer.auto_code"), QStringLiteral("{CL}{100:6}{}"));

    ASSERT_TRUE(input->dropdown("product.code_input_type")->choose(2));
    type(input, "product.prefix", QStringLiteral("PR"));
    type(input, "product.base", QStringLiteral("1"));
    type(input, "product.length", QStringLiteral("14"));
    EXPECT_TRUE(input->patternInError("product")) << "2 + 14 passes 15 characters";
    EXPECT_FALSE(input->editedValues().contains("product.auto_code"));

    ASSERT_TRUE(input->dropdown("sale.input.type")->choose(1));
    EXPECT_TRUE(input->saveButton()->isEnabled());
    clearToasts();
    screenshots(QStringLiteral("settings_input"));
    click(input->saveButton());
    ASSERT_TRUE(waitUntil([&] {
        return toastShown(ToastKind::success, tx("Input configuration updated successfully.",
                                                 "Les configurations de saisies ont été mises à jour avec succès."));
    }, 10s));
    ASSERT_TRUE(waitUntil([&] { return input->loadCount() == 2 && !input->isLoading(); }, 10s));
    EXPECT_EQ(app()->context().settings().saleDetailSeizure(), SaleSeizureTypeEnum::fast)
        << "the editors follow the saved layout at once";
    const auto stored = awaited(ConfigurationService::getInputsConfigs());
    ASSERT_TRUE(stored.response);
    EXPECT_EQ(configurationValue(*stored.response, "customer.auto_code"), QStringLiteral("{CL}{100:6}{}"));
    EXPECT_EQ(configurationValue(*stored.response, "product.auto_code"), std::nullopt);
    EXPECT_EQ(input->patternField("customer.length")->text(), QStringLiteral("6"));
    EXPECT_FALSE(input->saveButton()->isEnabled());

    // New customers left to the server take the pattern's codes, one after the other.
    for (const char *expected : {"CL000100", "CL000101"}) {
        CustomerCreate create;
        create.code = QStringLiteral("<AUTO>");
        create.companyName = QStringLiteral("Numérotation auto");
        create.vatApplianceId = 83;
        const auto created = awaited(CustomerService::createCustomer(create));
        ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
        EXPECT_EQ(created.response->code, QString::fromLatin1(expected));
    }

    // A refused save leaves the session on the layout it uses. (The product
    // type went to "Auto" without a pattern: back to manual, its boxes go.)
    ASSERT_TRUE(input->dropdown("product.code_input_type")->choose(0));
    ASSERT_TRUE(input->dropdown("sale.input.type")->choose(0));
    ASSERT_TRUE(input->saveButton()->isEnabled());
    admin("/_Test/Fault", R"({"path": "/Configuration/Update/Bulk", "status": 500, "count": 1})");
    clearToasts();
    click(input->saveButton());
    expectOneRedNotice([&] { return !input->isLoading(); });
    EXPECT_EQ(app()->context().settings().saleDetailSeizure(), SaleSeizureTypeEnum::fast);
    EXPECT_TRUE(input->saveButton()->isEnabled()) << "the edit stays to be saved again";
    // Back to what is stored: nothing left to save.
    ASSERT_TRUE(input->dropdown("product.code_input_type")->choose(2));
    ASSERT_TRUE(input->dropdown("sale.input.type")->choose(1));

    // The next sale editor opens on the fast grid, in the same session.
    SaleHeader order;
    order.id = 3;
    router()->push(QStringLiteral("/sale/detail"), order);
    SaleDetailPage *sale = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        sale = window->findChild<SaleDetailPage *>();
        return sale && !sale->isLoading();
    }, 10s));
    EXPECT_NE(sale->fastGridView(), nullptr);
}

// "Sauvegarder" clicked after a field was edited, on the firm's card and on
// the notices: the button disables itself while it saves and after, and the
// keys go back to the field they were on, not to the stop after the button.
TEST_F(CompanySettingsWalk, AClickedSaveLeavesTheKeysOnTheFieldTheyWereOn)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    GeneralSettingsPage *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    click(settings->tabs()->tabHeader(kFirmTabIndex));
    CompanySettingsSubView *company = companyView(settings);
    ASSERT_NE(company, nullptr);
    const bool creating = !company->record();
    type(company, "companyName", QStringLiteral("Marée du Nord Export SARL"));
    type(company, "companyCommercialName", QStringLiteral("Marée du Nord Export"));
    QWidget *typedIn = QApplication::focusWidget();
    ASSERT_NE(typedIn, nullptr);
    saveCompany(company,
                creating ? tx("Company created successfully.", "Dossier créé avec succès.")
                         : tx("Company updated successfully.", "Dossier mis à jour avec succès."));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == typedIn; }))
        << "the keys are on " << describeFocus().toStdString();

    auto *notices = tab<DocumentSettingsView>(settings, kNoticesTabIndex);
    ASSERT_NE(notices, nullptr);
    ASSERT_TRUE(waitUntil([&] { return notices->record().has_value() && !notices->isLoading(); }, 10s));
    typeNotice(notices->noticeField(1), QStringLiteral("RCS Boulogne 987 654 321"), notices->noticeField(2));
    ASSERT_TRUE(notices->saveButton()->isEnabled());
    const int loads = notices->loadCount();
    click(notices->saveButton());
    ASSERT_TRUE(waitUntil([&] { return notices->loadCount() > loads && !notices->isLoading(); }, 10s));
    EXPECT_FALSE(notices->saveButton()->isEnabled());
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == notices->noticeField(2); }))
        << "the keys are on " << describeFocus().toStdString();
}

// A folder of its own: the supply-input module installed here changes the
// sale layout the other walks find stored.
class InputSettingsModulesUnreadWalk : public CompanySettingsWalk
{
protected:
    // The locked sale layout offers its one layout, named in each language,
    // and nothing else comes back among its entries when the language changes.
    static void expectOnlyLayoutAcrossLanguages(ZavoDropdownButton *layout, const char *code)
    {
        const QLocale shown;
        for (const QLocale &language : {QLocale(QLocale::English, QLocale::UnitedStates),
                                        QLocale(QLocale::French, QLocale::France)}) {
            SCOPED_TRACE(language.name().toStdString());
            applyUiLocale(language);
            QStringList offered;
            for (const DropdownEntry &entry : layout->entries())
                offered << entry.value.toString();
            EXPECT_EQ(offered.join(u',').toStdString(), code);
            EXPECT_EQ(layout->value().toString().toStdString(), code);
            EXPECT_EQ(layout->shownText(), tx("Supply", "Approvisionnement"));
            EXPECT_FALSE(layout->isEnabled());
        }
        applyUiLocale(shown);
    }
};

// The sale layout the supply-input module stored, while the sign-in could not
// read the modules (the server errs, the connection closes, the answer is not
// JSON, the right is refused), is shown as stored and cannot be chosen over:
// the view says the modules could not be read, and "Réessayer" once the
// server answers shows the module's layout as it does after a sign-in.
TEST_F(InputSettingsModulesUnreadWalk,
       AStoredSaleLayoutIsNotShownAsTheDefaultWhileTheModulesAreUnread)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(awaited(ModuleService::installModule("SUPPLY_INPUT")).response, true);
    SessionCycleWalk session(window.get(), static_cast<RootView *>(root));
    ASSERT_TRUE(session.signOut());
    failReads("/Module/GetAll", ReadFailure::serverError);
    ASSERT_TRUE(session.signIn("admin", "admin"));
    GeneralSettingsPage *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    auto *input = tab<InputConfigurationSettingsView>(settings, kConfigurationTabIndex);
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(waitUntil([&] { return input->loadCount() > 0 && !input->isLoading(); }, 10s));
    ZavoDropdownButton *layout = input->dropdown("sale.input.type");
    const auto unread = [input] { return input->findChild<ReadFailurePanel *>("modulesUnread"); };
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        ASSERT_EQ(layout->value().toString().toStdString(), "supply-input")
            << "the default layout is shown as the stored one";
        EXPECT_EQ(layout->shownText(), tx("Supply", "Approvisionnement"));
        EXPECT_FALSE(layout->isEnabled()) << "nothing to choose over the stored layout";
        EXPECT_FALSE(layout->choose(1));
        ASSERT_NE(unread(), nullptr);
        EXPECT_TRUE(unread()->isVisible());
        EXPECT_EQ(unread()->message(),
                  tx("The modules could not be read.", "Les modules n'ont pas pu être lus."));
        deleteFaults();
        failReads("/Module/GetAll", failure);
        clearToasts();
        click(unread()->retryButton());
        ASSERT_TRUE(waitUntil([&] { return !toasts(ToastKind::error).isEmpty(); }, 10s))
            << "the failed read is told";
    }
    EXPECT_TRUE(unread()->isVisible());
    EXPECT_FALSE(input->editedValues().contains("sale.input.type"));
    expectOnlyLayoutAcrossLanguages(layout, "supply-input");
    deleteFaults();
    click(unread()->retryButton());
    ASSERT_TRUE(waitUntil([&] { return !unread()->isVisible(); }, 10s));
    EXPECT_EQ(layout->value().toString().toStdString(), "supply-input");
    EXPECT_FALSE(layout->isEnabled()) << "the module's layout is not chosen here";
    expectOnlyLayoutAcrossLanguages(layout, "supply-input");
    const auto stored = awaited(ConfigurationService::getInputsConfigs());
    ASSERT_TRUE(stored.response);
    EXPECT_EQ(configurationValue(*stored.response, "sale.input.type"),
              QStringLiteral("supply-input"));
}

} // namespace
} // namespace zavo::testing
