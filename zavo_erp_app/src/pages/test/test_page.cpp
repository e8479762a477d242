/*
 * Shows the audit view set to the tables and region of the customer scope, with no single record
 * chosen, as the sole content of a grey page. The view gets its search function from outside, here
 * AuditService::searchAudits, and the page adds no logic of its own.
 */
#include "pages/test/test_page.h"

#include "components/audit/audit_view.h"
#include "services/audit/audit_scopes.h"
#include "styles/zavo_palette.h"

#include <QVBoxLayout>

namespace zavo {

TestPage::TestPage(QWidget *parent)
    : QWidget(parent)
    , m_audit(new AuditView(std::nullopt,
                            AuditScopes::customer().tables,
                            AuditScopes::customer().region,
                            {},
                            &AuditService::searchAudits,
                            this))
{
    setObjectName(QStringLiteral("TestPage"));
    // A child widget does not paint its own background by default. Without this the grey set in
    // the palette below would not show around the view.
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(Palette::kNeutral100));
    setPalette(grey);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(m_audit);
}

} // namespace zavo

#include "moc_test_page.cpp"
