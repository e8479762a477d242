#pragma once

// What the company form compares and sends, apart from its widgets: the
// texts of its fields by name against the loaded record, and the bodies of
// the first save (a create) and of every later one (an update).
#include "models/company/company_info.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The form's texts by field name ("companyName", "capital", "countryId"...);
// the two selectors hold their item's id in decimal, "" for none.
using CompanyFormTexts = QHash<QString, QString>;

struct CompanyTextField
{
    const char *name;
    std::optional<QString> CompanyInfo::*member;
    int maxLength;
};

namespace CompanyForm {
inline constexpr const char *kCapital = "capital";
inline constexpr const char *kVatAppliance = "vatApplianceId";
inline constexpr const char *kCountry = "countryId";

// The 21 text fields (all but the capital and the two selectors).
const QList<CompanyTextField> &textFields();
const CompanyTextField *textField(const QString &name);

// The capital as the field shows it: two decimals after a comma, empty for none.
QString capitalText(std::optional<double> capital);
// The capital a text reads as; empty or unreadable reads as 0.
double capitalValue(const QString &text);

// What the fields show for a record (none: a folder without company record).
CompanyFormTexts textsOf(const std::optional<CompanyInfo> &record);
// Whether one field differs from the record, every member of a missing
// record counting as absent; the capital compares as a number.
bool differs(const CompanyFormTexts &texts, const std::optional<CompanyInfo> &record);

// The first save: the texts as typed, the identifier scheme of SIRENE, no
// name, empty legal notices.
CompanyInfoCreate createBody(const CompanyFormTexts &texts);
// Every later save: the same, with the loaded record's legal notices.
CompanyInfoUpdate updateBody(const CompanyFormTexts &texts, const CompanyInfo &loaded);
} // namespace CompanyForm

} // namespace zavo
