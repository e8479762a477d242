#pragma once

#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// The keys every module's parameter row begins with. The settings views edit
// the fields after them in place and send the record back whole.
struct ModuleParameterRow
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;

    bool operator==(const ModuleParameterRow &) const = default;
};

// The seafood and meat modules have no settings of their own.
struct FishParameter : ModuleParameterRow
{
    bool operator==(const FishParameter &) const = default;
};

struct MeatParameter : ModuleParameterRow
{
    bool operator==(const MeatParameter &) const = default;
};

struct AlcoholParameter : ModuleParameterRow
{
    std::optional<ZavoDateTime> drmStartDate; // first excise period declared: year and month
    std::optional<qint64> exciseTaxId;
    std::optional<qint64> socialSecurityTaxId;
    std::optional<qint64> taxProfile; // the company's own tax profile
    // How an arrival updates the base tariff of alcohol products: false, the
    // price without VAT and duties; true, without VAT but with the duties.
    bool baseTariffTaxIncluded = false;

    bool operator==(const AlcoholParameter &) const = default;
};

// Printed on customs documents.
struct CustomsParameter : ModuleParameterRow
{
    std::optional<QString> competentAuthority;
    std::optional<QString> carrier;
    std::optional<QString> signatoryName;
    std::optional<QString> signatoryCompanyName;
    std::optional<QString> signatoryPhone;
    std::optional<QString> signatoryPlace;
    std::optional<QString> exciseNumber;
    std::optional<QString> exciseGuarantee;

    bool operator==(const CustomsParameter &) const = default;
};

struct SupplyInputParameter : ModuleParameterRow
{
    std::optional<double> baseMargin; // proposed by supply-driven sales entry
    qint64 defaultStatusId = 0;       // provisioning status of lines nobody touched
    qint64 orderedStatusId = 0;       // set by "mark as ordered"
    std::optional<QString> appUrl;    // the provisioning web application, base of order links

    // The settings only; the row's identity takes no part.
    bool operator==(const SupplyInputParameter &other) const
    {
        return baseMargin == other.baseMargin && defaultStatusId == other.defaultStatusId
               && orderedStatusId == other.orderedStatusId && appUrl == other.appUrl;
    }
};

struct QuadraParameter : ModuleParameterRow
{
    std::optional<QString> analyticCenter; // written on the analytic lines of the export

    bool operator==(const QuadraParameter &) const = default;
};

// The rules and look of the customers' order portal.
struct B2bParameter : ModuleParameterRow
{
    static constexpr const char *kNoDateLimit = "NO";
    static constexpr const char *kDateLimitWarning = "WARNING";
    static constexpr const char *kDateLimitError = "ERROR";

    std::optional<qint64> themeId;
    bool showPrices = true;
    bool allowQuote = true;
    std::optional<qint64> defaultTariffId;
    qint64 minDeliveryLeadDays = 0;
    // Delivery days against those served at the customer's address: "NO"
    // (any day), "WARNING" (warned, may still order), "ERROR" (served days only).
    QString limitDeliveryDate = QString::fromLatin1(kNoDateLimit);
    // "HH:MM": past it the earliest delivery date moves one day later.
    std::optional<QString> orderPenaltyTime;
    qint64 maxDeliveryLeadDays = 180;
    bool lineCommentEnabled = true;
    qint64 historyMonths = 6;
    std::optional<qint64> sessionTimeoutMinutes; // none: the server's general setting
    std::optional<qint64> logoFileId;
    std::optional<qint64> loginVisualFileId;
    std::optional<qint64> heroFileId;
    std::optional<QString> welcomeTitle;
    std::optional<QString> welcomeText;
    std::optional<QString> contactEmail;
    std::optional<QString> contactPhone;

    // The portal settings only; the row's identity takes no part.
    bool operator==(const B2bParameter &other) const
    {
        return themeId == other.themeId && showPrices == other.showPrices
               && allowQuote == other.allowQuote && defaultTariffId == other.defaultTariffId
               && minDeliveryLeadDays == other.minDeliveryLeadDays
               && limitDeliveryDate == other.limitDeliveryDate
               && orderPenaltyTime == other.orderPenaltyTime
               && maxDeliveryLeadDays == other.maxDeliveryLeadDays
               && lineCommentEnabled == other.lineCommentEnabled
               && historyMonths == other.historyMonths
               && sessionTimeoutMinutes == other.sessionTimeoutMinutes
               && logoFileId == other.logoFileId && loginVisualFileId == other.loginVisualFileId
               && heroFileId == other.heroFileId && welcomeTitle == other.welcomeTitle
               && welcomeText == other.welcomeText && contactEmail == other.contactEmail
               && contactPhone == other.contactPhone;
    }
};

QString toString(const FishParameter &value);
QString toString(const MeatParameter &value);
QString toString(const AlcoholParameter &value);
QString toString(const CustomsParameter &value);
QString toString(const SupplyInputParameter &value);
QString toString(const QuadraParameter &value);
QString toString(const B2bParameter &value);

} // namespace zavo
