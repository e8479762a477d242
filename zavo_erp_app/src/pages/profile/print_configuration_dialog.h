#pragma once

// The dialog of the printing tab that adds or changes one document type's
// printer: the document type, the printer, direct printing on or off.
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace zavo {

class ZavoDropdownButton;
class ZavoElevatedButton;
class ZavoSwitch;

struct PrintConfigurationChoice
{
    QString documentType;
    QString printerName;
    bool directPrintEnabled = false;
};

class PrintConfigurationDialog : public QWidget
{
    Q_OBJECT
public:
    using LabelFunction = std::function<QString(const QString &code)>;
    using OnConfirm = std::function<void(const PrintConfigurationChoice &)>;

    // Ok hands the choice to `onConfirm` (which saves), then closes the dialog.
    // `documentType` is the edited type (none for a new entry); the document
    // list offers every type not configured yet, and the edited one.
    PrintConfigurationDialog(QStringList printers,
                             QStringList documentTypes,
                             std::optional<QString> documentType,
                             std::optional<QString> printerName,
                             bool directPrintEnabled,
                             LabelFunction label,
                             QStringList configuredTypes,
                             OnConfirm onConfirm,
                             QWidget *parent = nullptr);

    // The types the document list offers, in the order given.
    static QStringList offeredTypes(const QStringList &documentTypes,
                                    const QStringList &configuredTypes,
                                    const std::optional<QString> &edited);

    QString title() const;
    ZavoDropdownButton *documentChoice() const { return m_document; }
    ZavoDropdownButton *printerChoice() const { return m_printer; }
    ZavoSwitch *directPrintSwitch() const { return m_switch; }
    ZavoElevatedButton *okButton() const { return m_ok; }
    ZavoElevatedButton *cancelButton() const { return m_cancel; }
    const PrintConfigurationChoice &choice() const { return m_choice; }

private:
    void refreshOk();

    bool m_editing;
    PrintConfigurationChoice m_choice;
    OnConfirm m_onConfirm;
    ZavoDropdownButton *m_document = nullptr;
    ZavoDropdownButton *m_printer = nullptr;
    ZavoSwitch *m_switch = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
    ZavoElevatedButton *m_ok = nullptr;
};

} // namespace zavo
