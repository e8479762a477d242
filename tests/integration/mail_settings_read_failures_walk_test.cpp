// The issuing screens (delivery notes, invoices, statements, supply notes and
// tariffs) against the demo server whose read of their mail settings fails:
// the server errs, the connection closes, the answer is not JSON or the right
// is refused. Their e-mail card says the settings could not be read, not that
// no address is configured, mailing stays off, and "Réessayer" reads them
// again once the server answers.
#include "components/small/zavo_banners.h"
#include "components/zavo_checkbox.h"
#include "helpers/dialog_helper.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "pages/arrival/arrival_dashboard_view/arrival_batch_views.h"
#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/tariff/views/tariff_edition_view.h"
#include "services/document/document_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "wait_for.h"

#include <QAbstractButton>

#include <functional>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

// A screen: how it is built, the document kind whose settings it reads, and
// the names of its e-mail card's warning, retry and send box.
struct MailingScreen
{
    const char *name;
    const char *kind;
    std::function<QWidget *()> make;
    const char *warning;
    const char *retry;
    const char *sendBox;
};

class MailSettingsReadFailuresWalk : public SignedInModulesShellTest
{
protected:
    static QList<MailingScreen> screens()
    {
        return {
            {"delivery note edition",
             "SALE_DELIVERY_NOTE",
             createSaleDeliveryNoteEditionView,
             "issuingNoSender",
             "issuingSenderRetry",
             "issuingSendMail"},
            {"invoice edition",
             "SALE_INVOICE",
             createSaleInvoiceEditionView,
             "invoiceEditionNoSender",
             "invoiceEditionSenderRetry",
             "invoiceEditionMail"},
            {"statement edition",
             "SALE_INVOICE_STATEMENT",
             createSaleInvoiceStatementEditionView,
             "issuingNoSender",
             "issuingSenderRetry",
             "issuingSendMail"},
            {"supply note edition",
             "ARRIVAL_DELIVERY_NOTE",
             createArrivalSupplyNoteEditionView,
             "supplyNoteNoSender",
             "supplyNoteSenderRetry",
             "supplyNoteMail"},
            {"tariff edition",
             "CUSTOMER_TARIFF",
             [] { return new TariffEditionView; },
             "editionSender",
             "editionSenderRetry",
             "editionMail"},
        };
    }

    QWidget *open(const MailingScreen &screen)
    {
        QWidget *shown = screen.make();
        DialogHelper::customDialog(window.get(), new ZavoDialogModalHeader(screen.name), shown);
        return waitUntil([&] { return shown->isVisible(); }, 10s) ? shown : nullptr;
    }

    // What the card says once the settings are read: the sender, or that none is set.
    static bool hasSender(const char *kind)
    {
        const auto document = awaited(DocumentService::get(QString::fromLatin1(kind))).response;
        return document && document->hasSendingAddress();
    }
};

TEST_F(MailSettingsReadFailuresWalk, MailSettingsThatCannotBeReadAreToldAndReadAgain)
{
    const auto keep = keepToastsUp();
    const QString unread
        = tx("The email settings could not be read: nothing can be sent by email.",
             "Les paramètres d'email n'ont pas pu être lus : rien ne peut être envoyé par email.");
    for (const MailingScreen &screen : screens()) {
        const bool sender = hasSender(screen.kind);
        for (const ReadFailure failure : readFailures()) {
            SCOPED_TRACE(std::string(screen.name) + ", " + failureName(failure).toStdString());
            failReads("/Document/Get", failure);
            dismissToasts();
            QWidget *shown = open(screen);
            ASSERT_NE(shown, nullptr);
            auto *warning = shown->findChild<ZavoBanner *>(screen.warning);
            auto *sendBox = shown->findChild<ZavoCheckbox *>(screen.sendBox);
            ASSERT_TRUE(warning && sendBox);
            ASSERT_TRUE(waitUntil([&] { return !toasts(ToastKind::error).isEmpty(); }, 10s))
                << "the failure is told";
            zavo::test::processEventsFor(100ms);
            EXPECT_TRUE(warning->isVisible());
            EXPECT_EQ(warning->message().toStdString(), unread.toStdString());
            EXPECT_FALSE(sendBox->value().value_or(false));
            EXPECT_FALSE(sendBox->isEnabled());

            deleteFaults();
            auto *retry = shown->findChild<QAbstractButton *>(screen.retry);
            ASSERT_TRUE(retry && retry->isVisible()) << "read again";
            click(retry);
            ASSERT_TRUE(waitUntil([&] { return !retry->isVisible(); }, 10s));
            EXPECT_NE(warning->message(), unread);
            EXPECT_EQ(sendBox->value().value_or(false), sender);
            EXPECT_EQ(sendBox->isEnabled(), sender);
            closeTopDialog();
            ASSERT_TRUE(waitUntil([&] { return topLayer() == nullptr; }, 10s));
        }
    }
}

} // namespace
} // namespace zavo::testing
