/*
 * Gives the form tests a record, its JSON codecs and the code behind its notifier. The structs are
 * described member by member, and the codec macros at the end work from those descriptions.
 * FormTestFragile has a handwritten codec instead, which must stand before the macros, since a
 * specialization has to be declared before its first use. The global flag makes that codec throw
 * on demand.
 */
#include "form_test_models.h"

#include "models/_general/form_change_notifier_codec.h"
#include "models/json/codec.h"

#include <stdexcept>

namespace zavo {
bool formTestEncoderFails = false;
} // namespace zavo

template<>
struct zavo::json::ValueCodec<zavo::FormTestFragile>
{
    template<class J>
    static void read(const J &j, zavo::FormTestFragile &out, const Opt &o)
    {
        ValueCodec<int>::read(j, out.value, o);
    }
    static nlohmann::ordered_json write(const zavo::FormTestFragile &v, const Opt &)
    {
        // Only encoding fails; reading a record still works while the flag is set.
        if (zavo::formTestEncoderFails)
            throw std::runtime_error("encoder failure");
        return v.value;
    }
};

namespace zavo {
BOOST_DESCRIBE_STRUCT(FormTestContact, (), (email, phone))
BOOST_DESCRIBE_STRUCT(FormTestUnit, (), (name, decimals))
BOOST_DESCRIBE_STRUCT(FormTestRecord,
                      (),
                      (code, name, quantity, price, active, weight, contact, unit, tags, fragile))

QString toString(const FormTestFragile &value)
{
    return QStringLiteral("FormTestFragile(%1)").arg(value.value);
}

FormTestRecord formTestRecord()
{
    // The weight and phone stay none and "fragile" stays 0; tests rely on the weight being none.
    FormTestRecord r;
    r.code = QStringLiteral("P-001");
    r.name = QStringLiteral("Pommes");
    r.quantity = 12;
    r.price = 2;
    r.active = true;
    r.contact = FormTestContact{QStringLiteral("vente@zavo.fr"), std::nullopt};
    r.unit = FormTestUnit{QStringLiteral("kg"), 3};
    r.tags = {QStringLiteral("fruit")};
    return r;
}
} // namespace zavo

ZAVO_JSON_CODEC(zavo::FormTestContact, all(zavo::json::Default))
ZAVO_JSON_CODEC(zavo::FormTestUnit, all(zavo::json::Default))
ZAVO_JSON_CODEC(zavo::FormTestRecord, all(zavo::json::Default))
ZAVO_FORM_CHANGE_NOTIFIER(zavo::FormTestRecord)
