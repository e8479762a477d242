#include "pages/settings/edi_and_volumes/import_edi/import_task_create_dialog.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/settings/common/settings_form_submit.h"
#include "pages/settings/edi_and_volumes/import_edi/import_task_texts.h"
#include "pages/settings/edi_and_volumes/settings_master_detail.h"
#include "services/data_import/import_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_elevated_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <tuple>

namespace zavo {

namespace {

QString volumeRequiredText()
{
    return tx("Remote volume is required", "Le volume distant est requis");
}

EdiImportConfigInputs newTaskInputs()
{
    EdiImportConfigInputs inputs;
    inputs.format = QStringLiteral("QTR-MARVELIN");
    return inputs;
}

} // namespace

ImportTaskCreateDialog::ImportTaskCreateDialog(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ImportTaskCreateDialog"));
    m_reported.format = QStringLiteral("QTR-MARVELIN");
    const Scale scale = Scale::of(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(12)));
    auto *stackHolder = new QWidget(this);
    m_stack = new QStackedLayout(stackHolder);
    m_stack->addWidget(buildForm());
    auto *busy = new QWidget(stackHolder);
    auto *busyColumn = new QVBoxLayout(busy);
    busyColumn->addWidget(new ZavoLoader(busy), 0, Qt::AlignCenter);
    m_stack->addWidget(busy);
    column->addWidget(stackHolder, 1);

    std::tie(m_cancel, m_create) = addSettingsCreationButtons(this, column, "importTaskCreate");
    connect(m_cancel, &QAbstractButton::clicked, this, [this] {
        DialogHelper::close(this, QVariant(false));
    });
    connect(m_create, &QAbstractButton::clicked, this, &ImportTaskCreateDialog::createImportTask);
}

QWidget *ImportTaskCreateDialog::buildForm()
{
    auto *form = new QWidget(this);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(this).sh(12)));
    auto *volumeId = new QLineEdit(form);
    volumeId->hide();
    ZavoTextFormSelectorOptions volume;
    volume.label = tx("Remote volume", "Volume distant");
    volume.listType = ETypeList::remoteVolume;
    volume.idController = volumeId;
    volume.codeFlex = 1;
    volume.valueFlex = 2;
    volume.validator = [this](const std::optional<QString> &) -> std::optional<QString> {
        return m_volumeId ? std::nullopt : std::optional<QString>(volumeRequiredText());
    };
    volume.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
        m_volumeId = item ? std::optional<qint64>(item->id) : std::nullopt;
        if (m_volumeId)
            m_volumeError->hide();
    };
    m_volume = new ZavoTextFormSelector(volume, form);
    m_volume->setObjectName(QStringLiteral("importTaskCreateVolume"));
    column->addWidget(m_volume);
    m_volumeError = new QLabel(volumeRequiredText(), form);
    m_volumeError->setObjectName(QStringLiteral("importTaskCreateVolumeError"));
    QPalette palette = m_volumeError->palette();
    palette.setColor(QPalette::WindowText, QColor(Palette::kErrorText));
    m_volumeError->setPalette(palette);
    m_volumeError->hide();
    column->addWidget(m_volumeError);

    m_path = new ZavoTextForm(tx("File path", "Chemin du fichier"), form);
    m_path->setObjectName(QStringLiteral("importTaskCreatePath"));
    m_path->setPlaceholder(tx("/imports/sales.csv", "/imports/ventes.csv"));
    m_path->setApplyValidators(false);
    m_pattern = new ZavoTextForm(tx("File pattern", "Pattern de fichier"), form);
    m_pattern->setObjectName(QStringLiteral("importTaskCreatePattern"));
    m_pattern->setPlaceholder(tx("*.csv or sales_*.csv", "*.csv ou ventes_*.csv"));
    m_pattern->setApplyValidators(false);
    column->addWidget(m_path);
    column->addWidget(m_pattern);
    column->addWidget(settingsSectionHeading(tx("Import settings", "Paramètres d'import"), form));
    m_config = new ZavoEdiImportConfigView(newTaskInputs(),
                                           [this](const EdiImportConfig &config) {
                                               m_reported = config;
                                           },
                                           form);
    column->addWidget(m_config);
    return form;
}

ImportTaskCreate ImportTaskCreateDialog::body() const
{
    return importTaskCreateOf(m_volumeId, m_path->text(), m_pattern->text(), m_reported);
}

bool ImportTaskCreateDialog::validateForm()
{
    const bool valid = m_volumeId.has_value();
    m_volumeError->setVisible(!valid);
    m_volume->codeField()->validate();
    return valid;
}

void ImportTaskCreateDialog::setBusy(bool busy)
{
    m_busy = busy;
    m_stack->setCurrentIndex(busy ? 1 : 0);
    m_cancel->setEnabled(!busy);
    m_create->setEnabled(!busy);
}

void ImportTaskCreateDialog::createImportTask()
{
    if (m_busy || !validateForm())
        return;
    submitSettingsForm(
        this,
        ImportService::createImportTaskAsync(body()),
        [this](bool busy) { setBusy(busy); },
        [this](const ImportTask &) { DialogHelper::close(this, QVariant(true)); });
}

} // namespace zavo

#include "moc_import_task_create_dialog.cpp"
