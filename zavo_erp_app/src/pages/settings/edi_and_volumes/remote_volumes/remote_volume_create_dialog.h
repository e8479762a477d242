#pragma once

// The creation of a remote volume: code and name required, the protocol
// ("LOCAL" or "SFTP", which sets the port to 22), host, port (445 at first),
// user, masked password, path. It closes with true once the server has
// created the volume; a refusal shows the server's message and keeps every
// entry.
#include "pages/settings/edi_and_volumes/remote_volumes/remote_volume_texts.h"

#include <QWidget>

class QVBoxLayout;

namespace zavo {

class ZavoDropdownButton;
class ZavoElevatedButton;
class ZavoTextForm;

class RemoteVolumeCreateDialog : public QWidget
{
    Q_OBJECT
public:
    explicit RemoteVolumeCreateDialog(QWidget *parent = nullptr);

    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *nameField() const { return m_name; }
    ZavoDropdownButton *protocolField() const { return m_protocol; }
    ZavoTextForm *portField() const { return m_port; }
    ZavoTextForm *hostField() const { return m_host; }
    ZavoTextForm *userField() const { return m_user; }
    ZavoTextForm *passwordField() const { return m_password; }
    ZavoTextForm *pathField() const { return m_path; }
    ZavoElevatedButton *createButton() const { return m_create; }
    bool isBusy() const { return m_busy; }

    void chooseProtocol(const QString &protocol);
    RemoteVolumeCreate body() const;
    void createVolume();

private:
    ZavoTextForm *addField(const QString &label, const char *name);
    bool validateForm();
    void setBusy(bool busy);

    QString m_protocolValue = QStringLiteral("LOCAL");
    bool m_busy = false;
    QVBoxLayout *m_column = nullptr;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_name = nullptr;
    ZavoTextForm *m_complements = nullptr;
    ZavoDropdownButton *m_protocol = nullptr;
    ZavoTextForm *m_host = nullptr;
    ZavoTextForm *m_port = nullptr;
    ZavoTextForm *m_user = nullptr;
    ZavoTextForm *m_password = nullptr;
    ZavoTextForm *m_path = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
    ZavoElevatedButton *m_create = nullptr;
};

} // namespace zavo
