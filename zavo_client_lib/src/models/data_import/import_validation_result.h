#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One problem the server found in an uploaded spreadsheet.
struct ImportError
{
    QString sheet; // "" when absent or null
    std::optional<qint64> row;
    std::optional<QString> entityCode;
    std::optional<QString> field;
    QString errorCode; // "" when absent or null
    QString message;   // "" when absent or null; shown to the user

    bool operator==(const ImportError &) const = default;
};

// The answer to a simulation or an import of a spreadsheet.
struct ImportValidationResult
{
    bool isValid = true;
    bool committed = false; // the server wrote the data (an import)
    QList<ImportError> errors;
    qint64 wouldCreate = 0;
    qint64 wouldUpdate = 0;
    qint64 valueListItemsCreated = 0;

    bool operator==(const ImportValidationResult &) const = default;
};

QString toString(const ImportError &value);
QString toString(const ImportValidationResult &value);

} // namespace zavo
