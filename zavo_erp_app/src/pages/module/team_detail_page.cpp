/*
 * Shows the suppliers and the users of one team in two panes side by side, with controls to add
 * and remove members. Both lists are loaded from the server while a loader is shown, then kept in
 * memory, and the rows are rebuilt from those lists after a load or a change. Adding goes through
 * a picker, then a check of the item's current team, with a confirmation when it belongs to
 * another one, and ends with a fresh read of the list. Removing sends an assignment without a team
 * and corrects the list in memory.
 */
#include "pages/module/team_detail_page.h"

#include "components/small/read_failure_panel.h"
#include "components/text_form_selector/value_list_selector_page.h"
#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "pages/module/module_texts.h"
#include "services/provisioning/provisioning_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/surface_scroll.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

// A thin rule in the disabled-border colour: horizontal under a pane's head and between member
// rows, vertical between the two panes.
QFrame *teamDivider(QWidget *parent, Qt::Orientation orientation = Qt::Horizontal)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::kDisabledBorder)));
    return line;
}

// One member: its name, the grey second line when there is one, and the red
// removal control.
QWidget *teamMemberRow(const QString &name,
                       const QString &second,
                       QWidget *parent,
                       std::function<void()> remove)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("teamMemberRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto *texts = new QVBoxLayout;
    auto *title = new QLabel(name, row);
    title->setObjectName(QStringLiteral("teamMemberName"));
    texts->addWidget(title);
    // An empty second text adds no label at all, so such a row is one line high instead of keeping
    // a blank line.
    if (!second.isEmpty()) {
        auto *below = new QLabel(second, row);
        below->setObjectName(QStringLiteral("teamMemberDetail"));
        followReadableInk(below, QColor(Palette::kFloatingLabel));
        texts->addWidget(below);
    }
    // The texts take the spare width, which keeps the removal control at the right edge whatever
    // the length of the name.
    layout->addLayout(texts, 1);
    auto *bin = new QToolButton(row);
    bin->setObjectName(QStringLiteral("teamMemberRemove"));
    bin->setAutoRaise(true);
    bin->setIcon(kitIcon(KitIcon::bin, QColor(Palette::kError)));
    bin->setToolTip(tx("Remove from team", "Retirer de l'équipe"));
    // The row is the context of the connection, so the callback can no longer run once the row has
    // been deleted by a rebuild.
    QObject::connect(bin, &QToolButton::clicked, row, std::move(remove));
    layout->addWidget(bin);
    return row;
}

QLabel *teamEmptyText(const QString &text, QWidget *parent)
{
    auto *label = moduleHelpLine(text, parent);
    label->setObjectName(QStringLiteral("teamEmptyText"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Empties a pane before it is filled again. The container and its layout stay, since the page
// keeps a pointer to the container and adds the next rows to that same layout.
void clearTeamRows(QWidget *rows)
{
    QLayout *layout = rows->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        // Deletion is put off to the event loop because a rebuild may be reached from a signal of
        // one of these widgets, which must not be destroyed while it is still emitting.
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        // A layout item taken out belongs to the caller, and deleting it does not delete its
        // widget; both have to be released.
        delete item;
    }
}

} // namespace

TeamDetailPage::TeamDetailPage(ValueItem team, QWidget *parent)
    : QWidget(parent)
    , m_team(std::move(team))
{
    setObjectName(QStringLiteral("TeamDetailPage"));
    // The window's share, again when the window is resized: a dialog opened in
    // a large window keeps within it once the window is made smaller.
    Scale::keep(this, [this] {
        const Scale scale = Scale::of(this);
        setFixedSize(int(scale.sw(1000)), int(scale.sh(560)));
    });
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The order of the pages matters: the loader comes first, so it has index 0 and is shown at
    // the start, and the panes get index 1, which loadEnded() switches to.
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(new ZavoLoader(m_stack));
    auto *shown = new QWidget(m_stack);
    auto *column = new QVBoxLayout(shown);
    column->setContentsMargins(0, 0, 0, 0);
    auto *panes = new QHBoxLayout;
    // Builds one pane and hands back its Add button and its rows container through the two
    // reference parameters, so the same code fills the supplier and the user members. The clicks
    // are connected further down, once both buttons exist.
    auto pane = [&](const QString &title,
                    const QString &help,
                    ZavoElevatedButton *&add,
                    QWidget *&rows,
                    const QString &name) {
        auto *box = new QWidget(shown);
        box->setObjectName(name);
        auto *layout = new QVBoxLayout(box);
        auto *head = new QHBoxLayout;
        head->addWidget(moduleBlockTitle(title, box), 1);
        add = new ZavoElevatedButton(tx("Add", "Ajouter"), box);
        add->setIcon(kitIcon(KitIcon::add, Qt::white));
        head->addWidget(add);
        layout->addLayout(head);
        layout->addWidget(moduleHelpLine(help, box));
        layout->addWidget(teamDivider(box));
        // Created without a parent: adding it to the holder's layout below gives it one.
        rows = new QWidget;
        rows->setObjectName(name + QStringLiteral("Rows"));
        // Constructed on the widget, the layout installs itself as its layout. The rebuild methods
        // rely on this, as they reach it through layout() without a null check.
        new QVBoxLayout(rows);
        rows->layout()->setContentsMargins(0, 0, 0, 0);
        // The stretch that keeps few rows at the top lives in this outer holder, not in the rows
        // container, so clearing the rows does not remove it.
        auto *holder = new QWidget;
        auto *holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        holderLayout->addWidget(rows);
        holderLayout->addStretch(1);
        layout->addWidget(surfaceScroll(holder, box), 1);
        return box;
    };
    panes->addWidget(pane(tx("Suppliers", "Fournisseurs"),
                          tx("A supply line without a team automatically inherits the chosen "
                             "supplier's team.",
                             "Une ligne d'approvisionnement sans équipe prend automatiquement "
                             "l'équipe du fournisseur choisi."),
                          m_addSupplier,
                          m_supplierRows,
                          QStringLiteral("teamSuppliers")),
                     1);
    panes->addWidget(teamDivider(shown, Qt::Vertical));
    panes->addWidget(pane(tx("Users", "Utilisateurs"),
                          tx("Users attached to this team (their default team in the "
                             "application).",
                             "Utilisateurs rattachés à cette équipe (leur équipe par défaut dans "
                             "l'application)."),
                          m_addUser,
                          m_userRows,
                          QStringLiteral("teamUsers")),
                     1);
    column->addLayout(panes, 1);
    auto *close = new ZavoElevatedButton(tx("Close", "Fermer"), shown);
    close->setObjectName(QStringLiteral("teamClose"));
    connect(close, &QAbstractButton::clicked, this, [this] { DialogHelper::close(this); });
    column->addWidget(close);
    m_stack->addWidget(shown);
    outer->addWidget(m_stack);
    connect(m_addSupplier, &QAbstractButton::clicked, this, &TeamDetailPage::pickSupplier);
    connect(m_addUser, &QAbstractButton::clicked, this, &TeamDetailPage::pickUser);
    // The loads start from the event loop, after the constructor has returned. They run side by
    // side and may end in either order; the page is the context, so nothing is started if it is
    // destroyed first.
    QTimer::singleShot(0, this, [this] {
        loadSuppliers().then(this, [this] { loadEnded(); });
        loadUsers().then(this, [this] { loadEnded(); });
    });
}

// Called once at the end of each load started by the constructor or by a retry, whether the read
// succeeded or not.
void TeamDetailPage::loadEnded()
{
    // Only the load that brings the count down to zero goes on, so the panes are not shown while
    // another counted read is still running.
    if (--m_pendingLoads > 0)
        return;
    rebuildSuppliers();
    rebuildUsers();
    m_stack->setCurrentIndex(1);
}

// Said in a pane whose members could not be read, in place of "none".
void TeamDetailPage::showUnread(QWidget *rows,
                                ReadFailureText text,
                                QFuture<void> (TeamDetailPage::*load)())
{
    auto *unread = new ReadFailurePanel(text, rows);
    unread->setObjectName(QStringLiteral("teamMembersUnread"));
    // The count is raised before the load because loadEnded() takes one off again. From 0, a retry
    // goes to 1 and back to 0, and both panes are rebuilt. With both panes retried at once it
    // reaches 2: the first answer leaves 1 and waits for the second.
    connect(unread, &ReadFailurePanel::retryClicked, this, [this, load] {
        ++m_pendingLoads;
        (this->*load)().then(this, [this] { loadEnded(); });
    });
    rows->layout()->addWidget(unread);
}

// Reads the team's suppliers into memory without touching the rows: the caller rebuilds them
// afterwards, through loadEnded() or directly.
QFuture<void> TeamDetailPage::loadSuppliers()
{
    return ProvisioningService::getTeamSuppliers(m_team.id)
        .then(this, [this](const ZavoResponseDTO<QList<ProvisioningSupplier>> &envelope) {
            const auto list = ApiHelpers::readResponse(envelope, this, false, true).result();
            // A failed read and an empty list are kept apart: no value leads to the unread panel,
            // while an empty list counts as read and leads to the "none" text. On failure the
            // previous list is left as it was.
            m_suppliersRead = list.has_value();
            if (list)
                m_suppliers = *list;
        });
}

// The request names no team, so the answer may hold users of other teams as well. teamUsers()
// picks out the members, and onUserPicked() uses the rest to find the team a user would be taken
// from.
QFuture<void> TeamDetailPage::loadUsers()
{
    return ProvisioningService::getTeamUsers()
        .then(this, [this](const ZavoResponseDTO<QList<ProvisioningTeamUser>> &envelope) {
            const auto list = ApiHelpers::readResponse(envelope, this, false, true).result();
            m_usersRead = list.has_value();
            if (list)
                m_users = *list;
        });
}

// Keeps the order of the loaded list. A user without a team never matches, since an empty optional
// is not equal to any id.
QList<ProvisioningTeamUser> TeamDetailPage::teamUsers() const
{
    QList<ProvisioningTeamUser> members;
    for (const ProvisioningTeamUser &user : m_users)
        if (user.teamId == m_team.id)
            members << user;
    return members;
}

// Draws the pane from the list in memory, in one of three forms: the unread panel with its retry,
// the "none" text, or one row per supplier.
void TeamDetailPage::rebuildSuppliers()
{
    clearTeamRows(m_supplierRows);
    QLayout *layout = m_supplierRows->layout();
    if (!m_suppliersRead) {
        showUnread(m_supplierRows,
                   {"The team's suppliers could not be read.",
                    "Les fournisseurs de l'équipe n'ont pas pu être lus."},
                   &TeamDetailPage::loadSuppliers);
        return;
    }
    if (m_suppliers.isEmpty())
        layout->addWidget(teamEmptyText(tx("No supplier associated with this team.",
                                           "Aucun fournisseur associé à cette équipe."),
                                        m_supplierRows));
    for (qsizetype i = 0; i < m_suppliers.size(); ++i) {
        // Copied, because the row's callback keeps it by value: the list can be replaced or
        // shortened while the row still exists.
        const ProvisioningSupplier supplier = m_suppliers[i];
        // Dividers stand between rows only: three suppliers get two of them.
        if (i > 0)
            layout->addWidget(teamDivider(m_supplierRows));
        layout->addWidget(
            teamMemberRow(supplier.label(), supplier.code, m_supplierRows, [this, supplier] {
                TypedDataGuard::holdUntilAnswered(this, removeSupplier(supplier));
            }));
    }
}

// Works as rebuildSuppliers() does, but on the filtered members: the "none" text also appears when
// users were read and none of them is in this team.
void TeamDetailPage::rebuildUsers()
{
    clearTeamRows(m_userRows);
    QLayout *layout = m_userRows->layout();
    if (!m_usersRead) {
        showUnread(m_userRows,
                   {"The team's users could not be read.",
                    "Les utilisateurs de l'équipe n'ont pas pu être lus."},
                   &TeamDetailPage::loadUsers);
        return;
    }
    const QList<ProvisioningTeamUser> members = teamUsers();
    if (members.isEmpty())
        layout->addWidget(teamEmptyText(tx("No user assigned to this team.",
                                           "Aucun utilisateur affecté à cette équipe."),
                                        m_userRows));
    for (qsizetype i = 0; i < members.size(); ++i) {
        const ProvisioningTeamUser user = members[i];
        if (i > 0)
            layout->addWidget(teamDivider(m_userRows));
        // The username is the second line only when it differs from the displayed name; otherwise
        // the empty string makes teamMemberRow() leave that line out.
        const QString name = user.displayName();
        layout->addWidget(teamMemberRow(name,
                                        user.username != name ? user.username : QString(),
                                        m_userRows,
                                        [this, user] {
                                            TypedDataGuard::holdUntilAnswered(this,
                                                                              removeUser(user));
                                        }));
    }
}

// Opens the selector for one list in a dialog. The filter decides which items are offered, and the
// chosen callback runs after the picker has been told to close.
void TeamDetailPage::openPicker(const QString &title,
                                const QString &list,
                                std::function<bool(const ValueItem &)> filter,
                                std::function<void(const ValueItem &)> chosen)
{
    // The callbacks have to close the picker, yet they are handed to its constructor before it
    // exists. They therefore share this holder, which is filled right after construction; the
    // QPointer inside turns null if the picker is destroyed.
    auto held = std::make_shared<QPointer<QWidget>>();
    ValueListSelectorParams params;
    params.listIdentifier = list;
    params.itemFilter = std::move(filter);
    params.onSelect = [held, chosen = std::move(chosen)](const ValueItem &item, int) {
        // The picker is closed before the choice is handled, so that a confirmation or a
        // notification raised by that choice does not come up behind it.
        if (*held)
            DialogHelper::close(*held);
        chosen(item);
    };
    params.onCancel = [held] {
        if (*held)
            DialogHelper::close(*held);
    };
    auto *picker = new ValueListSelectorPage(std::move(params));
    picker->setObjectName(QStringLiteral("teamPicker"));
    *held = picker;
    const QSizeF size = ZavoTheme::getModalContentSize(this);
    picker->setFixedSize(int(Scale::of(this).sw(900)), int(size.height()));
    auto *header = new ZavoDialogModalHeader(title);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    DialogHelper::customDialog(this, header, picker, moduleDialogOptions());
}

// Offers the users who are not yet in this team. The member ids are copied when the picker opens,
// so the filter does not depend on the page or on later reloads.
void TeamDetailPage::pickUser()
{
    QList<qint64> members;
    for (const ProvisioningTeamUser &user : teamUsers())
        members << user.userId;
    // The choice comes later, when the page may already be gone; the guarded pointer turns it into
    // a no-op then.
    QPointer<TeamDetailPage> self(this);
    openPicker(
        tx("Assign a user", "Affecter un utilisateur"),
        QStringLiteral("USER"),
        [members](const ValueItem &item) { return !members.contains(item.id); },
        [self](const ValueItem &item) {
            if (self)
                TypedDataGuard::holdUntilAnswered(self, self->onUserPicked(item));
        });
}

// Same path as pickUser(), but the loaded suppliers are already those of this team, so their ids
// are taken without filtering.
void TeamDetailPage::pickSupplier()
{
    QList<qint64> associated;
    for (const ProvisioningSupplier &supplier : std::as_const(m_suppliers))
        associated << supplier.id;
    QPointer<TeamDetailPage> self(this);
    openPicker(
        tx("Assign a supplier", "Associer un fournisseur"),
        QStringLiteral("SUPPLIER"),
        [associated](const ValueItem &item) { return !associated.contains(item.id); },
        [self](const ValueItem &item) {
            if (self)
                TypedDataGuard::holdUntilAnswered(self, self->onSupplierPicked(item));
        });
}

QFuture<void> TeamDetailPage::onUserPicked(const ValueItem &item)
{
    // Without the users' current teams, assigning one could take them from
    // another team unasked: they are read again first, and nothing is
    // changed when that read fails too.
    if (!m_usersRead)
        return loadUsers()
            .then(this,
                  [this, item] {
                      // The pane is redrawn whatever the outcome. The method calls itself only
                      // when the flag is now set, so the second pass skips this branch and cannot
                      // loop.
                      rebuildUsers();
                      return m_usersRead ? onUserPicked(item) : QtFuture::makeReadyFuture();
                  })
            .unwrap();
    // Captures by value, because the copy passed to the confirmation runs after this method has
    // returned and its item reference may no longer be valid.
    auto assign = [this, userId = item.id] {
        return ProvisioningService::assignUserTeam(ProvisioningTeamAssign{userId, m_team.id})
            .then(this,
                  [this](const ZavoResponseDTO<bool> &envelope) {
                      // A change that was not made leaves list and rows untouched. Otherwise the
                      // users are read again, and unwrap() makes the returned future end only
                      // after that reload and redraw.
                      if (!changeMade(envelope, this))
                          return QtFuture::makeReadyFuture();
                      return loadUsers().then(this, [this] { rebuildUsers(); });
                  })
            .unwrap();
    };
    for (const ProvisioningTeamUser &user : std::as_const(m_users)) {
        // No question is needed for a user without a team or already in this one; only a different
        // current team leads to the confirmation below.
        if (user.userId != item.id || !user.teamId || *user.teamId == m_team.id)
            continue;
        // Both values go into one arg() call, which replaces the two markers in a single pass: a
        // team code that itself contains "%2" is not filled in a second time.
        const QString message
            = tx(QStringLiteral("This user is already assigned to team %1 - %2. Reassign them to "
                                "this team?"),
                 QStringLiteral("Cet utilisateur est déjà affecté à l'équipe %1 - %2. Le "
                                "réaffecter à cette équipe ?"))
                  .arg(user.teamCode.value_or(QString()), user.teamName.value_or(QString()));
        return DialogHelper::confirm(this,
                                     message,
                                     tx("Assign a user", "Affecter un utilisateur"),
                                     ConfirmOptions{.raisedByData = true})
            .then(this,
                  [assign](std::optional<bool> answer) {
                      // The answer is optional, and an empty one is not equal to true: a dialog
                      // dismissed without an answer changes nothing, just like a refusal.
                      return answer == true ? assign() : QtFuture::makeReadyFuture();
                  })
            .unwrap();
    }
    return assign();
}

// The suppliers in memory are those of this team only, so they cannot tell which other team the
// picked one belongs to. It is looked up on the server first, and only then assigned.
QFuture<void> TeamDetailPage::onSupplierPicked(const ValueItem &item)
{
    ProvisioningSupplierFilter filter;
    filter.search = item.code;
    filter.take = 50;
    // The search by code can return several suppliers; the id then singles out the picked one. It
    // is copied because the answer comes after this method has returned.
    const qint64 supplierId = item.id;
    return ProvisioningService::searchSuppliers(filter)
        .then(this,
              [this, supplierId](const ZavoResponseDTO<QList<ProvisioningSupplier>> &envelope) {
                  const auto found = ApiHelpers::readResponse(envelope, this, false, true).result();
                  // Without the supplier's current team, moving it could take it
                  // from another team unasked: nothing is changed.
                  if (!found)
                      return QtFuture::makeReadyFuture();
                  // Points into the answer, which lives only as long as this callback. The message
                  // is therefore built here, and the confirmation's continuation captures the id
                  // alone.
                  const ProvisioningSupplier *current = nullptr;
                  for (const ProvisioningSupplier &supplier : *found)
                      if (supplier.id == supplierId)
                          current = &supplier;
                  if (!current) {
                      DialogHelper::showNotification(
                          this,
                          tx("The supplier's current team could not be read: nothing was "
                             "changed.",
                             "L'équipe actuelle du fournisseur n'a pas pu être lue : rien n'a été "
                             "modifié."),
                          ToastKind::error);
                      return QtFuture::makeReadyFuture();
                  }
                  // A supplier without a team, or already in this one, is assigned without a
                  // question.
                  if (!current->teamId || *current->teamId == m_team.id)
                      return assignSupplier(supplierId);
                  const QString message
                      = tx(QStringLiteral("This supplier is already associated with team %1 - "
                                          "%2. Reassign it to this team?"),
                           QStringLiteral("Ce fournisseur est déjà associé à l'équipe %1 - %2. "
                                          "Le réaffecter à cette équipe ?"))
                            .arg(current->teamCode.value_or(QString()),
                                 current->teamName.value_or(QString()));
                  return DialogHelper::confirm(this,
                                               message,
                                               tx("Assign a supplier", "Associer un fournisseur"))
                      .then(this,
                            [this, supplierId](std::optional<bool> answer) {
                                return answer == true ? assignSupplier(supplierId)
                                                      : QtFuture::makeReadyFuture();
                            })
                      .unwrap();
              })
        .unwrap();
}

// Sends the assignment and, once it is made, reads the team's suppliers again, as the picked one
// was not in the list in memory. If that read fails, the pane shows the unread panel although the
// assignment stands.
QFuture<void> TeamDetailPage::assignSupplier(qint64 supplierId)
{
    return ProvisioningService::assignSupplierTeam(
               ProvisioningSupplierTeamAssign{supplierId, m_team.id})
        .then(this,
              [this](const ZavoResponseDTO<bool> &envelope) {
                  if (!changeMade(envelope, this))
                      return QtFuture::makeReadyFuture();
                  return loadSuppliers().then(this, [this] { rebuildSuppliers(); });
              })
        .unwrap();
}

QFuture<void> TeamDetailPage::removeUser(const ProvisioningTeamUser &user)
{
    // The id is copied because the reference comes from the row's callback, and the row may be
    // deleted before the answer arrives.
    const qint64 userId = user.userId;
    // An assignment with no team is how a member is taken out; there is no separate removal
    // request.
    return ProvisioningService::assignUserTeam(ProvisioningTeamAssign{userId, std::nullopt})
        .then(this, [this, userId](const ZavoResponseDTO<bool> &envelope) {
            if (!changeMade(envelope, this))
                return;
            // The user stays in the list and only loses the team: teamUsers() then leaves them out
            // of the pane, the picker offers them again, and choosing them asks for no
            // confirmation.
            for (ProvisioningTeamUser &loaded : m_users)
                if (loaded.userId == userId) {
                    loaded.teamId.reset();
                    loaded.teamCode.reset();
                    loaded.teamName.reset();
                }
            rebuildUsers();
        });
}

// Counterpart of removeUser(), also without a new read from the server once the change is made.
QFuture<void> TeamDetailPage::removeSupplier(const ProvisioningSupplier &supplier)
{
    const qint64 supplierId = supplier.id;
    return ProvisioningService::assignSupplierTeam(
               ProvisioningSupplierTeamAssign{supplierId, std::nullopt})
        .then(this, [this, supplierId](const ZavoResponseDTO<bool> &envelope) {
            if (!changeMade(envelope, this))
                return;
            // Here the entry itself is dropped, since this list holds only the team's own
            // suppliers. This also lets pickSupplier() offer the supplier again.
            m_suppliers.removeIf(
                [supplierId](const ProvisioningSupplier &s) { return s.id == supplierId; });
            rebuildSuppliers();
        });
}

} // namespace zavo

#include "moc_team_detail_page.cpp"
