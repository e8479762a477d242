/*
 * Describes the members of the user, profile, right, token and login structures for
 * Boost.Describe, then declares a JSON codec for each of them. The descriptions name the members
 * and base classes; the codec lines after them attach options to single members through member
 * pointers, or to a whole type with all(...). The filter types are described with SearchPaging as
 * their base and use the separate filter macro. Members that need a different JSON name get it
 * through key(...), so UserUpdate::id is bound to "userId", while UserSuperUpdate already has a
 * member called userId and needs no such option.
 */
#include "models/json/codec.h"
#include "models/user/login_token.h"
#include "models/user/user.h"
#include "models/user/user_profile.h"
#include "models/user/user_token.h"

namespace zavo {
// Each description sits in the namespace of its type, because Boost.Describe finds descriptors by
// argument-dependent lookup. The second argument lists the base classes and the third the type's
// own members, so paging members are reached through SearchPaging and not listed again. A
// misspelled member fails to compile, but Boost.Describe itself does not report one that was left
// out. When a field is added to a structure, add it here too, and give it the options its
// neighbours have below: Truncate for identifiers, Hidden for passwords and tokens, Default where
// the member should have that option.
BOOST_DESCRIBE_STRUCT(Right,
                      (),
                      (id, key, canCreate, canRead, canUpdate, canDelete, canExecute, comment))
BOOST_DESCRIBE_STRUCT(
    UserProfile,
    (),
    (id, createDate, createUser, code, name, administrativMode, complements, rights))
BOOST_DESCRIBE_STRUCT(
    RightForList,
    (),
    (selected, id, key, comment, canCreate, canRead, canUpdate, canDelete, canExecute))
BOOST_DESCRIBE_STRUCT(UserProfileFilter, (SearchPaging), (code, name))
BOOST_DESCRIBE_STRUCT(UserProfileRightCreate,
                      (),
                      (rightId, canCreate, canRead, canUpdate, canDelete, canExecute))
BOOST_DESCRIBE_STRUCT(UserProfileCreate,
                      (),
                      (code, name, complements, administrativMode, actif, rights))
BOOST_DESCRIBE_STRUCT(UserProfileRightUpdate,
                      (),
                      (action, rightId, canCreate, canRead, canUpdate, canDelete, canExecute))
BOOST_DESCRIBE_STRUCT(UserProfileUpdate,
                      (),
                      (name, complements, actif, administrativMode, profileId, rights))

BOOST_DESCRIBE_STRUCT(User,
                      (),
                      (id,
                       createDate,
                       createUser,
                       username,
                       password,
                       profileId,
                       firstname,
                       lastname,
                       preferences,
                       email,
                       isRepresentative,
                       isDeliverer,
                       profile))
BOOST_DESCRIBE_STRUCT(UserPreferences,
                      (),
                      (baseProductFilters,
                       baseSaleProductFilters,
                       baseArrivalProductFilters,
                       baseCustomerFilters,
                       baseSaleCustomerFilters,
                       baseSupplierFilters,
                       baseArrivalSupplierFilters,
                       baseSaleFilters,
                       baseArrivalFilters,
                       applicationLanguage,
                       themeMode,
                       quickProductSelectionRememberLastSelected,
                       defaultWarehouseCode,
                       defaultWarehouseName))
BOOST_DESCRIBE_STRUCT(UserFilter,
                      (SearchPaging),
                      (username, firstname, lastname, name, profileId, isRepresentative))
BOOST_DESCRIBE_STRUCT(
    UserCreate,
    (),
    (username, profileId, firstname, lastname, password, email, isRepresentative, isDeliverer))
BOOST_DESCRIBE_STRUCT(UserUpdate,
                      (),
                      (id,
                       profileId,
                       firstname,
                       lastname,
                       actualPassword,
                       newPassword,
                       preferences,
                       email,
                       isRepresentative,
                       isDeliverer))
BOOST_DESCRIBE_STRUCT(UserSuperUpdate,
                      (),
                      (userId,
                       profileId,
                       firstname,
                       lastname,
                       newPassword,
                       preferences,
                       email,
                       isRepresentative,
                       isDeliverer))
BOOST_DESCRIBE_STRUCT(UserValidate, (), (customerRepresentativeCount))

BOOST_DESCRIBE_STRUCT(UserToken,
                      (),
                      (id,
                       createDate,
                       createUser,
                       token,
                       userId,
                       applicationCode,
                       firstConnectionDate,
                       lastConnectionDate,
                       expirationDate,
                       deviceIdentifier))
BOOST_DESCRIBE_STRUCT(UserTokenFilter, (SearchPaging), (userId, createDateFrom, createDateTo))

BOOST_DESCRIBE_STRUCT(LoginToken, (), (token, user, deviceCookie))
BOOST_DESCRIBE_STRUCT(LoginRequest, (), (login, encryptedPassword, application, deviceCookie))
} // namespace zavo

// Whole numbers arrive as any JSON number and are cut.
ZAVO_JSON_CODEC(zavo::Right, on(Truncate, &Right::id))
ZAVO_JSON_CODEC(zavo::UserProfile,
                on(Truncate, &UserProfile::id, &UserProfile::createUser),
                on(Default, &UserProfile::complements, &UserProfile::rights))
// Not an aggregate: the rights editor builds its rows with a constructor from a
// catalogue right's comment, id and key. Its nine members are all described.
ZAVO_JSON_UNCOUNTED(zavo::RightForList, "has a user-declared constructor")
ZAVO_JSON_CODEC(zavo::RightForList, on(Truncate, &RightForList::id))
ZAVO_JSON_FILTER_CODEC(zavo::UserProfileFilter, all(Default))
ZAVO_JSON_CODEC(zavo::UserProfileRightCreate, on(Truncate, &UserProfileRightCreate::rightId))
ZAVO_JSON_CODEC(zavo::UserProfileCreate)
ZAVO_JSON_CODEC(zavo::UserProfileRightUpdate, on(Truncate, &UserProfileRightUpdate::rightId))
ZAVO_JSON_CODEC(zavo::UserProfileUpdate, on(Truncate, &UserProfileUpdate::profileId))

ZAVO_JSON_CODEC(zavo::User,
                on(Truncate, &User::id, &User::createUser, &User::profileId),
                on(Default,
                   &User::password,
                   &User::firstname,
                   &User::lastname,
                   &User::email,
                   &User::isRepresentative,
                   &User::isDeliverer),
                on(Hidden, &User::password))
ZAVO_JSON_CODEC(zavo::UserPreferences, all(Default))
ZAVO_JSON_FILTER_CODEC(zavo::UserFilter, all(Default), on(Truncate, &UserFilter::profileId))
ZAVO_JSON_CODEC(zavo::UserCreate,
                on(Truncate, &UserCreate::profileId),
                on(Hidden, &UserCreate::password))
ZAVO_JSON_CODEC(zavo::UserUpdate,
                on(key("userId"), &UserUpdate::id),
                on(Truncate, &UserUpdate::id, &UserUpdate::profileId),
                on(Default, &UserUpdate::isDeliverer),
                on(Hidden, &UserUpdate::actualPassword, &UserUpdate::newPassword))
ZAVO_JSON_CODEC(zavo::UserSuperUpdate,
                on(Truncate, &UserSuperUpdate::userId, &UserSuperUpdate::profileId),
                on(Hidden, &UserSuperUpdate::newPassword))
ZAVO_JSON_CODEC(zavo::UserValidate, on(Truncate, &UserValidate::customerRepresentativeCount))

ZAVO_JSON_CODEC(zavo::UserToken,
                on(Truncate, &UserToken::id, &UserToken::createUser, &UserToken::userId),
                on(Default, &UserToken::applicationCode),
                on(Hidden, &UserToken::token))
ZAVO_JSON_FILTER_CODEC(zavo::UserTokenFilter,
                       on(Truncate, &UserTokenFilter::userId),
                       on(Default | key("_create_date_from"), &UserTokenFilter::createDateFrom),
                       on(Default | key("_create_date_to"), &UserTokenFilter::createDateTo))

ZAVO_JSON_CODEC(zavo::LoginToken,
                on(Hidden, &LoginToken::token, &LoginToken::deviceCookie),
                on(Default, &LoginToken::deviceCookie))
ZAVO_JSON_CODEC(zavo::LoginRequest,
                on(Hidden, &LoginRequest::encryptedPassword, &LoginRequest::deviceCookie))
