// A record changed through the client shows its change, with the old and the
// new value, in the history timeline read from the local server.
#include "components/audit/audit_view.h"
#include "integration_fixture.h"
#include "l10n/db_translation_service.h"
#include "services/audit/audit_service.h"
#include "services/customer/customer_service.h"

#include <QLabel>

namespace zavo::testing {
namespace {

using AuditTimelineTest = SignedInServerTest;

// The labels of the scalar row whose first label reads `field`.
QList<QLabel *> rowLabels(const QWidget &view, const QString &field)
{
    // The search goes through all descendants of the view, and the first row whose leading label
    // matches wins, even if a later entry has a row for the same field.
    for (QWidget *row : view.findChildren<QWidget *>(QStringLiteral("auditScalarRow"))) {
        const QList<QLabel *> labels = row->findChildren<QLabel *>();
        if (!labels.isEmpty() && labels.first()->text() == field)
            return labels;
    }
    // An empty list stands for "no such row", which the caller turns into a failure by asking for
    // at least three labels.
    return {};
}

TEST_F(AuditTimelineTest, ACustomerRenamedThroughTheClientShowsBeforeAndAfter)
{
    const auto read = awaited(CustomerService::getCustomerByCode("C0004"));
    ASSERT_TRUE(read.response) << read.getErrorMessage().toStdString();
    Customer customer = *read.response;
    const QString before = customer.companyName;
    // Built from the name just read, the new value differs from it whatever the record holds, so
    // the update is a real change.
    const QString after = before + QStringLiteral(" (siège)");
    customer.companyName = after;
    const auto saved = awaited(
        CustomerService::updateCustomer(CustomerUpdate::fromCustomer(customer, false)));
    ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();

    AuditView view(customer.id,
                   QList<QString>{QStringLiteral("cus_customer")},
                   QStringLiteral("customer"),
                   {},
                   AuditService::searchAudits);
    view.resize(900, 700);
    view.show();
    // Both conditions are needed: a view that has not begun to load is not loading either, and
    // would pass with no entries.
    ASSERT_TRUE(zavo::test::waitUntil([&] { return !view.isLoading() && !view.entries().isEmpty(); },
                                      std::chrono::seconds(10)));

    // The test relies on the newest entry coming first, so that this one is the rename just saved.
    const AuditEntry &newest = view.entries().first();
    ASSERT_FALSE(newest.tables.isEmpty());
    EXPECT_EQ(newest.tables.first().action, "UPDATE");
    EXPECT_EQ(newest.tables.first().entityId, customer.id);
    EXPECT_EQ(newest.userName, QStringLiteral("Alice Martin")); // the demo administrator

    // The field under its readable name, not its key.
    const QString label = DbTranslationService::of(&view).get(QStringLiteral("cus_customer"),
                                                              QStringLiteral("companyName"));
    // Without this check a missing translation could go unnoticed, because the row would be looked
    // up and found under the raw key.
    EXPECT_NE(label, QStringLiteral("companyName"));
    const QList<QLabel *> labels = rowLabels(view, label);
    // Three labels are the least that can show a change: the field's name, the old value and the
    // new one.
    ASSERT_GE(labels.size(), 3) << "no timeline row for the changed field";
    QLabel *old = nullptr;
    QLabel *now = nullptr;
    // Whole texts are compared because the old name is also the beginning of the new one; a prefix
    // test would take the new label for the old. The loop's label hides the string of the same
    // name above.
    for (QLabel *label : labels) {
        if (label->text() == before)
            old = label;
        if (label->text() == after)
            now = label;
    }
    ASSERT_NE(old, nullptr) << "the old value is not shown";
    ASSERT_NE(now, nullptr) << "the new value is not shown";
    // Strike-out is what tells a reader which value was replaced, so it must be on the old value
    // and absent from the new.
    EXPECT_TRUE(old->font().strikeOut());
    EXPECT_FALSE(now->font().strikeOut());
}

} // namespace
} // namespace zavo::testing
