#include "integration_fixture.h"
#include "services/audit/audit_service.h"
#include "services/company/company_service.h"
#include "services/document/document_service.h"
#include "services/mail/mail_service.h"
#include "services/sale/sale_service.h"

namespace zavo::testing {
namespace {

using RefCompanyIntegrationTest = SignedInServerTest;

TEST_F(RefCompanyIntegrationTest, CompanyUpdateIsAuditedAndReadBack)
{
    const auto company = awaited(CompanyService::get());
    ASSERT_TRUE(company.response) << company.getErrorMessage().toStdString();
    CompanyInfoUpdate body = CompanyInfoUpdate::fromCompanyInfo(*company.response);
    body.legalNotice2 = "Escompte : néant";
    const auto saved = awaited(CompanyService::update(body));
    ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    EXPECT_EQ(saved.response->legalNotice2, QString("Escompte : néant"));
    EXPECT_EQ(saved.response->capital, company.response->capital);
    EXPECT_EQ(causeCode(awaited(CompanyService::create(CompanyInfoCreate{}))), "COMPANY_EXISTS");

    AuditFilter filter;
    filter.region = "general";
    filter.tables = QList<QString>{"gen_company_info"};
    const auto history = awaited(AuditService::searchAudits(filter));
    ASSERT_TRUE(history.response) << history.getErrorMessage().toStdString();
    ASSERT_FALSE(history.response->dataList.isEmpty());
    const AuditTableChange &change = history.response->dataList.first().tables.first();
    EXPECT_EQ(change.action, "UPDATE");
    EXPECT_EQ(change.fields.first().label, "legalNotice2");
    EXPECT_TRUE(awaited(AuditService::searchValueListAudits("COUNTRY", filter)).response);
}

TEST_F(RefCompanyIntegrationTest, AccountsDocumentsAndSending)
{
    const auto accounts = awaited(MailService::getAll());
    ASSERT_TRUE(accounts.response) << accounts.getErrorMessage().toStdString();
    ASSERT_GE(accounts.response->dataList.size(), 2);

    MailBaseCreate create;
    create.mail = "achats@example.org";
    create.senderName = "Achats";
    create.smtpMailData = {"achats", "clear-secret", "smtp.example.org", 587, "TLS"};
    const auto created = awaited(MailService::create(create));
    ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    EXPECT_EQ(created.response->smtpMailData->password, "");
    MailBaseUpdate update{"SMTP", "achats@example.org", "Service achats", "", std::nullopt};
    EXPECT_EQ(awaited(MailService::update(created.response->id, update)).response->senderName,
              "Service achats");
    EXPECT_EQ(awaited(MailService::get(created.response->id)).response->mail, "achats@example.org");
    const auto linked = awaited(MailService::createWithCode(
        {"Compta", "compta@example.org", {"GOOGLE", "code", "verifier", "http://127.0.0.1:1/"}}));
    ASSERT_TRUE(linked.response) << linked.getErrorMessage().toStdString();
    EXPECT_EQ(linked.response->oAuth2MailData->provider, "GOOGLE");
    EXPECT_EQ(awaited(MailService::del(created.response->id)).response, true);
    EXPECT_EQ(causeCode(awaited(MailService::get(created.response->id))), "NOT_FOUND");

    const auto document = awaited(DocumentService::get("SALE_DELIVERY_NOTE"));
    ASSERT_TRUE(document.response) << document.getErrorMessage().toStdString();
    EXPECT_TRUE(document.response->hasSendingAddress());
    DocumentUpdate docUpdate{document.response->mailId,
                             "BL {id}",
                             "Bonjour",
                             {{"TO", "MAIL", "quai@example.org"}}};
    EXPECT_EQ(awaited(DocumentService::update(document.response->id, docUpdate))
                  .response->templateSubject,
              "BL {id}");

    // The proposed mail attaches the printed document: it needs a real delivery note.
    SaleFilter deliveryNotes;
    deliveryNotes.page = 1;
    deliveryNotes.status = QList<QString>{"C"};
    const auto notes = awaited(SaleService::getSales(deliveryNotes));
    ASSERT_TRUE(notes.response && !notes.response->dataList.isEmpty());
    const qint64 noteId = notes.response->dataList.first().id;
    const auto proposed = awaited(MailService::getMailDefault("SALE_DELIVERY_NOTE", noteId, true));
    ASSERT_TRUE(proposed.response) << proposed.getErrorMessage().toStdString();
    EXPECT_EQ(proposed.response->content.subject, "BL " + QString::number(noteId));
    EXPECT_EQ(proposed.response->content.attachments.size(), 1);
    EXPECT_EQ(awaited(
                  MailService::sendMailWithContext("SALE_DELIVERY_NOTE", noteId, *proposed.response))
                  .response,
              true);
    EXPECT_EQ(awaited(MailService::directSendMailWithContext("SALE_DELIVERY_NOTE", noteId)).response,
              true);
    SendMailParameter hostile = *proposed.response;
    hostile.content.subject = "x\r\nBcc: all@example.org";
    EXPECT_EQ(causeCode(awaited(MailService::sendMail(hostile))), "INVALID_REQUEST");
}

} // namespace
} // namespace zavo::testing
