#include "domains/domains.h"

namespace zavo::server {

// Users, their profiles and the rights catalogue. Sign-in reads them; their
// own endpoints come with the user administration.
Domain usersDomain()
{
    CollectionSchema users;
    users.name = "User";
    users.fields = {"id",        "createDate", "createUser",  "username", "password",         "profileId",   "firstname",
                    "lastname",  "preferences", "email",      "isRepresentative", "isDeliverer"};
    users.textFields = {"username", "firstname", "lastname", "email"};
    users.credentialFields = {"password"};
    users.filters = {
        {"name", FilterRule::Kind::Contains, {"firstname", "lastname"}, std::nullopt},
        {"profileId", FilterRule::Kind::Equals, {}, json(-1)},
    };

    CollectionSchema profiles;
    profiles.name = "UserProfile";
    profiles.fields = {"id", "createDate", "createUser", "code", "name", "administrativMode", "complements", "rights"};
    profiles.textFields = {"code", "name"};
    profiles.subLists = {SubList{"rights", "rightId", "id"}};

    CollectionSchema rights;
    rights.name = "Right";
    rights.fields = {"id", "key", "canCreate", "canRead", "canUpdate", "canDelete", "canExecute", "comment"};
    rights.textFields = {"key", "comment"};

    return Domain{"users", {users, profiles, rights}, {}};
}

} // namespace zavo::server
