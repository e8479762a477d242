#include "components/small/read_failure_panel.h"

#include "components/small/zavo_banners.h"
#include "l10n/tx.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zavo {

ReadFailurePanel::ReadFailurePanel(const QString &message, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ZavoWarningBox(message, this));
    m_retry = new ZavoElevatedButton(tx("Retry", "Réessayer"), this);
    connect(m_retry, &QAbstractButton::clicked, this, &ReadFailurePanel::retryClicked);
    auto *row = new QHBoxLayout;
    row->addWidget(m_retry);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
}

} // namespace zavo

#include "moc_read_failure_panel.cpp"
