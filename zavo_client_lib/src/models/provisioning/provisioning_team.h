#pragma once

// Purchasing-team assignments, the supplier search and the line update of the
// supply follow-up.
#include <QString>

#include <optional>

namespace zavo {

// A user with his purchasing team.
struct ProvisioningTeamUser
{
    qint64 userId = 0;
    QString username;
    std::optional<QString> firstname;
    std::optional<QString> lastname;
    std::optional<qint64> teamId; // null: no team
    std::optional<QString> teamCode;
    std::optional<QString> teamName;

    // The trimmed first and last names joined by a space, else the username.
    QString displayName() const;
};

// A supplier with its purchasing team.
struct ProvisioningSupplier
{
    qint64 id = 0;
    QString code;
    std::optional<QString> companyName;
    std::optional<QString> commercialName;
    std::optional<qint64> teamId;
    std::optional<QString> teamCode;
    std::optional<QString> teamName;

    // The first non-blank of company and commercial name, trimmed, else the code.
    QString label() const;
};

// PUT "/Provisioning/Team/AssignUser"; a null team takes the user out of his team.
struct ProvisioningTeamAssign
{
    qint64 userId = 0;
    std::optional<qint64> teamId;
};

// PUT "/Provisioning/Team/AssignSupplier".
struct ProvisioningSupplierTeamAssign
{
    qint64 supplierId = 0;
    std::optional<qint64> teamId;
};

// POST "/Provisioning/Supplier/Search".
struct ProvisioningSupplierFilter
{
    std::optional<QString> search;
    qint64 take = 50;
};

// PUT "/Provisioning/Line/Update". A null leaves the value as it is; the two
// flags remove the team or the supplier.
struct ProvisioningLineUpdate
{
    qint64 detailId = 0;
    std::optional<qint64> statusId;
    std::optional<qint64> teamId;
    bool clearTeam = false;
    std::optional<QString> comment;
    std::optional<double> buyPrice;
    std::optional<qint64> supplierId;
    bool clearSupplier = false;
    std::optional<double> receivedQuantity;
};

QString toString(const ProvisioningTeamUser &value);
QString toString(const ProvisioningSupplier &value);
QString toString(const ProvisioningTeamAssign &value);
QString toString(const ProvisioningSupplierTeamAssign &value);
QString toString(const ProvisioningSupplierFilter &value);
QString toString(const ProvisioningLineUpdate &value);

} // namespace zavo
