#pragma once

// The rules of the B2B portal settings view that hold no widget: the horizon
// check and the order fields written into the parameter record at Save, and
// the theme editor's tokens (their display form and their check).
#include "components/zavo_time_of_day.h"

#include <QString>

#include <optional>

namespace zavo {

struct B2bParameter;

// The texts of the view's order and welcome fields as typed, and the cut-off.
struct B2bOrderFields
{
    QString minimumLeadDays;
    QString horizonDays;
    std::optional<ZavoTimeOfDay> cutOff;
    QString historyMonths;
    QString sessionTimeoutMinutes;
    QString welcomeTitle;
    QString welcomeText;
    QString contactEmail;
    QString contactPhone;
};

// A delivery date stays possible: the horizon reaches the minimum lead, one
// day further when a cut-off can push the earliest date a day later.
bool b2bHorizonAllowsDelivery(qint64 minimumLeadDays, qint64 horizonDays, bool hasCutOff);

// The labels of the two delay fields.
QString b2bMinimumLeadLabel();
QString b2bHorizonLabel();

// Writes the fields into `parameters` (empty or unreadable numbers give 0,
// 180, 6 and none; texts trimmed, none when empty), or leaves it untouched
// and answers the horizon refusal to show.
std::optional<QString> writeB2bOrderFields(const B2bOrderFields &fields, B2bParameter &parameters);

// Tokens shown in the editor: empty for none or blank, JSON indented by two
// spaces, a text that is no JSON unchanged.
QString indentB2bTokens(const std::optional<QString> &tokens);

// None when the tokens may be saved (blank, or one JSON object), else the message.
std::optional<QString> validateB2bTokens(const std::optional<QString> &tokens);

} // namespace zavo
