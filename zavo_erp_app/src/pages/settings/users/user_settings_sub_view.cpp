/*
 * Keeps a list of accounts in step with the server. The sort map feeds both the column headers and
 * the request, and the controller's reload() fetches the list again after a sort, a form or a
 * deletion. An edit reads the account anew before its form opens. A deletion goes through
 * deleteUser(), askDeletion() and removeUser() in that order, and a step that refuses or gets no
 * usable answer ends the chain. Replies may arrive once the widget is gone, so the steps that wait
 * for them are bound to the widget or check a QPointer first.
 */
#include "pages/settings/users/user_settings_sub_view.h"

#include "components/record_sheet/record_sheet_frame.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/users/settings_list_card.h"
#include "pages/settings/users/user_form_rules.h"
#include "pages/settings/users/user_management_view.h"
#include "services/app_config.h"
#include "services/audit/audit_scopes.h"
#include "services/user/user_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QCoreApplication>
#include <QPointer>

namespace zavo {

namespace {

ZavoDataCell boldUserCell(const QString &text)
{
    ZavoDataCell cell(text);
    cell.bold = true;
    return cell;
}

// Cells go by position: login, first name, last name, e-mail, profile, representative, the same
// order as columns(). A column added or moved there needs the same change here, or values end up
// under the wrong header.
ZavoDataRow userRow(const SelectionItem<User> &item)
{
    const User &user = item.item;
    ZavoDataRow row;
    row.row.cells = {boldUserCell(user.username),
                     boldUserCell(user.firstname),
                     boldUserCell(user.lastname),
                     ZavoDataCell(user.email)};
    ZavoDataCell profile;
    // A user may have no profile; the chip then gets an empty text, and the missing profile is
    // never dereferenced.
    profile.chip = ZavoCellChip{user.profile ? user.profile->name : QString()};
    row.row.cells.append(profile);
    ZavoDataCell representative;
    representative.icon = user.isRepresentative ? kitIcon(KitIcon::check, QColor(Palette::kPositive))
                                                : kitIcon(KitIcon::cross, QColor(Palette::kOrange));
    // This cell shows an icon and no text, so the plain boolean travels with it as its payload.
    representative.payload = user.isRepresentative;
    row.row.cells.append(representative);
    row.row.selected = item.isSelected;
    return row;
}

} // namespace

UserSettingsSubView::UserSettingsSubView(QWidget *parent)
    : QWidget(parent)
    , m_sortBy(std::make_shared<SortMap>(SortMap{{QStringLiteral("username"), QStringLiteral("ASC")}}))
    , m_controller(std::make_unique<ZavoDataListController<User>>())
{
    setObjectName(QStringLiteral("UserSettingsSubView"));
    m_card = fillWithSettingsListCard(this,
                                      {"Users",
                                       "Utilisateurs",
                                       "Add",
                                       "Ajouter",
                                       "Utilisateur history",
                                       "Historique utilisateur",
                                       true});
    // config() dereferences the sort map and hands out the controller, so both are created in the
    // initialiser list, before the list is built here.
    m_list = new ZavoDataList<User>(config(), m_card);
    m_list->setObjectName(QStringLiteral("userList"));
    m_card->setList(m_list);
    connect(m_card, &SettingsListCard::addRequested, this, [this] { openUserForm(std::nullopt); });
    connect(m_card, &SettingsListCard::historyRequested, this, &UserSettingsSubView::showUserAudit);
    connect(m_card, &SettingsListCard::refreshRequested, this, [this] { m_controller->reload(); });
}

UserSettingsSubView::~UserSettingsSubView() = default;

// The callbacks capture `this`, and the controller is passed as a raw pointer while the view keeps
// ownership. The filter map given to `loadItems` is ignored: loadUsers() builds its own query from
// the sort map, so a filter added only to `config.filters` would not reach the server.
ZavoDataListConfig<User> UserSettingsSubView::config()
{
    ZavoDataListConfig<User> config;
    applyUsersListOptions(config);
    config.columns = columns();
    config.filters = makeFilterMap(-1, {{QStringLiteral("_Page"), 1}});
    config.loadItems = [this](ZavoFilterMap) { return loadUsers(); };
    config.rowBuilder = [](const SelectionItem<User> &item, int) { return userRow(item); };
    config.onEdit = [this](const User &user, int) { openUserForm(user); };
    config.onDelete = [this](const User &user, int) { deleteUser(user); };
    config.controller = m_controller.get();
    return config;
}

// The sort state of a column is copied from the map when the column is built, so a later change of
// the map shows only after the columns are built again. With the initial map {username: ASC}, the
// login column gets the ascending state. The representative column has no sort key and no handler,
// so a click on it sorts nothing.
QList<ZavoDataColumn> UserSettingsSubView::columns()
{
    const auto sortable = [this](const QString &label, const QString &key) {
        ZavoDataColumn column;
        column.label = label;
        column.sortKey = key;
        column.sortState = Utils::sortStateOf(key, *m_sortBy);
        column.onSort = [this](const QString &sortKey) { onSort(sortKey); };
        return column;
    };
    ZavoDataColumn representative;
    representative.label = tx("Representative", "Représentant");
    representative.size = ZavoColumnSize::small;
    return {sortable(tx("Login", "Identifiant"), QStringLiteral("username")),
            sortable(tx("Firstname", "Prénom"), QStringLiteral("firstname")),
            sortable(tx("Lastname", "Nom"), QStringLiteral("lastname")),
            sortable(QStringLiteral("Email"), QStringLiteral("email")),
            sortable(tx("Profile", "Profil"), QStringLiteral("profile_name")),
            representative};
}

// One column sorts at a time: ascending, descending, then the server's order.
void UserSettingsSubView::onSort(const QString &key)
{
    // The map is changed in place. The callback is left empty because the reload is asked for
    // below, once the headers have been rebuilt.
    Utils::applySort(key, *m_sortBy, [](const QString &) {});
    // This is the list's current configuration, not a fresh one from config() of this class: only
    // the columns are replaced and the rest is put back as it was.
    auto config = m_list->config();
    config.columns = columns();
    m_list->setConfig(std::move(config));
    m_controller->reload();
}

// Each entry of the sort map becomes one sort level: {username: ASC} gives the single level
// ("username", "ASC"), while an empty map sends no level and leaves the order to the server.
QFuture<std::optional<ZavoList<User>>> UserSettingsSubView::loadUsers()
{
    UserFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.profileId = -1;
    for (auto it = m_sortBy->cbegin(); it != m_sortBy->cend(); ++it)
        filter.sortBy.append(SortLevel{it.key(), it.value()});
    QPointer<UserSettingsSubView> self(this);
    return UserService::getUsers(filter).then(
        this, [self](const ZavoResponseDTO<ZavoList<User>> &reply) -> std::optional<ZavoList<User>> {
            // The count and the card are updated before the items are returned, so loaded() is
            // emitted while the list has not yet received its new rows. A slot on that signal can
            // rely on userCount(), not on the rows.
            if (self)
                self->onUsersLoaded(reply);
            return ApiHelpers::readResponse(reply, self.data()).result();
        });
}

// Every answer counts as a load, even a failed one. With 12 users known, a reload that fails
// raises loadCount() by one and leaves userCount() at 12; the card is given the reply in both
// cases.
void UserSettingsSubView::onUsersLoaded(const ZavoResponseDTO<ZavoList<User>> &reply)
{
    ++m_loads;
    // Users that could not be read are not none: the count of the last answer stays.
    if (reply.response) {
        m_count = reply.response->totalListCount;
        m_card->setCount(m_count);
    }
    m_card->showReply(reply);
    emit loaded();
}

// The built-in account is refused before any request is sent. The returned future follows the form
// when one opens; it is already finished after that refusal, and finishes without a form when the
// user cannot be read again.
QFuture<void> UserSettingsSubView::openUserForm(const std::optional<User> &user)
{
    if (user && user->isBuiltIn()) {
        DialogHelper::error(this,
                            tx("Cannot edit user TREVADMIN.",
                               "Impossible de modifier l'utilisateur TREVADMIN."),
                            tx("Error", "Erreur"));
        return QtFuture::makeReadyFuture();
    }
    if (!user)
        return showUserForm(std::nullopt);
    // The row is as the list read it: the user may have changed since (his own
    // profile, another administrator), and saving it would write that back.
    const LoadingTicket loading = DialogHelper::showLoadingDialog(this);
    QPointer<UserSettingsSubView> self(this);
    return UserService::getUser(user->username)
        // Not on the list: the loader goes even if the list went meanwhile.
        .then(QCoreApplication::instance(),
              [self, loading](const ZavoResponseDTO<User> &reply) {
                  // Both a view destroyed meanwhile and a reply without a user end up as an empty
                  // `stored`, so one test below decides whether a form opens.
                  const auto stored = self ? ApiHelpers::readResponse(reply, self.data(), false, true).result()
                                           : std::nullopt;
                  // The form opens over the loader, so that the keys typed meanwhile go to it.
                  QFuture<void> shown = stored ? self->showUserForm(*stored) : QtFuture::makeReadyFuture();
                  DialogHelper::hideLoadingDialog(loading);
                  // The continuation returns a future of its own. The unwrap() that follows merges
                  // the two, so the caller waits for the form and not merely for the second read.
                  return shown;
              })
        .unwrap();
}

// Opens the form on exactly the data it is given and reads nothing itself, so an edit has to come
// through openUserForm() to start from the stored user.
QFuture<void> UserSettingsSubView::showUserForm(const std::optional<User> &user)
{
    CustomDialogOptions options;
    // The margin is scaled for this widget, then cut to a whole number: a scaled value of 22.5
    // gives 22.
    const int margin = int(Scale::of(this).sf(18));
    options.contentPadding = QMargins(margin, margin, margin, margin);
    auto *form = new UserManagementView(user);
    options.initialFocus = form->initialFocus();
    return openSettingsListForm(this,
                                user ? tx("Update a user", "Mise à jour utilisateur")
                                     : tx("Add a user", "Créer un utilisateur"),
                                form,
                                options,
                                [this] { m_controller->reload(); });
}

// Starts the deletion without removing anything yet: it asks the server how many customers the
// user represents, since that number decides which question is put.
void UserSettingsSubView::deleteUser(const User &user)
{
    if (m_deletion.travels())
        return;
    if (user.isBuiltIn()) {
        DialogHelper::error(this,
                            tx("Cannot delete user TREVDAMIN.",
                               "Impossible de supprimer l'utilisateur TREVADMIN."),
                            tx("Error", "Erreur"));
        return;
    }
    QPointer<UserSettingsSubView> self(this);
    // `user` is captured by value because the reply comes after this call has returned, when the
    // caller's reference may no longer be valid.
    UserService::validateUser(user.id).then(this, [self, user](const ZavoResponseDTO<UserValidate> &reply) {
        if (!self)
            return;
        const auto checked = changeAnswer(reply, self.data());
        if (checked)
            self->askDeletion(user, checked->customerRepresentativeCount);
    });
}

// One represented customer is enough to change the question. With 0, the message asks about the
// user and names the login; with 3, it is the warning built from that count, under the title
// "Warning".
void UserSettingsSubView::askDeletion(const User &user, qint64 representedCount)
{
    const bool represents = representedCount >= 1;
    const QString message = represents
                                ? representedCustomersWarning(representedCount)
                                : tx("Are you sure you want to delete the user",
                                     "Êtes-vous sûr(e) de vouloir supprimer l'utilisateur ?")
                                      + QLatin1Char(' ') + user.username + QStringLiteral(" ?");
    const QString title = represents ? tx("Warning", "Attention")
                                     : tx("Delete user ?", "Supprimer l'utilisateur ?");
    QPointer<UserSettingsSubView> self(this);
    DialogHelper::confirm(this, message, title).then(this, [self, user](std::optional<bool> answer) {
        // The answer is optional: an empty one compares unequal to true, so it stops the deletion
        // just as a "no" does.
        if (self && answer == true)
            self->removeUser(user);
    });
}

// The last check before the request compares ids, so the signed-in user cannot delete his own
// account from here. When nobody is signed in there is nothing to compare and the request goes
// out.
void UserSettingsSubView::removeUser(const User &user)
{
    const auto &signedIn = AppConfig::user();
    if (signedIn && signedIn->id == user.id) {
        DialogHelper::showNotification(this,
                                       tx("Error", "Erreur"),
                                       ToastKind::error,
                                       tx("Cannot delete this user.",
                                          "Impossible de supprimer cet utilisateur."));
        return;
    }
    // Leaving the settings waits for the deletion, so that a refusal is told.
    SettingProvider::holdOnPageOf(this, m_deletion.send(this, [this, id = user.id] {
        // Only the id is copied into the callback, because `user` is a reference that need not
        // outlive this function.
        return UserService::deleteUser(id).then(this, [this](const ZavoResponseDTO<bool> &reply) {
            const bool deleted = changeMade(reply, this);
            // The list is read again whether or not the deletion was made, so after a refusal too
            // it shows what the server holds. Only the success message depends on the result.
            m_controller->reload();
            if (deleted)
                DialogHelper::showNotification(this,
                                               tx("Success", "Succès"),
                                               ToastKind::success,
                                               tx("User deleted successfully.",
                                                  "Utilisateur supprimé avec succès."));
        });
    }));
}

// No single record is passed, which makes this the history of all users and not that of a selected
// row.
void UserSettingsSubView::showUserAudit()
{
    RecordSheetFrame::showHistory(this,
                                  tx("Utilisateur history", "Historique utilisateur"),
                                  std::nullopt,
                                  AuditScopes::users());
}

} // namespace zavo

#include "moc_user_settings_sub_view.cpp"
