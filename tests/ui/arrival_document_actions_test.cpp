// The arrival editor's "Actions" menu per status, origin, type, invoice and
// the user's right to reverse purchases, written out in full for each state;
// the Delete button, the mail document and the right read from the profile.
#include "helpers/user_rights.h"
#include "l10n/ui_language.h"
#include "models/arrival/arrival_header.h"
#include "models/mail/mail_view_parameters.h"
#include "models/user/user_profile.h"
#include "pages/arrival/arrival_detail_view/actions/arrival_document_actions.h"

#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

namespace zavo {
namespace {

using A = ArrivalDocumentAction;

ArrivalHeader arrivalHeaderOf(const char *status, const char *origin, const char *type, bool invoiced)
{
    ArrivalHeader header;
    header.id = 12;
    header.status = QString::fromLatin1(status);
    header.statusOrigin = QString::fromLatin1(origin);
    header.type = QString::fromLatin1(type);
    if (invoiced)
        header.invoiceId = 120;
    return header;
}

class ArrivalDocumentActionsTest : public ::testing::Test
{
protected:
    void SetUp() override { applyUiLocale(QLocale(QLocale::French, QLocale::France)); }
    void TearDown() override { applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

TEST_F(ArrivalDocumentActionsTest, EachStateOffersItsEntriesInOrderAndReversalsNeedTheRight)
{
    struct Case
    {
        const char *status;
        const char *origin;
        const char *type;
        bool invoiced;
        bool mayReverse;
        QList<A> menu;
    };
    const QList<A> tail{A::mail, A::duplicate, A::deposits, A::costs, A::history};
    const QList<A> invoicedTail{A::mail, A::duplicate, A::history};
    const Case cases[] = {
        // A quote turns into an order; nothing to print yet.
        {"Q", "Q", "ORDER", false, true, QList<A>{A::quoteToOrder} + tail},
        {"O", "O", "ORDER", false, true, QList<A>{A::confirm} + tail},
        {"P", "Q", "ORDER", false, false, QList<A>{A::confirm, A::printQuote} + tail},
        // Received: credit note, then validation; the earlier stages print again.
        {"C", "Q", "ORDER", false, true,
         QList<A>{A::creditNote, A::validate, A::printOrderNote, A::printQuote} + tail},
        {"C", "O", "CREDIT_NOTE", false, true, QList<A>{A::validate, A::printOrderNote} + tail},
        {"C", "C", "ORDER", false, true, QList<A>{A::creditNote, A::validate} + tail},
        // Validated: devalidated only with the right; no costs any more.
        {"V", "O", "ORDER", false, true,
         {A::devalidate, A::printOrderNote, A::mail, A::duplicate, A::deposits, A::history}},
        {"V", "O", "ORDER", false, false,
         {A::printOrderNote, A::mail, A::duplicate, A::deposits, A::history}},
        // Invoiced: the invoice is removed only with the right; the supply note prints.
        {"V", "Q", "ORDER", true, true,
         QList<A>{A::deInvoice, A::printSupplyNote, A::printOrderNote, A::printQuote} + invoicedTail},
        {"V", "C", "ORDER", true, false, QList<A>{A::printSupplyNote} + invoicedTail},
        {"C", "C", "ORDER", true, true,
         QList<A>{A::deInvoice, A::creditNote, A::validate, A::printSupplyNote} + invoicedTail},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.status) + " from " + c.origin + " " + c.type
                     + (c.invoiced ? " invoiced" : "") + (c.mayReverse ? " with the right" : ""));
        const ArrivalHeader header = arrivalHeaderOf(c.status, c.origin, c.type, c.invoiced);
        QStringList got, expected;
        for (A action : ArrivalDocumentActions::available(header, c.mayReverse))
            got << ArrivalDocumentActions::title(action);
        for (A action : c.menu)
            expected << ArrivalDocumentActions::title(action);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(ArrivalDocumentActions::canDelete(header, c.mayReverse), !c.invoiced && c.mayReverse);
    }
}

TEST_F(ArrivalDocumentActionsTest, EntriesCarryTheirTextsDangerAndPrintedStatus)
{
    EXPECT_EQ(ArrivalDocumentActions::title(A::deInvoice), "Défacturer la commande");
    EXPECT_EQ(ArrivalDocumentActions::description(A::deInvoice), "Supprimer la facture liée à cette commande");
    EXPECT_EQ(ArrivalDocumentActions::title(A::devalidate), "Dévalider la commande");
    EXPECT_EQ(ArrivalDocumentActions::description(A::validate), "Valider la commande");
    EXPECT_EQ(ArrivalDocumentActions::description(A::history), std::nullopt);
    for (A action : {A::deInvoice, A::devalidate})
        EXPECT_TRUE(ArrivalDocumentActions::isDanger(action));
    for (A action : {A::validate, A::confirm, A::duplicate, A::history})
        EXPECT_FALSE(ArrivalDocumentActions::isDanger(action));
    EXPECT_EQ(ArrivalDocumentActions::printedStatus(A::printSupplyNote), "C");
    EXPECT_EQ(ArrivalDocumentActions::printedStatus(A::printOrderNote), "O");
    EXPECT_EQ(ArrivalDocumentActions::printedStatus(A::printQuote), "Q");
    EXPECT_EQ(ArrivalDocumentActions::printedStatus(A::mail), std::nullopt);

    applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(ArrivalDocumentActions::title(A::deInvoice), "Uninvoice the order");
    EXPECT_EQ(ArrivalDocumentActions::title(A::creditNote), "Faire un avoir");
}

TEST_F(ArrivalDocumentActionsTest, TheMailSendsTheInvoiceElseTheDocumentOfTheStatus)
{
    struct Case
    {
        const char *status;
        bool invoiced;
        const char *typeDoc; // nullptr: nothing is sent
        qint64 id;
    };
    const Case cases[] = {
        {"V", true, "ARRIVAL_INVOICE", 120},   {"Q", false, "ARRIVAL_QUOTE", 12},
        {"O", false, "ARRIVAL_ORDER", 12},     {"P", false, "ARRIVAL_ORDER", 12},
        {"C", false, "ARRIVAL_DELIVERY_NOTE", 12}, {"V", false, "ARRIVAL_DELIVERY_NOTE", 12},
        {"L", false, nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        const auto mail = ArrivalDocumentActions::mailDocument(arrivalHeaderOf(c.status, "O", "ORDER", c.invoiced));
        if (!c.typeDoc) {
            EXPECT_FALSE(mail.has_value());
            continue;
        }
        ASSERT_TRUE(mail.has_value());
        EXPECT_EQ(mail->typeDoc, QString::fromLatin1(c.typeDoc));
        EXPECT_EQ(mail->documentId, c.id);
    }
    EXPECT_EQ(ArrivalDocumentActions::auditTableOrder(),
              (QMap<QString, int>{{"arr_header", 0}, {"arr_detail", 10}}));
}

TEST_F(ArrivalDocumentActionsTest, TheRightToDeleteIsReadFromTheProfile)
{
    const auto profile = [](const char *code, const char *key, bool canDelete) {
        UserProfile p;
        p.code = QString::fromLatin1(code);
        Right right;
        right.key = QString::fromLatin1(key);
        right.canDelete = canDelete;
        right.canUpdate = true;
        p.rights = {right};
        return p;
    };
    const UserProfile granted = profile("OPERATOR", "arrival", true);
    const UserProfile refused = profile("OPERATOR", "arrival", false);
    const UserProfile otherKey = profile("OPERATOR", "sale", true);
    const UserProfile admin = profile("ADMIN", "sale", false);
    EXPECT_TRUE(UserRights::mayDelete(&granted, UserRights::kArrival));
    EXPECT_FALSE(UserRights::mayDelete(&refused, UserRights::kArrival));
    EXPECT_FALSE(UserRights::mayDelete(&otherKey, UserRights::kArrival));
    EXPECT_TRUE(UserRights::mayDelete(&admin, UserRights::kArrival)) << "the administrator holds every right";
    EXPECT_FALSE(UserRights::mayDelete(nullptr, UserRights::kArrival));
}

} // namespace
} // namespace zavo
