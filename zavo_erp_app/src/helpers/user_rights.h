#pragma once
// What the signed-in user's profile allows, read from the profile the
// sign-in brought. The server checks the same rights on its side.
#include <QString>

namespace zavo {

class RecordSheetFrame;
struct ListPageArguments;
template<class T>
struct ZavoDataListConfig;
struct User;
struct UserProfile;

namespace UserRights {

// Right keys of the catalogue.
inline constexpr const char *kArrival = "arrival";
inline constexpr const char *kSale = "sale";
inline constexpr const char *kCustomer = "customer";
inline constexpr const char *kSupplier = "supplier";
inline constexpr const char *kProduct = "product";
inline constexpr const char *kStock = "stock";
inline constexpr const char *kTariff = "tariff";
inline constexpr const char *kSettings = "settings";
inline constexpr const char *kManufacturing = "manufacturing";
inline constexpr const char *kDelivery = "delivery";

// The flags a right carries.
enum class Grant { create, read, update, remove, execute };

// The profile grants deleting on the right keyed `rightKey`; the
// administrator holds every right; nobody signed in holds none.
bool mayDelete(const QString &rightKey);
bool mayDelete(const UserProfile *profile, const QString &rightKey);
// The same rule for any flag.
bool holds(const QString &rightKey, Grant grant);
bool holds(const UserProfile *profile, const QString &rightKey, Grant grant);
bool holds(const char *rightKey, Grant grant);

// Whether the signed-in user's profile reads what the page at `location`
// loads (the route rights table): a tile or an entry leading there is
// offered only then. Pages of no right are open to everyone signed in.
bool mayOpen(const QString &location);
bool mayOpen(const UserProfile *profile, const QString &location);

// Whether the signed-in user may add and delete the files kept under
// `entityType` (the server's names): the update right of the record's kind;
// document templates and the portal's files are the administrator's.
bool mayChangeAttachments(const QString &entityType);

// A record's sheet offers only what the right keyed `rightKey` lets the
// signed-in user write: Save goes without updating, Delete without deleting.
// Buttons the sheet hid for its own reasons stay hidden.
void limitSheet(RecordSheetFrame &frame, const char *rightKey);
// The same for a list the route table gives `user`: its add button goes
// without creating, its delete action without deleting.
void limitList(ListPageArguments &list, const User *user, const char *rightKey);
// The rows of a list page: the Edit entry of their actions goes without
// updating, Delete without deleting, the column with both.
template<class T>
void limitRowActions(ZavoDataListConfig<T> &config, const char *rightKey)
{
    if (!holds(rightKey, Grant::update))
        config.onEdit = nullptr;
    if (!holds(rightKey, Grant::remove))
        config.onDelete = nullptr;
    config.showActions = config.showActions && (config.onEdit || config.onDelete);
}

} // namespace UserRights

} // namespace zavo
