#pragma once
// What the signed-in user's profile allows, read from the profile the
// sign-in brought. The server checks the same rights on its side.
#include <QString>

namespace zavo {

struct UserProfile;

namespace UserRights {

// Right keys of the catalogue.
inline constexpr const char *kArrival = "arrival";
inline constexpr const char *kSale = "sale";
inline constexpr const char *kCustomer = "customer";
inline constexpr const char *kSupplier = "supplier";

// The flags a right carries.
enum class Grant { create, read, update, remove, execute };

// The profile grants deleting on the right keyed `rightKey`; the
// administrator holds every right; nobody signed in holds none.
bool mayDelete(const QString &rightKey);
bool mayDelete(const UserProfile *profile, const QString &rightKey);
// The same rule for any flag.
bool holds(const QString &rightKey, Grant grant);
bool holds(const UserProfile *profile, const QString &rightKey, Grant grant);

} // namespace UserRights

} // namespace zavo
