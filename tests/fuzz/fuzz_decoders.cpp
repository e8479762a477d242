/*
 * Ties each record family to its recorded answers and to the instantiation of roundTrip that
 * judges them. A body is parsed, written out, parsed again and written once more, and the outcome
 * becomes a verdict. Only json::DecodeError is turned into a verdict; other exceptions pass
 * through to the caller.
 */
#include "fuzz_decoders.h"

#include "models/arrival/arrival_header.h"
#include "models/audit/audit_entry.h"
#include "models/company/company_info.h"
#include "models/configuration/configuration.h"
#include "models/customer/customer.h"
#include "models/government/gouv_firm.h"
#include "models/module/all_modules.h"
#include "models/product/product.h"
#include "models/sale/sale_detail.h"
#include "models/sale/sale_header.h"
#include "models/stock/lot.h"
#include "models/supplier/supplier.h"
#include "models/tariff/tariff.h"
#include "models/tariff/tariff_product.h"
#include "models/user/login_token.h"
#include "models/user/user.h"
#include "models/user/user_profile.h"
#include "models/zavo_dto/zavo_response_dto_json.h"

#include <array>

namespace zavo::fuzz {
namespace {

template<class T>
QByteArray written(const ZavoResponseDTO<T> &envelope)
{
    return QByteArray::fromStdString(responseToJson(envelope).dump());
}

// The envelope as a service reads it (the payload's own decoder), its text
// form, and the round trip: written out and read again, it must be equal,
// and so must its written form (some records compare a subset of fields).
template<class T>
DecodeResult roundTrip(const QByteArray &body)
{
    ZavoResponseDTO<T> first;
    try {
        first = parseResponse<T>(body);
    } catch (const json::DecodeError &) {
        // A refusal here is an ordinary outcome, as a mutated body may well be unreadable. The
        // same error on the second reading is a mismatch, because that text came from our own
        // writer.
        return {Verdict::Rejected, {}};
    }
    (void) toString(first);
    // Writing, like the toString call before it, stands outside the try blocks: whatever it throws
    // escapes, even a DecodeError.
    const QByteArray text = written(first);
    ZavoResponseDTO<T> second;
    try {
        second = parseResponse<T>(text);
    } catch (const json::DecodeError &e) {
        return {Verdict::Mismatch,
                QStringLiteral("the written form is refused: %1").arg(QString::fromUtf8(e.what()))};
    }
    if (!(second == first))
        return {Verdict::Mismatch, QStringLiteral("read back unequal: ") + QString::fromUtf8(text)};
    // Compares the two written forms with each other and not with body. A body with different
    // spacing can therefore still be accepted, as long as writing settles on one form.
    if (const QByteArray again = written(second); again != text)
        return {Verdict::Mismatch,
                QStringLiteral("written forms differ:\n%1\n%2")
                    .arg(QString::fromUtf8(text), QString::fromUtf8(again))};
    return {Verdict::Accepted, {}};
}

// Must stay above kDecoders, which copies it while being initialised; within one source file, that
// happens in order of definition.
const QString kErrors = QStringLiteral("envelope_error.json");

// The array's size is deduced, so a new family needs only a new row. The name also serves as the
// test's name suffix, so it must be unique and made of letters, digits and underscores. It feeds
// the mutants' generator too, so renaming a row changes its inputs.
const std::array kDecoders = {
    FuzzDecoder{"envelope", {kErrors, "envelope_information.json"}, &roundTrip<bool>},
    FuzzDecoder{"login", {"login.json", kErrors}, &roundTrip<LoginToken>},
    FuzzDecoder{"user", {"user.json"}, &roundTrip<User>},
    FuzzDecoder{"user_search", {"user_search.json"}, &roundTrip<ZavoList<User>>},
    FuzzDecoder{"user_profile", {"user_profile.json"}, &roundTrip<UserProfile>},
    FuzzDecoder{"sale", {"sale.json"}, &roundTrip<SaleHeader>},
    FuzzDecoder{"sale_search", {"sale_search.json"}, &roundTrip<ZavoList<SaleHeader>>},
    FuzzDecoder{"sale_lines", {"sale_lines.json"}, &roundTrip<ZavoList<SaleDetail>>},
    FuzzDecoder{"arrival", {"arrival.json"}, &roundTrip<ArrivalHeader>},
    FuzzDecoder{"arrival_search", {"arrival_search.json"}, &roundTrip<ZavoList<ArrivalHeader>>},
    FuzzDecoder{"product", {"product.json"}, &roundTrip<Product>},
    FuzzDecoder{"product_search", {"product_search.json"}, &roundTrip<ZavoList<Product>>},
    FuzzDecoder{"customer", {"customer.json"}, &roundTrip<Customer>},
    FuzzDecoder{"customer_search", {"customer_search.json"}, &roundTrip<ZavoList<Customer>>},
    FuzzDecoder{"supplier", {"supplier.json"}, &roundTrip<Supplier>},
    FuzzDecoder{"supplier_search", {"supplier_search.json"}, &roundTrip<ZavoList<Supplier>>},
    FuzzDecoder{"tariff", {"tariff.json"}, &roundTrip<Tariff>},
    FuzzDecoder{"tariff_products", {"tariff_products.json"}, &roundTrip<ZavoList<TariffProduct>>},
    FuzzDecoder{"lot_search", {"lot_search.json"}, &roundTrip<ZavoList<Lot>>},
    FuzzDecoder{"audit_search", {"audit_search.json"}, &roundTrip<ZavoList<AuditEntry>>},
    FuzzDecoder{"configuration", {"configuration.json"}, &roundTrip<QList<Configuration>>},
    FuzzDecoder{"company", {"company.json"}, &roundTrip<CompanyInfo>},
    FuzzDecoder{"modules", {"modules.json"}, &roundTrip<AllModules>},
    FuzzDecoder{"company_registry",
                {"registry_siret.json", "registry_siren.json"},
                &roundTrip<QList<GouvFirm>>},
};

} // namespace

// The span refers to the static array and stays valid while the program runs. Don't call this from
// another source file's static initialiser, which may run before the array is built.
std::span<const FuzzDecoder> fuzzDecoders()
{
    return kDecoders;
}

} // namespace zavo::fuzz
