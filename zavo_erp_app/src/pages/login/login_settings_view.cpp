#include "pages/login/login_settings_view.h"

#include "core/zavo_config.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/login/folder_new_view.h"
#include "services/app_config.h"
#include "services/settings_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_card.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPromise>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kListBackground = Palette::kListBackground;
constexpr QRgb kDetailColour = Palette::kMutedStatus;
constexpr QRgb kDeleteColour = Palette::kErrorText;

} // namespace

LoginSettingsView::LoginSettingsView(QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel)
    , m_add(new QToolButton)
    , m_list(new QWidget)
    , m_listColumn(new QVBoxLayout(m_list))
{
    setObjectName(QStringLiteral("loginSettingsView"));
    const QSizeF content = ZavoTheme::getModalContentSize(parent ? parent : this);
    setFixedSize(std::max(480, int(content.width())), std::max(320, int(content.height())));

    // The card takes the middle half of the width.
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("loginSettingsCard"));
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(0);

    auto *appBar = new QWidget;
    appBar->setObjectName(QStringLiteral("loginSettingsAppBar"));
    appBar->setAutoFillBackground(true);
    auto *barRow = new QHBoxLayout(appBar);
    barRow->setContentsMargins(16, 8, 8, 8);
    m_title->setObjectName(QStringLiteral("loginSettingsTitle"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    m_title->setFont(titleFont);
    m_add->setObjectName(QStringLiteral("loginSettingsAdd"));
    m_add->setAutoRaise(true);
    followThemeIcon(m_add, KitIcon::add, themeIconColour(&ThemeSpec::primary), 24);
    m_add->setIconSize(QSize(24, 24));
    barRow->addWidget(m_title, 1);
    barRow->addWidget(m_add);
    cardColumn->addWidget(appBar);

    m_list->setObjectName(QStringLiteral("loginSettingsList"));
    m_list->setAutoFillBackground(true);
    QPalette listPalette = m_list->palette();
    listPalette.setColor(QPalette::Window, QColor::fromRgba(kListBackground));
    m_list->setPalette(listPalette);
    m_listColumn->setContentsMargins(8, 8, 8, 8);
    m_listColumn->setSpacing(6);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_list);
    cardColumn->addWidget(scroll, 1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(card, 2);
    row->addStretch(1);

    connect(m_add, &QToolButton::clicked, this, [this] { onAddPressed(); });
    retranslate();
    reload();
}

QList<QWidget *> LoginSettingsView::folderCards() const
{
    QList<QWidget *> cards;
    for (int i = 0; i < m_listColumn->count(); ++i)
        if (QWidget *widget = m_listColumn->itemAt(i)->widget())
            cards.append(widget);
    return cards;
}

void LoginSettingsView::reload()
{
    while (QLayoutItem *item = m_listColumn->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    for (const Folder &folder : AppConfig::folders())
        m_listColumn->addWidget(folderCard(folder));
    m_listColumn->addStretch(1);
}

QString LoginSettingsView::shownName(const Folder &folder)
{
    // Stored one byte a character; shown decoded, as everywhere else.
    return AppConfig::displayText(folder.zavoId) + QStringLiteral(" - ")
           + AppConfig::displayText(folder.name);
}

QWidget *LoginSettingsView::folderCard(const Folder &folder)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *firstLine = new QHBoxLayout;
    auto *name = new QLabel(shownName(folder));
    name->setObjectName(QStringLiteral("loginSettingsFolderName"));
    name->setTextFormat(Qt::PlainText);
    auto *remove = new QToolButton;
    remove->setObjectName(QStringLiteral("loginSettingsDelete"));
    remove->setAutoRaise(true);
    remove->setIcon(kitIcon(KitIcon::bin, QColor::fromRgba(kDeleteColour), 20));
    remove->setIconSize(QSize(20, 20));
    firstLine->addWidget(name, 1);
    firstLine->addWidget(remove);
    column->addLayout(firstLine);
    auto *detail = new QLabel(
        QStringLiteral("API: %1 - UP: %2")
            .arg(folder.api, folder.isUp ? QStringLiteral("true") : QStringLiteral("false")));
    detail->setObjectName(QStringLiteral("loginSettingsFolderDetail"));
    detail->setTextFormat(Qt::PlainText);
    QFont small = detail->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    detail->setFont(small);
    detail->setStyleSheet(
        QStringLiteral("color: #%1;").arg(kDetailColour & 0xFFFFFF, 6, 16, QLatin1Char('0')));
    column->addWidget(detail);

    auto *card = new ZavoCard(content);
    card->setObjectName(QStringLiteral("loginSettingsFolder"));
    card->setPadding(QMarginsF(12, 8, 8, 8));
    connect(remove, &QToolButton::clicked, this, [this, folder] { deleteConfig(folder); });
    return card;
}

QFuture<void> LoginSettingsView::deleteConfig(const Folder &folder)
{
    const QString message = tx("You are about to delete the folder:\n",
                               "Vous êtes sur le point de supprimer le dossier :\n")
                            + shownName(folder)
                            + tx("\nDo you want to continue?", "\nVoulez vous continuer ?");
    ConfirmOptions options;
    options.cancelText = tx("No", "Non");
    return DialogHelper::confirm(this, message, tx("Warning", "Attention"), options)
        .then(this, [this, folder](std::optional<bool> answer) {
            if (answer != true)
                return;
            QList<Folder> &folders = AppConfig::folders();
            folders.removeIf([&folder](const Folder &f) {
                return f.zavoId == folder.zavoId && f.api == folder.api;
            });
            // Whichever folder went, the first one left is selected; with none
            // left the old identifier stays and matches nothing.
            if (!folders.isEmpty())
                ZavoConfig::setInstance(
                    ZavoConfig::instance().copyWith(std::nullopt, folders.first().zavoId));
            if (const std::optional<QString> error = SettingsService::saveAppConfig())
                DialogHelper::showNotification(this,
                                               tx("The folder list was not saved",
                                                  "La liste des dossiers n'a pas été enregistrée"),
                                               ToastKind::error,
                                               *error);
            reload();
        });
}

QFuture<void> LoginSettingsView::onAddPressed()
{
    return FolderNewView::open(this, false).then(this, [this](const std::optional<Folder> &) {
        reload();
    });
}

void LoginSettingsView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void LoginSettingsView::retranslate()
{
    m_title->setText(tx("Folders accessible on this computer", "Dossiers accessible sur ce poste"));
    m_add->setToolTip(tx("Add a folder", "Ajouter un dossier"));
}

} // namespace zavo

#include "moc_login_settings_view.cpp"
