#include "pages/profile/profile_parameters_view.h"

#include "components/small/zavo_switch.h"
#include "components/zavo_loader.h"
#include "extensions/folder_print_configuration_store.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/app_localizations.h"
#include "l10n/tx.h"
#include "models/printing/folder_print_configuration.h"
#include "notifier/app_context.h"
#include "notifier/providers/print_provider.h"
#include "pages/profile/print_configuration_dialog.h"
#include "printing/printer_backend.h"
#include "services/app_config.h"
#include "services/settings_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

ZavoElevatedButton *iconButton(KitIcon icon,
                               ThemeColour colour,
                               const QString &objectName,
                               QWidget *parent)
{
    auto *button = new ZavoElevatedButton(QString(), parent);
    button->setObjectName(objectName);
    followThemeIcon(button, icon, std::move(colour));
    button->setBackgroundColor(QColor(Qt::transparent));
    return button;
}

} // namespace

DocumentConfigurationItem::DocumentConfigurationItem(const QString &documentType,
                                                     const QString &label,
                                                     const QString &printerName,
                                                     bool directPrintEnabled,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_documentType(documentType)
{
    setObjectName(QStringLiteral("printConfigurationRow"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const Scale scale = Scale::of(this);
    auto *name = new QLabel(label, this);
    name->setObjectName(QStringLiteral("printRowLabel"));
    name->setFont(ZavoTheme::font(TextStyle::titleSmall, scale, QFont::Bold));
    auto *printer = new QLabel(printerName, this);
    printer->setObjectName(QStringLiteral("printRowPrinter"));
    printer->setTextFormat(Qt::PlainText);
    auto *texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(printer);

    m_switch = new ZavoSwitch(
        QStringLiteral("Impression directe"),
        directPrintEnabled,
        [this](bool on) { emit directPrintChanged(m_documentType, on); },
        this);
    m_switch->setObjectName(QStringLiteral("printRowSwitch"));
    m_edit = iconButton(KitIcon::pencil,
                        themeColour(&ThemeSpec::onSurface),
                        QStringLiteral("printRowEdit"),
                        this);
    m_edit->setToolTip(QStringLiteral("Modifier"));
    connect(m_edit, &QAbstractButton::clicked, this, [this] { emit editRequested(m_documentType); });
    m_delete = iconButton(
        KitIcon::bin,
        [] { return QColor(Palette::kError); },
        QStringLiteral("printRowDelete"),
        this);
    m_delete->setToolTip(QStringLiteral("Supprimer"));
    connect(m_delete, &QAbstractButton::clicked, this, [this] {
        emit deleteRequested(m_documentType);
    });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, int(scale.sh(4)), 0, int(scale.sh(4)));
    row->addLayout(texts, 1);
    row->addWidget(m_switch);
    row->addWidget(m_edit);
    row->addWidget(m_delete);
}

ProfileParametersView::ProfileParametersView(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_provider(context.printers())
{
    setObjectName(QStringLiteral("ProfileParametersView"));
    const Scale scale = Scale::of(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("printTitle"));
    m_title->setFont(ZavoTheme::font(TextStyle::titleLarge, scale, QFont::Bold));
    m_subtitle = new QLabel(this);
    m_subtitle->setObjectName(QStringLiteral("printSubtitle"));
    m_subtitle->setWordWrap(true);

    m_states = new QStackedWidget(this);
    m_progress = new ZavoLoader(m_states);
    m_progress->setObjectName(QStringLiteral("printLoading"));
    m_warning = new QLabel(m_states);
    m_warning->setObjectName(QStringLiteral("printNoPrinter"));
    m_warning->setAlignment(Qt::AlignCenter);
    m_warning->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid %3;"
                       " border-radius: 6px; padding: 12px; }")
            .arg(Palette::css(Palette::kCautionFill),
                 Palette::css(Palette::kCautionText),
                 Palette::css(Palette::kWarning)));
    m_listPage = new QWidget(m_states);
    m_caption = new QLabel(m_listPage);
    m_caption->setObjectName(QStringLiteral("printCaption"));
    m_rowsBox = new QWidget(m_listPage);
    m_rowsLayout = new QVBoxLayout(m_rowsBox);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->addStretch(1); // rows stay at the top
    auto *scroll = new QScrollArea(m_listPage);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_rowsBox);
    m_add = new ZavoElevatedButton(QString(), m_listPage);
    m_add->setObjectName(QStringLiteral("printAdd"));
    m_add->setIcon(kitIcon(KitIcon::add, Qt::white));
    connect(m_add, &QAbstractButton::clicked, this, [this] { showConfigurationDialog(); });
    auto *listColumn = new QVBoxLayout(m_listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->addWidget(m_caption);
    listColumn->addWidget(scroll, 1);
    listColumn->addWidget(m_add, 0, Qt::AlignLeft);
    m_states->addWidget(m_progress);
    m_states->addWidget(m_warning);
    m_states->addWidget(m_listPage);

    auto *column = new QVBoxLayout(this);
    const int padding = int(scale.sf(16));
    column->setContentsMargins(padding, padding, padding, padding);
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
    column->addWidget(m_states, 1);

    connect(&m_provider, &PrintProvider::changed, this, &ProfileParametersView::rebuild);
    retranslate();
    rebuild();
    QTimer::singleShot(0, this, &ProfileParametersView::loadPrinters);
}

QStringList ProfileParametersView::documentTypes()
{
    return printerSettingDocumentTypes();
}

QString ProfileParametersView::documentTypeLabel(const QString &code)
{
    return AppLocalizations::current().templateSettingsType(code);
}

void ProfileParametersView::loadPrinters()
{
    m_loadingPrinters = true;
    rebuild();
    m_printers = PrinterBackend::instance().printerNames();
    m_loadingPrinters = false;
    m_initialised = true;
    rebuild();
}

QList<DocumentConfigurationItem *> ProfileParametersView::rows() const
{
    return m_rowsBox->findChildren<DocumentConfigurationItem *>(Qt::FindDirectChildrenOnly);
}

void ProfileParametersView::rebuild()
{
    if (!m_initialised || m_loadingPrinters) {
        m_states->setCurrentWidget(m_progress);
        return;
    }
    if (m_printers.isEmpty()) {
        m_states->setCurrentWidget(m_warning);
        return;
    }
    for (DocumentConfigurationItem *row : rows())
        delete row;
    const auto &entries = m_provider.configuration().documentConfigs;
    for (const DocumentPrinterConfig &entry : entries) {
        auto *row = new DocumentConfigurationItem(entry.documentType,
                                                  documentTypeLabel(entry.documentType),
                                                  entry.printerName,
                                                  entry.directPrintEnabled,
                                                  m_rowsBox);
        connect(row, &DocumentConfigurationItem::editRequested, this, [this](const QString &type) {
            showConfigurationDialog(type);
        });
        // The switch and the delete button save without waiting; deleting asks nothing.
        connect(row, &DocumentConfigurationItem::deleteRequested, this, [this](const QString &type) {
            QTimer::singleShot(0, this, [this, type] {
                m_provider.removeDocumentPrinterConfiguration(type);
                savePrintConfiguration();
            });
        });
        connect(row,
                &DocumentConfigurationItem::directPrintChanged,
                this,
                [this](const QString &type, bool on) {
                    QTimer::singleShot(0, this, [this, type, on] {
                        m_provider.setDirectPrintEnabled(type, on);
                        savePrintConfiguration();
                    });
                });
        m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, row);
    }
    m_caption->setVisible(!entries.isEmpty());
    m_add->setVisible(entries.size() < documentTypes().size());
    m_states->setCurrentWidget(m_listPage);
}

void ProfileParametersView::showConfigurationDialog(const std::optional<QString> &documentType)
{
    std::optional<QString> printer;
    bool direct = false;
    if (documentType) {
        printer = m_provider.getPrinterForDocument(*documentType);
        direct = m_provider.isDirectPrintEnabled(*documentType);
    }
    QStringList configured;
    for (const DocumentPrinterConfig &entry : m_provider.configuration().documentConfigs)
        configured.append(entry.documentType);

    QPointer<ProfileParametersView> self(this);
    auto *content = new PrintConfigurationDialog(
        m_printers,
        documentTypes(),
        documentType,
        printer,
        direct,
        &ProfileParametersView::documentTypeLabel,
        configured,
        [self](const PrintConfigurationChoice &choice) {
            if (!self)
                return;
            self->m_provider.setDocumentPrinterConfiguration(choice.documentType,
                                                             choice.printerName,
                                                             choice.directPrintEnabled);
            self->savePrintConfiguration();
        });
    auto *header = new ZavoDialogModalHeader(content->title());
    header->setObjectName(QStringLiteral("printDialogHeader"));
    DialogHelper::customDialog(this, header, content);
}

void ProfileParametersView::savePrintConfiguration()
{
    const std::optional<User> &user = AppConfig::user();
    const QString userId = user ? QString::number(user->id) : QString();
    const Folder *folder = AppConfig::getFolder();
    const QString folderId = folder ? folder->zavoId : QString();
    if (userId.isEmpty()) {
        qDebug().noquote() << QStringLiteral("Impossible de sauvegarder: userId est vide");
        return;
    }
    FolderPrintConfigurationStore::setPrintConfiguration(userId,
                                                         folderId,
                                                         m_provider.configuration());
    if (const std::optional<QString> error = SettingsService::saveAppConfig())
        DialogHelper::showNotification(this, *error, ToastKind::error);
}

void ProfileParametersView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        rebuild();
    }
    QWidget::changeEvent(event);
}

void ProfileParametersView::retranslate()
{
    m_title->setText(tx("Direct printing configuration", "Configuration d'impression directe"));
    m_subtitle->setText(
        tx("Configure for each printer which document types to print automatically",
           "Configurez pour chaque imprimante les types de documents à imprimer automatiquement"));
    m_warning->setText(
        tx("No printers detected on this computer", "Aucune imprimante détectée sur ce poste"));
    m_caption->setText(tx("Select document types to print automatically:",
                          "Sélectionnez les types de documents à imprimer automatiquement :"));
    m_add->setText(tx("Add", "Ajouter"));
}

} // namespace zavo

#include "moc_profile_parameters_view.cpp"
