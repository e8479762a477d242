#include "helpers/update_dialog.h"

#include "helpers/dialog_helper.h"
#include "styles/zavo_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

QLabel *smallText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    label->setFont(font);
    return label;
}

// The confirmation's content: closes its dialog with true or false.
QWidget *confirmationContent(bool mandatory)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("updateConfirmation"));
    auto *column = new QVBoxLayout(content);
    auto *title = new QLabel(QStringLiteral("Installation prête"), content);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    auto *text
        = new QLabel(QStringLiteral(
                         "L'installateur a été téléchargé. Voulez-vous l'exécuter maintenant ?\n\n"
                         "L'application va se fermer."),
                     content);
    text->setWordWrap(true);
    column->addWidget(text);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    if (!mandatory) {
        auto *cancel = new QPushButton(QStringLiteral("Annuler"), content);
        cancel->setObjectName(QStringLiteral("confirmCancel"));
        QObject::connect(cancel, &QPushButton::clicked, content, [content] {
            DialogHelper::closeWith(content, false);
        });
        buttons->addWidget(cancel);
    }
    auto *install = new QPushButton(QStringLiteral("Installer"), content);
    install->setObjectName(QStringLiteral("confirmInstall"));
    install->setDefault(true);
    QObject::connect(install, &QPushButton::clicked, content, [content] {
        DialogHelper::closeWith(content, true);
    });
    buttons->addWidget(install);
    column->addLayout(buttons);
    return content;
}

} // namespace

WindowsUpdateDialog::WindowsUpdateDialog(UpdateInfo info, QWidget *parent)
    : QWidget(parent)
    , m_info(std::move(info))
    , m_title(new QLabel(this))
    , m_error(new QLabel(this))
    , m_progress(new QProgressBar(this))
    , m_progressText(smallText(QStringLiteral("Téléchargement en cours..."), this))
    , m_install(new QPushButton(this))
    , m_quit(new QPushButton(QStringLiteral("Quitter l'application"), this))
{
    setObjectName(QStringLiteral("windowsUpdateDialog"));
    setMinimumWidth(440);
    const bool forced = m_info.mandatory;
    auto *column = new QVBoxLayout(this);

    m_title->setText(forced ? QStringLiteral("⚠️ Mise à jour obligatoire")
                            : QStringLiteral("🎉 Mise à jour disponible"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    m_title->setFont(titleFont);
    column->addWidget(m_title);

    column->addWidget(new QLabel(QStringLiteral("Version actuelle: ") + m_info.current, this));
    auto *latest = new QLabel(this);
    latest->setTextFormat(Qt::RichText);
    latest->setText(QStringLiteral("Nouvelle version: <b style=\"color:%1\">%2</b>")
                        .arg(Palette::css(forced ? Palette::kErrorText : Palette::kPositiveDark),
                             m_info.latest.toHtmlEscaped()));
    column->addWidget(latest);

    if (forced) {
        auto *box
            = smallText(QStringLiteral(
                            "⚠️ Cette mise à jour est obligatoire pour continuer à utiliser "
                            "l'application."),
                        this);
        box->setObjectName(QStringLiteral("forcedNotice"));
        box->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid %2; "
                                          "border-radius: 4px; padding: 8px; color: %3; }")
                               .arg(Palette::css(Palette::kCautionFill),
                                    Palette::css(Palette::kCautionStrong),
                                    Palette::css(Palette::kCautionText)));
        column->addWidget(box);
    }
    if (!m_info.notes.isEmpty()) {
        auto *heading = new QLabel(QStringLiteral("Notes de version:"), this);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        column->addWidget(heading);
        column->addWidget(smallText(m_info.notes, this));
    }
    m_progress->setRange(0, 0);
    column->addWidget(m_progress);
    column->addWidget(m_progressText);
    m_error->setObjectName(QStringLiteral("updateError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::kErrorText)));
    m_error->hide();
    column->addWidget(m_error);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    if (!forced) {
        m_later = new QPushButton(QStringLiteral("Plus tard"), this);
        m_later->setObjectName(QStringLiteral("updateLater"));
        connect(m_later, &QPushButton::clicked, this, [this] { DialogHelper::close(this); });
        buttons->addWidget(m_later);
    }
    m_quit->setObjectName(QStringLiteral("updateQuit"));
    m_quit->hide();
    connect(m_quit, &QPushButton::clicked, this, [] { WindowsVersionChecker::exitApplication(0); });
    buttons->addWidget(m_quit);
    m_install->setObjectName(QStringLiteral("updateInstall"));
    if (forced)
        m_install->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: white; padding: 4px 12px; }")
                .arg(Palette::css(Palette::kErrorText)));
    connect(m_install, &QPushButton::clicked, this, &WindowsUpdateDialog::downloadAndInstall);
    buttons->addWidget(m_install);
    column->addLayout(buttons);
    setDownloading(false);
}

WindowsUpdateDialog *WindowsUpdateDialog::open(QWidget *context, const UpdateInfo &info)
{
    auto *dialog = new WindowsUpdateDialog(info);
    CustomDialogOptions options;
    options.barrierDismissible = false;
    options.escapeDismissible = !info.mandatory;
    options.initialFocus = dialog->installButton();
    DialogHelper::customDialog(context, nullptr, dialog, options);
    return dialog;
}

QString WindowsUpdateDialog::titleText() const
{
    return m_title->text();
}

void WindowsUpdateDialog::setDownloading(bool downloading)
{
    m_downloading = downloading;
    m_install->setText(downloading ? QStringLiteral("Téléchargement...")
                                   : QStringLiteral("Télécharger et installer"));
    m_install->setEnabled(!downloading);
    if (m_later)
        m_later->setEnabled(!downloading);
    m_quit->setEnabled(!downloading);
    m_progress->setVisible(downloading);
    m_progressText->setVisible(downloading);
}

void WindowsUpdateDialog::downloadAndInstall()
{
    if (m_downloading)
        return;
    m_error->hide();
    setDownloading(true);
    WindowsVersionChecker::downloadInstaller(m_info.installerUrl, m_info.installerFileName)
        .then(this, [this](const std::optional<QString> &path) { onDownloaded(path); });
}

void WindowsUpdateDialog::onDownloaded(const std::optional<QString> &path)
{
    qDebug().noquote() << QStringLiteral("Installer téléchargé à: ")
                              + path.value_or(QStringLiteral("null"));
    if (!path) {
        setDownloading(false);
        DialogHelper::showNotification(this,
                                       QStringLiteral("Erreur lors du téléchargement"),
                                       ToastKind::error);
        return;
    }
    const bool forced = m_info.mandatory;
    CustomDialogOptions options;
    options.barrierDismissible = !forced;
    options.escapeDismissible = true;
    QWidget *content = confirmationContent(forced);
    const QString saved = *path;
    DialogHelper::custom<bool>(this, nullptr, content, options)
        .then(this, [this, saved](std::optional<bool> answer) { onConfirmed(saved, answer); });
    emit confirmationOpened(content);
}

void WindowsUpdateDialog::onConfirmed(const QString &path, std::optional<bool> answer)
{
    if (answer.value_or(false)) {
        const InstallerStart start = WindowsVersionChecker::runInstallerAndExit(path);
        if (start.started)
            return;
        // Refused or not startable: say why and leave a way on, another try
        // or, for a forced update, quitting.
        setDownloading(false);
        m_error->setText(start.error);
        m_error->show();
        m_quit->setVisible(m_info.mandatory);
        return;
    }
    if (m_info.mandatory) {
        WindowsVersionChecker::exitApplication(0);
        return;
    }
    setDownloading(false);
}

} // namespace zavo

#include "moc_update_dialog.cpp"
