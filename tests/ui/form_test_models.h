#pragma once

// Small described records for the form tests, and their notifier.
#include "models/_general/form_change_notifier.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

struct FormTestContact
{
    std::optional<QString> email;
    std::optional<QString> phone;
    bool operator==(const FormTestContact &) const = default;
};

struct FormTestUnit
{
    QString name;
    int decimals = 0;
    bool operator==(const FormTestUnit &) const = default;
};

// Its encoder throws while formTestEncoderFails is set: a codec fault seen from a form.
struct FormTestFragile
{
    int value = 0;
    bool operator==(const FormTestFragile &) const = default;
};
extern bool formTestEncoderFails;

struct FormTestRecord
{
    QString code;
    std::optional<QString> name;
    int quantity = 0;
    double price = 0;
    bool active = false;
    std::optional<double> weight;
    std::optional<FormTestContact> contact;
    FormTestUnit unit;
    QList<QString> tags;
    FormTestFragile fragile;
    bool operator==(const FormTestRecord &) const = default;
};

QString toString(const FormTestContact &value);
QString toString(const FormTestUnit &value);
QString toString(const FormTestFragile &value);
QString toString(const FormTestRecord &value);

} // namespace zavo

ZAVO_FORM_CHANGE_NOTIFIER_EXTERN(zavo::FormTestRecord)

namespace zavo {

// What a detail page derives for its model.
class FormTestNotifier : public FormChangeNotifier<FormTestRecord>
{
public:
    using FormChangeNotifier<FormTestRecord>::FormChangeNotifier;
};

// code "P-001", name "Pommes", quantity 12, price 2.0, active, contact with an
// e-mail and no phone, unit "kg" with 3 decimals, one tag.
FormTestRecord formTestRecord();

} // namespace zavo
