/*
 * Turns the administration of the B2B portal (accesses, accounts, carts, categories, themes) into
 * HTTP requests under one path prefix. A method picks the verb, path and payload, and b2bCall
 * sends the request and fixes the type the answer is read as. Reads use GET, except the cart
 * search, which posts its filter; creations use POST, changes PUT and removals DELETE. Deletions
 * come in two forms, with and without a body, so check which one an endpoint uses before reusing a
 * helper.
 */
#include "services/b2b/b2b_admin_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {

const char *const kB2bAdminService = "B2bAdminService";

// R cannot be deduced from the arguments, so each caller names it. It must match what the endpoint
// returns, as it decides how the answer is read.
template<class R>
QFuture<ZavoResponseDTO<R>> b2bCall(const char *method, const ServiceRequest &request)
{
    return serviceCall<R>(kB2bAdminService, method, request);
}

// Paths are given with a leading slash and without the prefix: "/Cart/Search" becomes
// "/B2BAdmin/Cart/Search".
QString b2bPath(const char *path)
{
    return QStringLiteral("/B2BAdmin") + QLatin1String(path);
}

QueryItems b2bIdQuery(qint64 id)
{
    return {{"id", queryValue(id)}};
}

// DELETE with the id in the query and again as the bare JSON body.
ServiceRequest b2bDeleteEchoingId(const char *path, qint64 id)
{
    // For id 42 the body is the bare number 42, not an object, and the query has id=42. Note that
    // del takes the body before the query, whereas get takes the query directly after the path.
    return ServiceRequest::del(b2bPath(path), QByteArray::number(id), b2bIdQuery(id));
}

} // namespace

QFuture<ZavoResponseDTO<B2bCustomerAccess>> B2bAdminService::getAccessByCustomer(qint64 customerId)
{
    // The key here is customer_id, not id, so b2bIdQuery does not fit.
    return b2bCall<B2bCustomerAccess>("getAccessByCustomer",
                                      ServiceRequest::get(b2bPath("/Access/GetByCustomer"),
                                                          {{"customer_id",
                                                            queryValue(customerId)}}));
}

QFuture<ZavoResponseDTO<B2bCustomerAccess>> B2bAdminService::setAccess(
    const B2bCustomerAccessSet &set)
{
    return b2bCall<B2bCustomerAccess>("setAccess",
                                      ServiceRequest::put(b2bPath("/Access/Set"), jsonBody(set)));
}

QFuture<ZavoResponseDTO<B2bAccount>> B2bAdminService::createAccount(const B2bAccountCreate &create)
{
    return b2bCall<B2bAccount>("createAccount",
                               ServiceRequest::post(b2bPath("/Account/New"), jsonBody(create)));
}

QFuture<ZavoResponseDTO<B2bAccount>> B2bAdminService::updateAccount(const B2bAccountUpdate &update)
{
    return b2bCall<B2bAccount>("updateAccount",
                               ServiceRequest::put(b2bPath("/Account/Update"), jsonBody(update)));
}

QFuture<ZavoResponseDTO<bool>> B2bAdminService::deleteAccount(qint64 id)
{
    // Echoes the id in the body, as do the deletions of carts, cart lines and themes.
    return b2bCall<bool>("deleteAccount", b2bDeleteEchoingId("/Account/Delete", id));
}

QFuture<ZavoResponseDTO<bool>> B2bAdminService::setAccountPassword(const B2bAccountSetPassword &body)
{
    return b2bCall<bool>("setAccountPassword",
                         ServiceRequest::put(b2bPath("/Account/SetPassword"), jsonBody(body)));
}

// A search that changes nothing, yet sent as POST because the filter travels as a JSON body.
QFuture<ZavoResponseDTO<ZavoList<B2bCart>>> B2bAdminService::searchCarts(const B2bCartFilter &filter)
{
    return b2bCall<ZavoList<B2bCart>>("searchCarts",
                                      ServiceRequest::post(b2bPath("/Cart/Search"),
                                                           jsonBody(filter)));
}

QFuture<ZavoResponseDTO<bool>> B2bAdminService::deleteCart(qint64 id)
{
    return b2bCall<bool>("deleteCart", b2bDeleteEchoingId("/Cart/Delete", id));
}

QFuture<ZavoResponseDTO<B2bCart>> B2bAdminService::newCartLine(const B2bCartLineAdminNew &line)
{
    return b2bCall<B2bCart>("newCartLine",
                            ServiceRequest::post(b2bPath("/Cart/Line/New"), jsonBody(line)));
}

QFuture<ZavoResponseDTO<B2bCart>> B2bAdminService::updateCartLine(
    const B2bCartLineAdminUpdate &line)
{
    return b2bCall<B2bCart>("updateCartLine",
                            ServiceRequest::put(b2bPath("/Cart/Line/Update"), jsonBody(line)));
}

// Answers with a cart, where deleteCart gives only a bool, so the caller can refresh its view from
// the answer as after newCartLine and updateCartLine.
QFuture<ZavoResponseDTO<B2bCart>> B2bAdminService::deleteCartLine(qint64 id)
{
    return b2bCall<B2bCart>("deleteCartLine", b2bDeleteEchoingId("/Cart/Line/Delete", id));
}

QFuture<ZavoResponseDTO<QList<B2bCategoryAdmin>>> B2bAdminService::listCategories()
{
    return b2bCall<QList<B2bCategoryAdmin>>("listCategories",
                                            ServiceRequest::get(b2bPath("/Category/List")));
}

QFuture<ZavoResponseDTO<B2bCategoryAdmin>> B2bAdminService::setCategory(const B2bCategorySet &set)
{
    return b2bCall<B2bCategoryAdmin>("setCategory",
                                     ServiceRequest::put(b2bPath("/Category/Set"), jsonBody(set)));
}

QFuture<ZavoResponseDTO<bool>> B2bAdminService::deleteCategory(qint64 id)
{
    // Sends no body: std::nullopt fills the body's place so that the id lands in the query. This
    // is why b2bDeleteEchoingId is not used here.
    return b2bCall<bool>("deleteCategory",
                         ServiceRequest::del(b2bPath("/Category/Delete"), std::nullopt,
                                             b2bIdQuery(id)));
}

// Answers with a category, not a family, so the caller replaces the category it holds.
QFuture<ZavoResponseDTO<B2bCategoryAdmin>> B2bAdminService::setFamily(const B2bFamilySet &set)
{
    return b2bCall<B2bCategoryAdmin>("setFamily",
                                     ServiceRequest::put(b2bPath("/Category/Family/Set"),
                                                         jsonBody(set)));
}

QFuture<ZavoResponseDTO<bool>> B2bAdminService::deleteFamily(qint64 id)
{
    // Same form as deleteCategory: the id goes in the query alone.
    return b2bCall<bool>("deleteFamily",
                         ServiceRequest::del(b2bPath("/Category/Family/Delete"), std::nullopt,
                                             b2bIdQuery(id)));
}

QFuture<ZavoResponseDTO<QList<B2bMappedItem>>> B2bAdminService::listAvailableProductFamilies(
    qint64 categoryId, std::optional<qint64> familyId)
{
    QueryItems query{{"b2b_category_id", queryValue(categoryId)}};
    // Tests whether a family was given, not its value, so a family id of 0 would still be sent.
    // Category 3 alone gives b2b_category_id=3; with family 7, b2b_family_id=7 is added.
    if (familyId)
        query.append({"b2b_family_id", queryValue(*familyId)});
    return b2bCall<QList<B2bMappedItem>>("listAvailableProductFamilies",
                                         ServiceRequest::get(b2bPath("/Category/AvailableFamilies"),
                                                             query));
}

QFuture<ZavoResponseDTO<QList<B2bTheme>>> B2bAdminService::listThemes()
{
    return b2bCall<QList<B2bTheme>>("listThemes", ServiceRequest::get(b2bPath("/Theme/List")));
}

QFuture<ZavoResponseDTO<B2bTheme>> B2bAdminService::updateTheme(const B2bThemeUpdate &update)
{
    return b2bCall<B2bTheme>("updateTheme",
                             ServiceRequest::put(b2bPath("/Theme/Update"), jsonBody(update)));
}

QFuture<ZavoResponseDTO<bool>> B2bAdminService::deleteTheme(qint64 id)
{
    return b2bCall<bool>("deleteTheme", b2bDeleteEchoingId("/Theme/Delete", id));
}

// Reduces an answer to yes or no for the calls that return a bool, such as deleteAccount or
// setAccountPassword.
bool B2bAdminService::succeeded(const ZavoResponseDTO<bool> &answer)
{
    // True needs both no error and a response of true. An absent response counts as false, so a
    // false result does not tell a refusal from a failed call; read answer.error for that.
    return !answer.error && answer.response.value_or(false);
}

} // namespace zavo
