/*
 * Shows a message and a refresh button, centred in the space given. setText() replaces the
 * message, and a click is passed on as refreshRequested() for the owner to act on: the panel
 * itself reads nothing.
 */
#include "pages/settings/company_and_documents/settings_error_panel.h"

#include "extensions/scale.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

SettingsErrorPanel::SettingsErrorPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("settingsErrorPanel"));
    auto *column = new QVBoxLayout(this);
    // This stretch and the one after the button share the spare height equally, which keeps the
    // text and the button in the middle.
    column->addStretch(1);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("settingsErrorText"));
    m_text->setAlignment(Qt::AlignCenter);
    // Without wrapping, a long message would widen the panel's minimum width to its own length.
    m_text->setWordWrap(true);
    column->addWidget(m_text);
    m_refresh = new ZavoElevatedButton(QString(), this);
    m_refresh->setObjectName(QStringLiteral("settingsRefresh"));
    m_refresh->setIcon(kitIcon(KitIcon::sync, Qt::black));
    m_refresh->setBackgroundColor(QColor(Qt::white));
    m_refresh->setForegroundColor(QColor(Qt::black));
    const Scale scale = Scale::of(parent);
    m_refresh->setFixedButtonSize(QSizeF(scale.sw(160), scale.sh(25)));
    followLanguage(m_refresh, [this] { m_refresh->setText(tx("Refresh", "Rafraîchir")); });
    connect(m_refresh, &QAbstractButton::clicked, this, &SettingsErrorPanel::refreshRequested);
    column->addWidget(m_refresh, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void SettingsErrorPanel::setText(const QString &text)
{
    m_text->setText(text);
}

QString SettingsErrorPanel::text() const
{
    return m_text->text();
}

} // namespace zavo

#include "moc_settings_error_panel.cpp"
