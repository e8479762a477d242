#include "pages/stat/stat_list_page.h"

#include "components/record_sheet/page_back_guard.h"
#include "components/record_sheet/travelling_writes.h"
#include "components/small/read_failure_panel.h"
#include "components/zavo_dialog_helper.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/json/json_fwd.h"
#include "models/statistic/stat_helpers.h"
#include "notifier/stat/stat_list_notifier.h"
#include "pages/stat/stat_list_cards.h"
#include "router/router.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace zavo {

namespace {

QString itemCountText(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" élément") : QStringLiteral(" éléments"));
}

QLabel *mutedLabel(const QString &text, TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(ZavoTheme::font(style, Scale::of(parent)));
    followTheme(label, [label] {
        const ThemeSpec &theme = ZavoTheme::current();
        label->setStyleSheet(QStringLiteral("color: %1;").arg(
            readableOnThemeFill(theme, theme.textFieldHint, theme.background).name()));
    });
    return label;
}

nlohmann::json folderIdJson(std::optional<qint64> id)
{
    return id ? nlohmann::json(*id) : nlohmann::json();
}

// The kit's mark for a template's icon; none: the dashboard mark.
std::optional<int> templateIcon(const QString &name)
{
    if (name == QLatin1String("trending_up"))
        return int(KitIcon::chartUp);
    if (name == QLatin1String("people_outline"))
        return int(KitIcon::person);
    if (name == QLatin1String("badge_outline"))
        return int(KitIcon::handshake);
    return std::nullopt;
}

const QColor kTemplateAccents[] = {QColor(0x1E88E5), QColor(0x43A047), QColor(0x8E24AA),
                                   QColor(0xFB8C00)};

} // namespace

StatListPage::StatListPage(QWidget *parent)
    : QWidget(parent)
    , m_n(new StatListNotifier(this))
{
    setObjectName(QStringLiteral("StatListPage"));
    m_writes = new TravellingWrites(this);
    new PageBackGuard(this, [this] { return confirmLeave(); });
    const Scale scale = Scale::of(this);
    auto *column = new QVBoxLayout(this);
    const int margin = int(scale.sf(16));
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(int(scale.sh(14)));
    column->addWidget(buildHeader());
    column->addWidget(buildTemplates());
    column->addWidget(buildBreadcrumbRow());

    m_content = new QStackedWidget(this);
    m_loader = new ZavoLoader(m_content);
    auto *scroll = new QScrollArea(m_content);
    scroll->setObjectName(QStringLiteral("statGridScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *holder = new QWidget(scroll);
    auto *holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    m_grid = new StatCardGrid(holder);
    holderColumn->addWidget(m_grid);
    holderColumn->addStretch(1);
    scroll->setWidget(holder);
    m_empty = new QWidget(m_content);
    m_empty->setObjectName(QStringLiteral("statEmptyState"));
    auto *emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch(1);
    auto *emptyIcon = new QLabel(m_empty);
    emptyIcon->setAlignment(Qt::AlignCenter);
    followTheme(emptyIcon, [emptyIcon] {
        emptyIcon->setPixmap(kitIcon(KitIcon::inventory, ZavoTheme::current().outline, 64).pixmap(64, 64));
    });
    emptyColumn->addWidget(emptyIcon);
    auto *emptyTitle = new QLabel(QStringLiteral("Ce dossier est vide"), m_empty);
    emptyTitle->setAlignment(Qt::AlignCenter);
    emptyTitle->setFont(ZavoTheme::font(TextStyle::titleMedium, scale));
    emptyColumn->addWidget(emptyTitle);
    auto *emptyHint = mutedLabel(QStringLiteral("Créez un tableau de bord ou un sous-dossier"),
                                 TextStyle::bodyMedium, m_empty);
    emptyHint->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyHint);
    emptyColumn->addStretch(2);
    m_content->addWidget(m_loader);
    m_content->addWidget(scroll);
    m_content->addWidget(m_empty);
    auto *unread = new ReadFailurePanel({"The folders and dashboards could not be read.",
                                         "Les dossiers et tableaux de bord n'ont pas pu être lus."},
                                        m_content);
    unread->setObjectName(QStringLiteral("statListUnread"));
    connect(unread, &ReadFailurePanel::retryClicked, this, [this] { m_n->loadData(); });
    m_unread = unread;
    m_content->addWidget(m_unread);
    column->addWidget(m_content, 1);

    connect(m_n, &StatListNotifier::changed, this, &StatListPage::rebuild);
    rebuild();
    m_n->loadData();
}

StatListPage::~StatListPage()
{
    m_n->dispose();
}

QWidget *StatListPage::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    auto *title = new QLabel(QStringLiteral("Statistiques"), header);
    title->setObjectName(QStringLiteral("statListTitle"));
    title->setFont(ZavoTheme::font(TextStyle::headlineSmall, Scale::of(this), QFont::DemiBold));
    texts->addWidget(title);
    texts->addWidget(mutedLabel(QStringLiteral("Créez vos propres tableaux de bord et explorez vos données"),
                                TextStyle::bodyMedium, header));
    row->addLayout(texts, 1);
    auto *create = new ZavoElevatedButton(QStringLiteral("Nouveau tableau"), header);
    create->setObjectName(QStringLiteral("statNewDashboard"));
    create->setIcon(kitIcon(KitIcon::add, Qt::white));
    connect(create, &QAbstractButton::clicked, this, [this] {
        openDashboardPage(nlohmann::json{{"initialFolderId", folderIdJson(m_n->currentFolderId())}});
    });
    row->addWidget(create, 0, Qt::AlignTop);
    return header;
}

QWidget *StatListPage::buildTemplates()
{
    auto *section = new QWidget(this);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mutedLabel(QStringLiteral("Démarrer à partir d'un modèle"), TextStyle::titleSmall, section));
    auto *row = new QHBoxLayout;
    row->setSpacing(int(Scale::of(this).sw(12)));
    int position = 0;
    for (const StatDashboardTemplate &entry : statDashboardTemplates()) {
        auto *tile = new StatListCard(StatCardKind::templateTile, entry.name, section);
        tile->setCaption(QStringLiteral("Modèle"));
        tile->setAccent(kTemplateAccents[position++ % 4]);
        tile->setKitIcon(templateIcon(entry.icon));
        tile->setMinimumHeight(int(Scale::of(this).sh(64)));
        connect(tile, &StatListCard::activated, this, [this, entry] {
            nlohmann::json widgets = nlohmann::json::array();
            for (const StatWidget &widget : entry.widgets)
                widgets.push_back(nlohmann::json(json::encode(widget)));
            openDashboardPage(nlohmann::json{{"initialFolderId", folderIdJson(m_n->currentFolderId())},
                                             {"initialName", entry.name.toStdString()},
                                             {"initialWidgets", widgets}});
        });
        row->addWidget(tile, 1);
        m_templates.append(tile);
    }
    column->addLayout(row);
    return section;
}

QWidget *StatListPage::buildBreadcrumbRow()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_chipRow = new QWidget(bar);
    auto *chips = new QHBoxLayout(m_chipRow);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(int(Scale::of(this).sw(6)));
    row->addWidget(m_chipRow);
    row->addStretch(1);
    m_newFolder = new ZavoElevatedButton(QStringLiteral("Nouveau dossier"), bar);
    m_newFolder->setObjectName(QStringLiteral("statNewFolder"));
    connect(m_newFolder, &QAbstractButton::clicked, this, [this] {
        holdChange(m_n->createFolder(this));
    });
    followTheme(m_newFolder, [this] { applyNewFolderLook(); });
    row->addWidget(m_newFolder);
    return bar;
}

// Outlined while it may be pressed; the kit's disabled look otherwise.
void StatListPage::applyNewFolderLook()
{
    const ThemeSpec &theme = ZavoTheme::current();
    const bool enabled = m_newFolder->isEnabled();
    m_newFolder->setBackgroundColor(enabled ? std::optional<QColor>(theme.background) : std::nullopt);
    m_newFolder->setForegroundColor(enabled ? std::optional<QColor>(theme.outlinedButtonForeground)
                                            : std::nullopt);
    m_newFolder->setBorderSide(enabled ? std::optional<BorderSide>(BorderSide{theme.outlinedButtonForeground, 1})
                                       : std::nullopt);
}

void StatListPage::rebuild()
{
    rebuildBreadcrumb();
    m_newFolder->setEnabled(m_n->canCreateSubFolder());
    applyNewFolderLook();
    if (m_n->isLoading()) {
        m_content->setCurrentWidget(m_loader);
        return;
    }
    rebuildGrid();
}

void StatListPage::rebuildBreadcrumb()
{
    auto *chips = static_cast<QHBoxLayout *>(m_chipRow->layout());
    while (QLayoutItem *item = chips->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    m_chips.clear();
    auto addChip = [this, chips](const QString &name, std::optional<qint64> id) {
        auto *chip = new StatListCard(StatCardKind::chip, name, m_chipRow);
        chip->setCurrent(id == m_n->currentFolderId());
        connect(chip, &StatListCard::activated, this, [this, id] { openFolder(id); });
        chips->addWidget(chip);
        m_chips.append(chip);
    };
    addChip(QStringLiteral("Statistiques"), std::nullopt);
    for (const StatFolder &folder : m_n->breadcrumb()) {
        chips->addWidget(mutedLabel(QStringLiteral("›"), TextStyle::titleMedium, m_chipRow));
        addChip(folder.name, folder.id);
    }
}

void StatListPage::rebuildGrid()
{
    // A folder whose folders or dashboards could not be read is not shown
    // with only part of them, nor as empty.
    QList<QWidget *> cards;
    if (!m_n->readFailed()) {
        for (const StatFolder &folder : m_n->currentFolders())
            cards.append(folderCard(folder));
        for (const StatDashboard &dashboard : m_n->currentDashboards())
            cards.append(dashboardCard(dashboard));
    }
    m_grid->setCards(cards);
    if (m_n->readFailed())
        m_content->setCurrentWidget(m_unread);
    else
        m_content->setCurrentIndex(cards.isEmpty() ? 2 : 1);
    if (m_opened && isVisible()) {
        for (StatListCard *card : this->cards())
            if (card->dragId() == m_opened)
                card->setFocus(Qt::OtherFocusReason);
        m_opened.reset();
    }
}

StatListCard *StatListPage::folderCard(const StatFolder &folder)
{
    auto *card = new StatListCard(StatCardKind::folder, folder.name);
    card->setCaption(itemCountText(m_n->folderItemCount(folder.id)));
    connect(card, &StatListCard::activated, this, [this, id = folder.id] { openFolder(id); });
    connect(card, &StatListCard::menuRequested, this, [this, folder](QWidget *anchor) {
        ZavoActionMenu::showFor(anchor,
                                {ActionItem{QStringLiteral("Renommer"), std::nullopt,
                                            [this, folder] { askRenameFolder(folder); }, QIcon(), false},
                                 ActionItem{QStringLiteral("Supprimer"), std::nullopt,
                                            [this, folder] { askDeleteFolder(folder); }, QIcon(), true}});
    });
    const qint64 folderId = folder.id;
    card->setDropRule(
        [this, folderId](qint64 dashboardId) {
            for (const StatDashboard &dashboard : m_n->dashboards())
                if (dashboard.id == dashboardId)
                    return dashboard.folderId != folderId;
            return false;
        },
        [this, folderId](qint64 dashboardId) { moveDroppedDashboard(dashboardId, folderId); });
    return card;
}

StatListCard *StatListPage::dashboardCard(const StatDashboard &dashboard)
{
    auto *card = new StatListCard(StatCardKind::dashboard, dashboard.name);
    card->setDetail(dashboard.description.value_or(QString()));
    card->setCaption(QString::number(dashboard.widgets.size()) + QStringLiteral(" widgets"));
    card->setPathLabel(m_n->folderPathLabel(dashboard.folderId).value_or(QString()));
    card->setDragId(dashboard.id);
    connect(card, &StatListCard::activated, this, [this, dashboard] {
        m_opened = dashboard.id;
        openDashboardPage(dashboard);
    });
    connect(card, &StatListCard::menuRequested, this, [this, dashboard](QWidget *anchor) {
        ZavoActionMenu::showFor(anchor,
                                {ActionItem{QStringLiteral("Supprimer"), std::nullopt,
                                            [this, dashboard] { askDeleteDashboard(dashboard); },
                                            QIcon(), true}});
    });
    return card;
}

QList<StatListCard *> StatListPage::cards() const
{
    QList<StatListCard *> out;
    for (QWidget *card : m_grid->cards())
        out.append(static_cast<StatListCard *>(card));
    return out;
}

bool StatListPage::showsEmptyState() const
{
    return m_content->currentWidget() == m_empty;
}

void StatListPage::openFolder(std::optional<qint64> folderId)
{
    m_n->navigateTo(folderId);
    m_n->loadData();
}

void StatListPage::openDashboardPage(std::any extra)
{
    Router *router = Router::of(this);
    if (!router)
        return;
    QPointer<StatListPage> self(this);
    // Back on the list, it reloads; a push ended by the window closing (the
    // list hidden under the dashboard) must not rebuild a window being torn down.
    router->push(QStringLiteral("/stat/view"), std::move(extra)).then(this, [self](std::any) {
        if (self && self->isVisible())
            self->m_n->loadData();
    });
}

void StatListPage::moveDroppedDashboard(qint64 dashboardId, qint64 folderId)
{
    for (const StatDashboard &dashboard : m_n->dashboards())
        if (dashboard.id == dashboardId) {
            holdChange(m_n->moveDashboard(dashboard, folderId, this));
            return;
        }
}

void StatListPage::askRenameFolder(const StatFolder &folder)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("statRenameFolder"));
    const Scale scale = Scale::of(this);
    auto *column = new QVBoxLayout(content);
    auto *field = new ZavoTextForm(QString(), content);
    field->setObjectName(QStringLiteral("statRenameField"));
    field->setPlaceholder(QStringLiteral("Nom du dossier"));
    field->setMaxLength(kStatNameLength);
    field->setText(folder.name);
    field->setFixedWidth(int(scale.sw(300)));
    column->addWidget(field);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(tx("Cancel", "Annuler"), content);
    cancel->setObjectName(QStringLiteral("statRenameCancel"));
    auto *rename = new ZavoElevatedButton(QStringLiteral("Renommer"), content);
    rename->setObjectName(QStringLiteral("statRenameConfirm"));
    buttons->addWidget(cancel);
    buttons->addWidget(rename);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, content, [content] { DialogHelper::close(content); });
    connect(rename, &QAbstractButton::clicked, content, [content, field] {
        DialogHelper::closeWith(content, field->text().trimmed());
    });
    auto *header = new ZavoDialogModalHeader(QStringLiteral("Renommer le dossier"));
    CustomDialogOptions options;
    options.initialFocus = field->lineEdit();
    QPointer<StatListPage> self(this);
    DialogHelper::custom<QString>(this, header, content, options)
        .then(this, [self, folder](std::optional<QString> name) {
            if (!self || !name || name->isEmpty() || *name == folder.name)
                return;
            self->holdChange(self->m_n->renameFolder(folder, *name, self));
        });
}

void StatListPage::askDeleteFolder(const StatFolder &folder)
{
    auto *message = new QLabel(QStringLiteral("Supprimer le dossier \"") + folder.name + QStringLiteral("\" ?"));
    message->setTextFormat(Qt::PlainText);
    QPointer<StatListPage> self(this);
    ZavoDialogHelper::confirm(this, message).then(this, [self, folder](bool yes) {
        if (self && yes)
            self->holdChange(self->m_n->deleteFolder(folder, self));
    });
}

void StatListPage::askDeleteDashboard(const StatDashboard &dashboard)
{
    auto *message = new QLabel(QStringLiteral("Supprimer ce tableau de bord ?"));
    QPointer<StatListPage> self(this);
    const qint64 id = dashboard.id;
    ZavoDialogHelper::confirm(this, message).then(this, [self, id](bool yes) {
        if (self && yes)
            self->holdChange(self->m_n->deleteDashboard(id, self));
    });
}

// Stored, a way out taken meanwhile goes on; refused, it is told and the page stays.
void StatListPage::holdChange(QFuture<void> answered)
{
    QPointer<StatListNotifier> notifier(m_n);
    TravellingWrites::holdUntilAnswered(this, answered.then(this, [notifier] {
        return notifier && !notifier->lastChangeRefused();
    }));
}

QFuture<bool> StatListPage::confirmLeave()
{
    if (!m_writes->travelling())
        return QtFuture::makeReadyFuture(true);
    return m_writes->leaveOnceWritten([] { return QtFuture::makeReadyFuture(true); });
}

} // namespace zavo

#include "moc_stat_list_page.cpp"
