/*
 * Builds the form on top of one `m_choice`, which starts from the constructor's arguments and is
 * changed in place by the two dropdowns and the switch. A dropdown change also runs `refreshOk()`,
 * so Ok is enabled only while both a document type and a printer are set. Ok passes a copy of
 * `m_choice` to the callback and then closes the dialog; Cancel closes it without calling back.
 * `offeredTypes()` decides beforehand which document types can be picked.
 */
#include "pages/profile/print_configuration_dialog.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/zavo_switch.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

PrintConfigurationDialog::PrintConfigurationDialog(QStringList printers,
                                                   QStringList documentTypes,
                                                   std::optional<QString> documentType,
                                                   std::optional<QString> printerName,
                                                   bool directPrintEnabled,
                                                   LabelFunction label,
                                                   QStringList configuredTypes,
                                                   OnConfirm onConfirm,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_editing(documentType.has_value())
    , m_choice{documentType.value_or(QString()), printerName.value_or(QString()), directPrintEnabled}
    , m_onConfirm(std::move(onConfirm))
{
    setObjectName(QStringLiteral("PrintConfigurationDialog"));
    const Scale scale = Scale::of(this);
    setMinimumWidth(int(scale.sw(520)));

    QList<DropdownEntry> documents;
    // The entry's value is the type's code, and `label` supplies only the text shown, so
    // `m_choice.documentType` holds a code whatever the label says.
    for (const QString &code : offeredTypes(documentTypes, configuredTypes, documentType))
        documents.append({code, label(code), true, {}});
    m_document = new ZavoDropdownButton(this);
    m_document->setObjectName(QStringLiteral("printDialogDocument"));
    m_document->setEntries(documents);
    // An empty string in `m_choice` stands for "nothing chosen" and is given to the dropdown as a
    // null QVariant. The handler is connected after this, so setting the first value does not go
    // through it.
    m_document->setValue(m_choice.documentType.isEmpty() ? QVariant()
                                                         : QVariant(m_choice.documentType));
    connect(m_document, &ZavoDropdownButton::chosen, this, [this](const QVariant &value) {
        m_choice.documentType = value.toString();
        refreshOk();
    });

    // A stored printer that this computer no longer lists stays choosable, marked.
    QList<DropdownEntry> printerEntries;
    for (const QString &name : printers)
        printerEntries.append({name, name, true, {}});
    // Only the label carries the mark; the value stays the bare name. With printers A and B and a
    // stored C, the list ends with "C (not found)", and confirming without a new pick passes on C.
    // Without this entry the preset value would match nothing in the list.
    if (!m_choice.printerName.isEmpty() && !printers.contains(m_choice.printerName))
        printerEntries.append({m_choice.printerName,
                               m_choice.printerName + tx(" (not found)", " (introuvable)"),
                               true,
                               {}});
    m_printer = new ZavoDropdownButton(this);
    m_printer->setObjectName(QStringLiteral("printDialogPrinter"));
    m_printer->setEntries(printerEntries);
    m_printer->setValue(m_choice.printerName.isEmpty() ? QVariant()
                                                       : QVariant(m_choice.printerName));
    connect(m_printer, &ZavoDropdownButton::chosen, this, [this](const QVariant &value) {
        m_choice.printerName = value.toString();
        refreshOk();
    });

    // The switch writes straight to `m_choice` and skips `refreshOk()`, because Ok does not depend
    // on direct printing: either position is a complete choice.
    m_switch = new ZavoSwitch(
        QStringLiteral("Impression directe"),
        m_choice.directPrintEnabled,
        [this](bool on) { m_choice.directPrintEnabled = on; },
        this);
    m_switch->setObjectName(QStringLiteral("printDialogDirectPrint"));

    auto *documentCaption = new QLabel(QStringLiteral("Document"), this);
    auto *printerCaption = new QLabel(this);
    followLanguage(printerCaption,
                   [printerCaption] { printerCaption->setText(tx("Printer", "Imprimante")); });

    m_cancel = new ZavoElevatedButton(QString(), this);
    m_cancel->setObjectName(QStringLiteral("printDialogCancel"));
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { DialogHelper::close(this); });
    followLanguage(m_cancel, [this] { m_cancel->setText(tx("Cancel", "Annuler")); });
    m_ok = new ZavoElevatedButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("printDialogOk"));
    TypedDataGuard::markSaves(m_ok); // "Ok" keeps the choice
    connect(m_ok, &QAbstractButton::clicked, this, [this] {
        // The callback works on a copy, so nothing it triggers in this dialog can change the
        // values it was handed. An empty callback is skipped, and the dialog still closes.
        const PrintConfigurationChoice chosen = m_choice;
        if (m_onConfirm)
            m_onConfirm(chosen);
        DialogHelper::close(this);
    });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(int(scale.sh(8)));
    column->addWidget(documentCaption);
    column->addWidget(m_document);
    column->addWidget(printerCaption);
    column->addWidget(m_printer);
    column->addWidget(m_switch);
    column->addSpacing(int(scale.sh(8)));
    column->addLayout(buttons);
    // This needs `m_ok` to exist, so it runs at the end. A new entry starts with Ok disabled, an
    // edited one with both values starts with it enabled.
    refreshOk();
}

QStringList PrintConfigurationDialog::offeredTypes(const QStringList &documentTypes,
                                                   const QStringList &configuredTypes,
                                                   const std::optional<QString> &edited)
{
    // Given types A, B, C with A and B configured, a new entry is offered C, while editing B
    // offers B and C. The loop walks `documentTypes` alone, so an edited type that is not in it is
    // not offered.
    QStringList offered;
    for (const QString &code : documentTypes)
        if (!configuredTypes.contains(code) || (edited && code == *edited))
            offered.append(code);
    return offered;
}

QString PrintConfigurationDialog::title() const
{
    // The mode is fixed at construction by whether a document type was passed, so choosing a type
    // later does not turn "Add" into "Update".
    return m_editing ? tx("Update", "Modification") : tx("Add", "Ajouter");
}

void PrintConfigurationDialog::refreshOk()
{
    m_ok->setEnabled(!m_choice.documentType.isEmpty() && !m_choice.printerName.isEmpty());
}

} // namespace zavo

#include "moc_print_configuration_dialog.cpp"
