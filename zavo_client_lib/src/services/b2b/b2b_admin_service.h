#pragma once

#include "models/b2b/b2b_access.h"
#include "models/b2b/b2b_cart.h"
#include "models/b2b/b2b_catalogue.h"
#include "models/common/zavo_list.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>

#include <optional>

namespace zavo {

// REST client of the order portal's back office, "/B2BAdmin": customer
// access and sign-in accounts, carts and their lines, catalogue sections and
// sub-levels, themes. Each operation sends one request and never throws.
// Account, cart, cart-line and theme deletions repeat the id as the body;
// section and sub-level deletions send none.
class B2bAdminService
{
public:
    B2bAdminService() = delete;

    static QFuture<ZavoResponseDTO<B2bCustomerAccess>> getAccessByCustomer(qint64 customerId);
    static QFuture<ZavoResponseDTO<B2bCustomerAccess>> setAccess(const B2bCustomerAccessSet &set);
    static QFuture<ZavoResponseDTO<B2bAccount>> createAccount(const B2bAccountCreate &create);
    static QFuture<ZavoResponseDTO<B2bAccount>> updateAccount(const B2bAccountUpdate &update);
    static QFuture<ZavoResponseDTO<bool>> deleteAccount(qint64 id);
    static QFuture<ZavoResponseDTO<bool>> setAccountPassword(const B2bAccountSetPassword &body);

    static QFuture<ZavoResponseDTO<ZavoList<B2bCart>>> searchCarts(const B2bCartFilter &filter);
    static QFuture<ZavoResponseDTO<bool>> deleteCart(qint64 id);
    // The three line operations answer with the whole cart after the change.
    static QFuture<ZavoResponseDTO<B2bCart>> newCartLine(const B2bCartLineAdminNew &line);
    static QFuture<ZavoResponseDTO<B2bCart>> updateCartLine(const B2bCartLineAdminUpdate &line);
    static QFuture<ZavoResponseDTO<B2bCart>> deleteCartLine(qint64 id);

    static QFuture<ZavoResponseDTO<QList<B2bCategoryAdmin>>> listCategories();
    static QFuture<ZavoResponseDTO<B2bCategoryAdmin>> setCategory(const B2bCategorySet &set);
    static QFuture<ZavoResponseDTO<bool>> deleteCategory(qint64 id);
    // Answers the whole section that holds the saved sub-level.
    static QFuture<ZavoResponseDTO<B2bCategoryAdmin>> setFamily(const B2bFamilySet &set);
    static QFuture<ZavoResponseDTO<bool>> deleteFamily(qint64 id);
    static QFuture<ZavoResponseDTO<QList<B2bMappedItem>>> listAvailableProductFamilies(
        qint64 categoryId, std::optional<qint64> familyId = std::nullopt);

    static QFuture<ZavoResponseDTO<QList<B2bTheme>>> listThemes();
    static QFuture<ZavoResponseDTO<B2bTheme>> updateTheme(const B2bThemeUpdate &update);
    static QFuture<ZavoResponseDTO<bool>> deleteTheme(qint64 id);

    // Only a true answer counts as a successful deletion or password change.
    static bool succeeded(const ZavoResponseDTO<bool> &answer);
};

} // namespace zavo
