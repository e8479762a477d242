#include "pages/settings/edi_and_volumes/remote_volumes/remote_volume_create_dialog.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/settings/common/settings_form_submit.h"
#include "pages/settings/edi_and_volumes/settings_master_detail.h"
#include "services/data_import/remote_volume_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QVBoxLayout>

#include <tuple>

namespace zavo {

namespace {

ZavoFieldValidator volumeRequired(QString message)
{
    return [message](const std::optional<QString> &text) -> std::optional<QString> {
        return text && !text->trimmed().isEmpty() ? std::nullopt : std::optional<QString>(message);
    };
}

} // namespace

RemoteVolumeCreateDialog::RemoteVolumeCreateDialog(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RemoteVolumeCreateDialog"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(int(Scale::of(this).sh(10)));
    m_code = addField(QStringLiteral("Code *"), "remoteVolumeCreateCode");
    m_code->setValidator(volumeRequired(tx("Code is required", "Le code est requis")));
    m_name = addField(tx("Name", "Nom") + QStringLiteral(" *"), "remoteVolumeCreateName");
    m_name->setValidator(volumeRequired(tx("Name is requried", "Le nom est requis")));
    for (ZavoTextForm *required : {m_code, m_name}) {
        required->setApplyValidators(true);
        required->setAutovalidateMode(ZavoAutovalidateMode::OnUnfocus);
    }
    m_complements = addField(tx("Complements", "Compléments"), "remoteVolumeCreateComplements");
    auto *protocol = new ZavoDropdownButtonFormField(
        tx("Protocol", "Protocole") + QStringLiteral(" *"),
        {{QStringLiteral("LOCAL"), QStringLiteral("LOCAL")},
         {QStringLiteral("SFTP"), QStringLiteral("SFTP")}},
        QStringLiteral("LOCAL"),
        [this](const QVariant &value) { chooseProtocol(value.toString()); },
        this);
    protocol->setObjectName(QStringLiteral("remoteVolumeCreateProtocol"));
    m_protocol = protocol->button();
    m_column->addWidget(protocol);
    m_host = addField(tx("Host", "Hôte"), "remoteVolumeCreateHost");
    m_host->setPlaceholder(tx("192.168.1.100 or server.example.com",
                              "192.168.1.100 ou serveur.exemple.fr"));
    m_port = addField(QStringLiteral("Port"), "remoteVolumeCreatePort");
    m_port->setFormatters({remoteVolumePortFormatter()});
    m_port->setText(QStringLiteral("445"));
    m_user = addField(tx("User", "Utilisateur"), "remoteVolumeCreateUser");
    m_password = addField(tx("Password", "Mot de passe"), "remoteVolumeCreatePassword");
    m_password->setPassword(true);
    m_path = addField(tx("Path", "Chemin"), "remoteVolumeCreatePath");
    m_path->setPlaceholder(QStringLiteral("/shared/documents"));

    std::tie(m_cancel, m_create) = addSettingsCreationButtons(this, m_column, "remoteVolumeCreate");
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { DialogHelper::close(this); });
    connect(m_create, &QAbstractButton::clicked, this, &RemoteVolumeCreateDialog::createVolume);
}

ZavoTextForm *RemoteVolumeCreateDialog::addField(const QString &label, const char *name)
{
    auto *field = new ZavoTextForm(label, this);
    field->setObjectName(QString::fromLatin1(name));
    field->setApplyValidators(false);
    m_column->addWidget(field);
    return field;
}

void RemoteVolumeCreateDialog::chooseProtocol(const QString &protocol)
{
    if (protocol.isEmpty())
        return;
    m_protocolValue = protocol;
    m_protocol->setValue(protocol);
    if (protocol == QStringLiteral("SFTP"))
        m_port->setText(QStringLiteral("22"));
}

RemoteVolumeCreate RemoteVolumeCreateDialog::body() const
{
    RemoteVolumeEntries typed;
    typed.code = m_code->text();
    typed.name = m_name->text();
    typed.complements = m_complements->text();
    typed.protocol = m_protocolValue;
    typed.host = m_host->text();
    typed.port = m_port->text();
    typed.username = m_user->text();
    typed.password = m_password->text();
    typed.path = m_path->text();
    return remoteVolumeCreateOf(typed);
}

bool RemoteVolumeCreateDialog::validateForm()
{
    const bool code = !m_code->validate().has_value();
    const bool name = !m_name->validate().has_value();
    return code && name && !m_protocolValue.isEmpty();
}

void RemoteVolumeCreateDialog::setBusy(bool busy)
{
    m_busy = busy;
    m_cancel->setEnabled(!busy);
    m_create->setEnabled(!busy);
    m_create->setText(busy ? QStringLiteral("…") : tx("Create", "Créer"));
}

void RemoteVolumeCreateDialog::createVolume()
{
    if (m_busy || !validateForm())
        return;
    submitSettingsForm(
        this,
        RemoteVolumeService::create(body()),
        [this](bool busy) { setBusy(busy); },
        [this](const RemoteVolume &) { DialogHelper::close(this, QVariant(true)); });
}

} // namespace zavo

#include "moc_remote_volume_create_dialog.cpp"
