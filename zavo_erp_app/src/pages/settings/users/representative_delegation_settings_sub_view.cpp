/*
 * Lists the access delegations under an active and a history tab, and opens, deletes and audits
 * them. Loading passes through loadDelegations, which first needs the users read, then
 * readDelegations, which fetches both tabs' rows in one reply, counts them and returns those of
 * the current tab. m_tab steers the tab looks, the list configuration and the filtering, so it
 * must change before these are refreshed. The users are kept in m_users for naming and in
 * m_representatives for the form. Edits and deletions end in a reload through m_controller.
 */
#include "pages/settings/users/representative_delegation_settings_sub_view.h"

#include "components/record_sheet/record_sheet_frame.h"
#include "extensions/scale.h"
#include "extensions/visible_text.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "pages/settings/users/delegation_rules.h"
#include "pages/settings/users/representative_delegation_management_view.h"
#include "pages/settings/users/settings_list_card.h"
#include "services/audit/audit_scopes.h"
#include "services/representative_delegation/representative_delegation_service.h"
#include "services/user/user_service.h"
#include "styles/zavo_palette.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace zavo {

namespace {

// Shared by the painting and the width measurement in holdersCell; if the two used different
// fonts, the measured width would not fit the chips drawn.
QFont holderChipFont(QFont font)
{
    font.setBold(true);
    return font;
}

// Passes the names through visibleText before they are measured or drawn, so both work on the same
// text.
QStringList shownHolderNames(const QStringList &names)
{
    QStringList shown;
    for (const QString &given : names)
        shown.append(visibleText(given));
    return shown;
}

// The holders as flat chips side by side, those past the cell's right edge
// told by an ellipsis.
void paintHolderChips(QPainter *painter, const QRect &rect, const QStringList &names)
{
    // Clip, font, pen and brush are changed below; save() and restore() keep those changes from
    // reaching what the painter draws next.
    painter->save();
    painter->setClipRect(rect);
    const QFont font = holderChipFont(painter->font());
    painter->setFont(font);
    const QFontMetrics metrics(font);
    // The chip is 6 pixels taller than the text: metrics of 15 give a height of 21, and the top
    // then lies 10 pixels above the centre line of the cell.
    const int height = metrics.height() + 6;
    for (const HolderChip &each : holderChipsWithin(shownHolderNames(names), metrics, rect.width())) {
        // Chip positions count from the cell's left edge, so they are shifted by it: a chip at 40
        // in a cell starting at 100 is drawn at 140.
        const QRect chip(rect.left() + each.left,
                         rect.center().y() - height / 2,
                         each.width,
                         height);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(Palette::kGrey200));
        painter->drawRoundedRect(chip, 4, 4);
        painter->setPen(QColor(Palette::kNeutral700));
        painter->drawText(chip, Qt::AlignCenter, each.text);
    }
    painter->restore();
}

// Gives the holders one line apiece, so names cut short in the cell can be read in full. The label
// has no parent, so whoever calls the hoverCard function must take care of it.
QLabel *holdersHoverCard(const QStringList &names)
{
    QStringList lines;
    for (const QString &name : names)
        lines.append(QStringLiteral("- ") + name);
    auto *card = new QLabel(lines.join(QLatin1Char('\n')));
    card->setObjectName(QStringLiteral("delegationHoldersCard"));
    card->setMargin(8);
    return card;
}

} // namespace

RepresentativeDelegationSettingsSubView::RepresentativeDelegationSettingsSubView(QWidget *parent)
    : QWidget(parent)
    , m_controller(std::make_unique<ZavoDataListController<RepresentativeDelegation>>())
{
    setObjectName(QStringLiteral("RepresentativeDelegationSettingsSubView"));
    // The third pair of texts belongs to the history action, which the card reports through
    // historyRequested.
    m_card = fillWithSettingsListCard(this,
                                      {"Access delegations",
                                       "Délégations d'accès",
                                       "New delegation",
                                       "Nouvelle délégation",
                                       "Delegations history",
                                       "Historique des délégations"});
    m_card->addAboveList(buildNote());
    m_card->addAboveList(buildStatusTabs());
    // m_card has to exist by now as the list's parent. config() reads m_tab, which also decides
    // whether rows can be deleted.
    m_list = new ZavoDataList<RepresentativeDelegation>(config(), m_card);
    m_list->setObjectName(QStringLiteral("delegationList"));
    m_card->setList(m_list);
    connect(m_card, &SettingsListCard::addRequested, this, [this] { openForm(std::nullopt); });
    connect(m_card,
            &SettingsListCard::historyRequested,
            this,
            &RepresentativeDelegationSettingsSubView::showAudit);
}

RepresentativeDelegationSettingsSubView::~RepresentativeDelegationSettingsSubView() = default;

QWidget *RepresentativeDelegationSettingsSubView::buildNote()
{
    auto *note = new QLabel(this);
    note->setObjectName(QStringLiteral("delegationNote"));
    note->setWordWrap(true);
    note->setFont(ZavoTheme::font(TextStyle::bodySmall, Scale::of(this)));
    followReadableInk(note, QColor(Palette::kGreyMid));
    // The text is set inside the callback and nowhere else, so a change of language replaces it.
    followLanguage(note, [note] {
        note->setText(tx("When a salesperson is away, delegate access to their customers and "
                         "orders to another salesperson for a given period.",
                         "En cas d'absence d'un commercial, déléguez l'accès à ses clients et "
                         "commandes à un autre commercial sur une période donnée."));
    });
    return note;
}

QWidget *RepresentativeDelegationSettingsSubView::buildStatusTabs()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // Index 0 is the active tab and 1 the history, the same numbering as m_tab, the labels and the
    // counts in refreshTabs.
    for (int index = 0; index < 2; ++index) {
        m_tabs[index] = new QPushButton(bar);
        m_tabs[index]->setObjectName(QStringLiteral("delegationStatusTab%1").arg(index));
        m_tabs[index]->setFlat(true);
        m_tabs[index]->setCursor(Qt::PointingHandCursor);
        // index is captured by value; a reference would refer to a loop variable that is gone when
        // the click comes.
        connect(m_tabs[index], &QPushButton::clicked, this, [this, index] { changeTab(index); });
        row->addWidget(m_tabs[index]);
    }
    row->addStretch(1);
    // Labels depend on the language and colours on the theme, so either change redraws the tabs
    // through the same method.
    followLanguage(bar, [this] { refreshTabs(); });
    followTheme(bar, [this] { refreshTabs(); });
    return bar;
}

void RepresentativeDelegationSettingsSubView::refreshTabs()
{
    const QString labels[2] = {tx("Active", "Actives"), tx("History", "Historique")};
    // The counts come from the last delegations read with success. With 3 active and 2 past ones
    // the tabs read "Active (3)" and "History (2)".
    const int counts[2] = {m_activeCount, m_historyCount};
    for (int index = 0; index < 2; ++index) {
        // Lets the method run before both buttons have been made.
        if (!m_tabs[index])
            continue;
        m_tabs[index]->setText(QStringLiteral("%1 (%2)").arg(labels[index]).arg(counts[index]));
        const bool current = index == m_tab;
        // The brand's or the grey's shade that reads on the page in either theme.
        const ThemeSpec &theme = ZavoTheme::current();
        const QColor colour = readableOnThemeFill(theme,
                                                  current ? theme.primary
                                                          : QColor(Palette::kGreyMid),
                                                  Qt::transparent);
        m_tabs[index]->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: "
                                                    "none; padding: 4px 8px; color: %1; "
                                                    "font-weight: %2; }")
                                         .arg(colour.name(), QLatin1String(current ? "bold" : "normal")));
    }
}

void RepresentativeDelegationSettingsSubView::changeTab(int index)
{
    if (index == m_tab)
        return;
    // m_tab goes first because the two calls below read it. The configuration is then replaced,
    // since the delete action depends on the tab, and the reload fetches the delegations again and
    // filters them for the new tab.
    m_tab = index;
    refreshTabs();
    m_list->setConfig(config());
    m_controller->reload();
}

// Made afresh at construction and at each change of tab; the controller stays the same one, so a
// reload asked of it concerns the same list.
ZavoDataListConfig<RepresentativeDelegation> RepresentativeDelegationSettingsSubView::config()
{
    ZavoDataListConfig<RepresentativeDelegation> config;
    applyUsersListOptions(config);
    config.columns = columns();
    config.filters = makeFilterMap(-1);
    // The filter map is ignored: the service is asked for everything and shownForTab() does the
    // choosing.
    config.loadItems = [this](ZavoFilterMap) { return loadDelegations(); };
    config.rowBuilder = [this](const SelectionItem<RepresentativeDelegation> &item, int) {
        return row(item);
    };
    config.onEdit = [this](const RepresentativeDelegation &delegation, int) { openForm(delegation); };
    // Past delegations are kept as they were: no deletion under "Historique".
    if (m_tab == 0)
        config.onDelete = [this](const RepresentativeDelegation &delegation, int) {
            deleteDelegation(delegation);
        };
    config.controller = m_controller.get();
    return config;
}

QList<ZavoDataColumn> RepresentativeDelegationSettingsSubView::columns() const
{
    // Gives columns a medium width unless told otherwise.
    const auto column = [](const QString &label, ZavoColumnSize size = ZavoColumnSize::medium) {
        ZavoDataColumn c;
        c.label = label;
        c.size = size;
        return c;
    };
    // A narrow column without a heading, for the chevron pointing from the holders to the
    // delegate.
    ZavoDataColumn arrow = column(QString());
    arrow.fixedWidth = 40;
    // These nine headings must keep the order of the nine cells built in row(), as position alone
    // ties them together.
    return {column(tx("Holder salespeople", "Commerciaux titulaires"), ZavoColumnSize::large),
            arrow,
            column(tx("Delegate salesperson", "Commercial délégataire")),
            // Its fixed words ("Client + Commande") are never cut.
            column(tx("Delegated scope", "Portée déléguée"), ZavoColumnSize::large),
            column(tx("Start date", "Date de début")),
            column(tx("End date", "Date de fin")),
            column(tx("Reason", "Motif")),
            column(tx("Status", "Statut")),
            column(tx("Created by", "Créée par"))};
}

QString RepresentativeDelegationSettingsSubView::userName(qint64 id) const
{
    // Looks in all users read, not just the representatives, since the creator of a delegation may
    // be neither holder nor delegate.
    return userNameOf(m_users, id);
}

ZavoDataCell RepresentativeDelegationSettingsSubView::holdersCell(
    const RepresentativeDelegation &delegation) const
{
    // Names are resolved when the cell is built and captured by value below: the callbacks run
    // later, when the delegation passed in may no longer exist.
    QStringList names;
    for (const qint64 id : delegation.titulaireUserIds)
        names.append(userName(id));
    ZavoDataCell cell;
    cell.payload = names;
    cell.paint = [names](QPainter *painter, const QRect &rect, const QStyleOptionViewItem &) {
        paintHolderChips(painter, rect, names);
    };
    // Every holder's chip whole: the row of chips with nothing cut.
    cell.paintedWidth = [names](const QFont &font) {
        const QStringList shown = shownHolderNames(names);
        // The limit is so wide that no ordinary row of names is cut, and half of INT_MAX leaves
        // room for adding to it without overflow. The right edge of the last chip is then the full
        // width: left 80 and width 50 give 130. Without holders it is 0.
        const QList<HolderChip> chips = holderChipsWithin(shown, QFontMetrics(holderChipFont(font)), INT_MAX / 2);
        return chips.isEmpty() ? 0.0 : double(chips.last().left + chips.last().width);
    };
    cell.hoverCard = [names]() -> QWidget * { return holdersHoverCard(names); };
    cell.hoverDelayMs = 500;
    return cell;
}

// Fills the cells in the order of columns(). The language is read once, so status and dates of a
// row agree.
ZavoDataRow RepresentativeDelegationSettingsSubView::row(
    const SelectionItem<RepresentativeDelegation> &item) const
{
    const RepresentativeDelegation &delegation = item.item;
    const bool french = uiIsFrench();
    ZavoDataCell arrow;
    arrow.icon = kitIcon(KitIcon::chevronRight, QColor(Palette::kGreyMid));
    arrow.alignment = Qt::AlignCenter;
    ZavoDataCell status;
    const DelegationStatusLook look = delegationStatusLook(delegation.status, french);
    status.chip = ZavoCellChip{look.text, look.colour};
    ZavoDataCell scope(tx("Customer", "Client") + QStringLiteral(" + ") + tx("Order", "Commande"));
    scope.whole = true;
    ZavoDataRow row;
    row.row.cells = {holdersCell(delegation),
                     arrow,
                     ZavoDataCell(userName(delegation.userId)),
                     scope,
                     ZavoDataCell(delegationDateText(delegation.startDate, french)),
                     ZavoDataCell(delegationDateText(delegation.endDate, french)),
                     ZavoDataCell(delegation.motif.value_or(QString())),
                     status,
                     ZavoDataCell(delegation.createUser ? userName(*delegation.createUser)
                                                        : QString())};
    row.row.selected = item.isSelected;
    return row;
}

// Users that could not be read are told, and are not a folder without any.
QFuture<bool> RepresentativeDelegationSettingsSubView::loadUsers()
{
    UserFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.profileId = -1;
    // The view may be closed before the users arrive; the result is then false, like a failed
    // read.
    QPointer<RepresentativeDelegationSettingsSubView> self(this);
    return UserService::getUsers(filter)
        .then(this, [self](const ZavoResponseDTO<ZavoList<User>> &reply) {
            if (!self)
                return false;
            const auto users = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            if (!users)
                return false;
            // Set after a successful read and not reset here, so later loads and forms use the
            // users already held.
            self->m_usersRead = true;
            // Both collections are emptied before being filled: two reads can overlap, and
            // appending again would offer the same representative twice.
            self->m_users.clear();
            self->m_representatives.clear();
            for (const User &user : users->dataList) {
                // All users are kept by id for naming; the narrower list holds those who can be
                // holder or delegate.
                self->m_users.insert(user.id, user);
                if (user.isRepresentative)
                    self->m_representatives.append(user);
            }
            return true;
        });
}

// The rows name the salespeople: while they cannot be read the list says it
// could not be read, and its "Actualiser" reads them again, rather than
// naming every holder and delegate by a bare "#" and id.
QFuture<std::optional<ZavoList<RepresentativeDelegation>>>
RepresentativeDelegationSettingsSubView::loadDelegations()
{
    // The usual path once the users have been read: one request instead of two.
    if (m_usersRead)
        return readDelegations();
    QPointer<RepresentativeDelegationSettingsSubView> self(this);
    return loadUsers()
        .then(this,
              [self](bool read) -> QFuture<std::optional<ZavoList<RepresentativeDelegation>>> {
                  // readDelegations() counts the load and emits loaded() itself, so this branch
                  // must not do so as well.
                  if (self && read)
                      return self->readDelegations();
                  if (self) {
                      // A failed reading of the users still ends a load, so those waiting for
                      // loaded() are told. No delegation has been asked for at this point.
                      ++self->m_loads;
                      emit self->loaded();
                  }
                  // An empty optional stands for a failed read, unlike an empty list, which means
                  // no delegation was found.
                  return QtFuture::makeReadyFuture(
                      std::optional<ZavoList<RepresentativeDelegation>>());
              })
        .unwrap();
}

QFuture<std::optional<ZavoList<RepresentativeDelegation>>>
RepresentativeDelegationSettingsSubView::readDelegations()
{
    QPointer<RepresentativeDelegationSettingsSubView> self(this);
    return RepresentativeDelegationService::getAll().then(
        this,
        [self](const ZavoResponseDTO<ZavoList<RepresentativeDelegation>> &reply)
            -> std::optional<ZavoList<RepresentativeDelegation>> {
            if (!self)
                return std::nullopt;
            // Counted before the reply is read, so failures are included.
            ++self->m_loads;
            const auto all = ApiHelpers::readResponse(reply, self.data()).result();
            // On failure the delegations and counts of the last good read stay, and so do the
            // numbers on the tabs.
            if (!all) {
                emit self->loaded();
                return std::nullopt;
            }
            self->m_delegations = all->dataList;
            // Restarted for each reply, as the loop adds to it. With 5 delegations of which 2 are
            // historical, history gets 2 and active the remaining 3, so the two always add up to
            // the whole list.
            self->m_historyCount = 0;
            for (const RepresentativeDelegation &delegation : self->m_delegations)
                self->m_historyCount += delegation.isHistorical() ? 1 : 0;
            self->m_activeCount = int(self->m_delegations.size()) - self->m_historyCount;
            // The tabs are brought up to date before loaded() goes out, so a listener sees the new
            // counts.
            self->refreshTabs();
            emit self->loaded();
            // Filtered by the tab current when the reply arrives, not the one current when it was
            // asked for.
            return self->shownForTab();
        });
}

ZavoList<RepresentativeDelegation> RepresentativeDelegationSettingsSubView::shownForTab() const
{
    ZavoList<RepresentativeDelegation> page;
    // Each delegation falls under exactly one tab: historical ones under 1, the rest under 0.
    for (const RepresentativeDelegation &delegation : m_delegations)
        if (delegation.isHistorical() == (m_tab == 1))
            page.dataList.append(delegation);
    // The total is that of the filtered rows, not of m_delegations, so it agrees with the page
    // returned.
    page.totalListCount = page.dataList.size();
    return page;
}

// The form offers the salespeople as holders and delegate: while they are
// unread it is not opened on an empty choice, they are read again first.
QFuture<void> RepresentativeDelegationSettingsSubView::openForm(
    const std::optional<RepresentativeDelegation> &delegation)
{
    // With the users at hand the form opens at once, and the caller gets the future of the form
    // itself.
    if (m_usersRead)
        return showForm(delegation);
    QPointer<RepresentativeDelegationSettingsSubView> self(this);
    // The delegation is captured by value because the reference may not last until the users
    // arrive. On this path the returned future ends once the form has been asked for; it does not
    // wait for the form's own future.
    return loadUsers().then(this, [self, delegation](bool read) {
        if (!self || !read)
            return;
        // The list may have failed for want of the same users, so it is read again now that they
        // are there.
        self->m_controller->reload();
        self->showForm(delegation);
    });
}

QFuture<void> RepresentativeDelegationSettingsSubView::showForm(
    const std::optional<RepresentativeDelegation> &delegation)
{
    // Expects the users to have been read, which openForm sees to; the form gets its own list of
    // representatives, so a later read does not change the choices in an open form.
    auto *form = new RepresentativeDelegationManagementView(delegation, m_representatives);
    return openSettingsListForm(this,
                                delegation ? tx("Edit delegation", "Modifier la délégation")
                                           : tx("New delegation", "Nouvelle délégation"),
                                form,
                                {},
                                [this] { m_controller->reload(); });
}

void RepresentativeDelegationSettingsSubView::deleteDelegation(
    const RepresentativeDelegation &delegation)
{
    // The id is copied out since the row may be replaced while the dialog is open.
    const qint64 id = delegation.id;
    QPointer<RepresentativeDelegationSettingsSubView> self(this);
    DialogHelper::confirm(this,
                          tx("Do you confirm the deletion of this delegation?",
                             "Confirmez-vous la suppression de cette délégation ?"),
                          tx("Delete", "Supprimer"))
        .then(this, [self, id](std::optional<bool> answer) {
            // A dismissed dialog gives an empty optional, which differs from true and so stops
            // here like a refusal.
            if (!self || answer != true)
                return;
            RepresentativeDelegationService::del(id).then(
                self.data(), [self](const ZavoResponseDTO<bool> &reply) {
                    // changeMade decides whether the reply counts as a deletion; if not, neither
                    // the reload nor the success notice follows. The view is checked again because
                    // it may have closed during the request.
                    if (!self || !changeMade(reply, self.data()))
                        return;
                    self->m_controller->reload();
                    DialogHelper::showNotification(self.data(),
                                                   tx("Success", "Succès"),
                                                   ToastKind::success,
                                                   tx("Delegation deleted.", "Délégation supprimée."));
                });
        });
}

void RepresentativeDelegationSettingsSubView::showAudit()
{
    // Opens the history for the delegations scope as a whole, whichever tab or row is current.
    RecordSheetFrame::showHistory(this,
                                  tx("Delegations history", "Historique des délégations"),
                                  std::nullopt,
                                  AuditScopes::delegations());
}

} // namespace zavo

#include "moc_representative_delegation_settings_sub_view.cpp"
