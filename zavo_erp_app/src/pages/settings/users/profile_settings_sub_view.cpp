/*
 * Lists the user profiles in a settings card, opens the profile form and deletes a profile after
 * checking who holds it. The constructor builds the card first, then a list whose config()
 * callbacks lead back into this view. Loading goes through loadProfiles, which also hands the
 * reply to the card. A deletion runs from a confirmation through removeUnlessHeld to
 * removeProfile, and m_deletion carries the stretch from the reading of the users to the answer of
 * the service. Changes end in a reload through m_controller.
 */
#include "pages/settings/users/profile_settings_sub_view.h"

#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/users/profile_management_view.h"
#include "pages/settings/users/settings_list_card.h"
#include "services/user/user_profile_service.h"
#include "services/user/user_service.h"
#include "theme/icons/kit_icons.h"

#include <QPointer>

namespace zavo {

namespace {

// Zero-based place of the rights button, both in the cells of profileRow and in the labels of
// profileColumns: code 0, name 1, complements 2, rights 3. onCellTap compares with it, so a column
// added before the button must raise this number too.
constexpr int kRightsColumn = 3;

ZavoDataCell boldProfileCell(const QString &text)
{
    ZavoDataCell cell(text);
    cell.bold = true;
    return cell;
}

// Cells are tied to their headings by position alone, so their order must stay that of
// profileColumns.
ZavoDataRow profileRow(const SelectionItem<UserProfile> &item)
{
    const UserProfile &profile = item.item;
    ZavoDataRow row;
    row.row.cells = {boldProfileCell(profile.code),
                     boldProfileCell(profile.name),
                     boldProfileCell(profile.complements)};
    ZavoDataCell rights;
    // The cell carries no action of its own: it is given the look of a button, and the tap is
    // answered by onCellTap in config(), which knows it by its column.
    rights.chip = ZavoCellChip{tx("Rights", "Droits")};
    rights.icon = kitIcon(KitIcon::lock, QColor(Palette::kBrandButton));
    rights.button = true;
    row.row.cells.append(rights);
    row.row.selected = item.isSelected;
    return row;
}

QList<ZavoDataColumn> profileColumns()
{
    QList<ZavoDataColumn> columns;
    for (const QString &label : {QStringLiteral("Code"),
                                 tx("Name", "Nom"),
                                 tx("Complements", "Compléments"),
                                 tx("Permissions", "Autorisations")}) {
        ZavoDataColumn column;
        column.label = label;
        columns.append(column);
    }
    return columns;
}

} // namespace

ProfileSettingsSubView::ProfileSettingsSubView(QWidget *parent)
    : QWidget(parent)
    , m_controller(std::make_unique<ZavoDataListController<UserProfile>>())
{
    setObjectName(QStringLiteral("ProfileSettingsSubView"));
    m_card = fillWithSettingsListCard(this,
                                      {"Profiles and rights access",
                                       "Profils et droit d'accès",
                                       "Add",
                                       "Ajouter"});
    // config() runs here while m_list is still null; its callbacks capture this and read m_list
    // when they are called later. m_card must already be set, since loadProfiles writes to it.
    m_list = new ZavoDataList<UserProfile>(config(), m_card);
    m_list->setObjectName(QStringLiteral("profileList"));
    m_card->setList(m_list);
    connect(m_card, &SettingsListCard::addRequested, this, [this] { openProfileForm(std::nullopt); });
    connect(m_card, &SettingsListCard::refreshRequested, this, [this] { m_controller->reload(); });
}

ProfileSettingsSubView::~ProfileSettingsSubView() = default;

ZavoDataListConfig<UserProfile> ProfileSettingsSubView::config()
{
    ZavoDataListConfig<UserProfile> config;
    applyUsersListOptions(config);
    config.columns = profileColumns();
    config.filters = makeFilterMap(-1, {{QStringLiteral("_Page"), 1}});
    // The filter map is dropped: loadProfiles fills its own UserProfileFilter, so a change to
    // config.filters does not alter what the service is asked.
    config.loadItems = [this](ZavoFilterMap) { return loadProfiles(); };
    config.rowBuilder = [](const SelectionItem<UserProfile> &item, int) { return profileRow(item); };
    config.onEdit = [this](const UserProfile &profile, int) { openProfileForm(profile); };
    config.onDelete = [this](const UserProfile &profile, int) { deleteProfile(profile); };
    // Tells by its result whether the tap was handled. With 4 items loaded, item 4 or -1 is
    // refused before at() could read outside the list, and so is a column other than 3.
    config.onCellTap = [this](int item, int pageColumn) {
        if (pageColumn != kRightsColumn || item < 0 || item >= m_list->items().size())
            return false;
        openProfileForm(m_list->items().at(item).item);
        return true;
    };
    // The view keeps ownership; the list gets a plain pointer to the controller that reloads are
    // asked of.
    config.controller = m_controller.get();
    return config;
}

QFuture<std::optional<ZavoList<UserProfile>>> ProfileSettingsSubView::loadProfiles()
{
    UserProfileFilter filter;
    filter.page = 1;
    filter.take = -1;
    // The reply comes later, when the view may be gone, so the continuation goes through a guarded
    // pointer.
    QPointer<ProfileSettingsSubView> self(this);
    return UserProfileService::getProfiles(filter).then(
        this,
        [self](const ZavoResponseDTO<ZavoList<UserProfile>> &reply)
            -> std::optional<ZavoList<UserProfile>> {
            if (!self)
                return std::nullopt;
            // Count and card are updated before the reply is read, so a failed reply counts as a
            // load too. loaded() follows the count, so a listener finds this load in loadCount(),
            // but the items have not been returned to the list yet.
            ++self->m_loads;
            self->m_card->showReply(reply);
            emit self->loaded();
            return ApiHelpers::readResponse(reply, self.data()).result();
        });
}

QFuture<void> ProfileSettingsSubView::openProfileForm(const std::optional<UserProfile> &profile)
{
    // The refusal sits here rather than in the callbacks, so it holds for the edit action, the
    // rights button and outside callers alike. An empty profile means a new one and skips the
    // test.
    if (profile && profile->isAdmin()) {
        DialogHelper::error(this,
                            tx("Cannot edit profile ZAVO-ADMIN.",
                               "Impossible de modifier le profil ZAVO-ADMIN."),
                            tx("Error", "Erreur"));
        // A finished future lets callers chain on the refusal as they would on a form.
        return QtFuture::makeReadyFuture();
    }
    auto *form = new ProfileManagementView(profile);
    CustomDialogOptions options;
    options.initialFocus = form->initialFocus();
    return openSettingsListForm(this,
                                profile ? tx("Update a profile", "Mise à jour profil d'utilisateur")
                                        : tx("Add a profile", "Créer un profil d'utilisateur"),
                                form,
                                options,
                                [this] { m_controller->reload(); });
}

void ProfileSettingsSubView::deleteProfile(const UserProfile &profile)
{
    // While one deletion is under way a further request is dropped silently, before its dialog is
    // shown.
    if (m_deletion.travels())
        return;
    if (profile.isAdmin()) {
        DialogHelper::error(this,
                            tx("Cannot delete profile ZAVO-ADMIN.",
                               "Impossible de supprimer le profil ZAVO-ADMIN."),
                            tx("Error", "Erreur"));
        return;
    }
    const QString message = tx("Are you sure you want to delete the profile",
                               "Êtes-vous sûr(e) de vouloir supprimer le profil")
                            + QLatin1Char(' ') + profile.code + QStringLiteral(" ?");
    QPointer<ProfileSettingsSubView> self(this);
    DialogHelper::confirm(this, message, tx("Delete profile ?", "Supprimer le profil ?"))
        .then(this, [self, profile](std::optional<bool> answer) {
            // A dialog left without an answer gives an empty optional, which does not equal true,
            // so it counts as a refusal.
            if (self && answer == true)
                self->removeUnlessHeld(profile);
        });
}

// A profile some user holds is never sent for deletion, nor one whose users
// could not be read (the failure is told): unread holders are not none. The
// read and the deletion travel as one: leaving the settings waits for both.
void ProfileSettingsSubView::removeUnlessHeld(const UserProfile &profile)
{
    UserFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.profileId = profile.id;
    // Copied because the continuations outlive the reference passed in.
    const qint64 id = profile.id;
    SettingProvider::holdOnPageOf(this, m_deletion.send(this, [this, filter, id] {
        // The continuation itself returns a future; unwrap() makes the outer one end with the
        // deletion rather than with the reading of the users, so m_deletion spans both.
        return UserService::getUsers(filter)
            .then(this,
                  [this, id](const ZavoResponseDTO<ZavoList<User>> &reply) {
                      const auto users = ApiHelpers::readResponse(reply, this, false, true).result();
                      // Holders are matched by profileId again, whatever the filter let through:
                      // for id 7, users with profiles 3 and 7 block the deletion, while an empty
                      // list leaves held false.
                      bool held = false;
                      for (const User &user : users ? users->dataList : QList<User>())
                          held = held || user.profileId == id;
                      if (users && !held)
                          return removeProfile(id);
                      if (users)
                          DialogHelper::showNotification(this,
                                                         tx("Error", "Erreur"),
                                                         ToastKind::error,
                                                         tx("Cannot delete this profile.",
                                                            "Impossible de supprimer ce profil."));
                      return QtFuture::makeReadyFuture();
                  })
            .unwrap();
    }));
}

// Does not look for holders itself, so it must be reached through removeUnlessHeld.
QFuture<void> ProfileSettingsSubView::removeProfile(qint64 id)
{
    return UserProfileService::deleteProfile(id)
        .then(this, [this](const ZavoResponseDTO<bool> &reply) {
            const bool deleted = changeMade(reply, this, true);
            // The list is read again even when the deletion failed, so it shows what the service
            // holds now; the success notice alone depends on the answer.
            m_controller->reload();
            if (deleted)
                DialogHelper::showNotification(this,
                                               tx("Success", "Succès"),
                                               ToastKind::success,
                                               tx("Profile deleted successfully",
                                                  "Profil Utilisateur supprimé avec succès."));
        });
}

} // namespace zavo

#include "moc_profile_settings_sub_view.cpp"
