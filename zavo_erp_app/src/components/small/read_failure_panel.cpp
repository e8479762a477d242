#include "components/small/read_failure_panel.h"

#include "components/small/zavo_banners.h"
#include "l10n/tx.h"
#include "theme/components/zavo_elevated_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zavo {

ReadFailurePanel::ReadFailurePanel(ReadFailureText message, QWidget *parent)
    : QWidget(parent)
    , m_text(message)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_warning = new ZavoWarningBox(QString(), this);
    column->addWidget(m_warning);
    m_retry = new ZavoElevatedButton(QString(), this);
    connect(m_retry, &QAbstractButton::clicked, this, &ReadFailurePanel::retryClicked);
    auto *row = new QHBoxLayout;
    row->addWidget(m_retry);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    retranslate();
}

QString ReadFailurePanel::message() const
{
    return m_warning->message();
}

void ReadFailurePanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void ReadFailurePanel::retranslate()
{
    m_warning->setMessage(tx(m_text.english, m_text.french));
    m_retry->setText(tx("Retry", "Réessayer"));
}

} // namespace zavo

#include "moc_read_failure_panel.cpp"
