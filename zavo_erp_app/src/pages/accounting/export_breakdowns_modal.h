#pragma once

// The accounting export dialog: which side, how the entries are grouped,
// which program's format, the period and the re-export option; the server
// writes the file, answered as Base64 text, and the user saves it.
#include <QDateTime>
#include <QWidget>

#include <optional>

class QLabel;

namespace zavo {

class ZavoCheckbox;
class ZavoDateFormField;
class ZavoDropdownButtonFormField;
class ZavoElevatedButton;
struct SavedFile;

class ExportBreakdownsView : public QWidget
{
    Q_OBJECT
public:
    // "quadra" is offered only while that module is enabled.
    explicit ExportBreakdownsView(bool quadraEnabled, QWidget *parent = nullptr);

    // "export-<yyyyMMddHHmmss>-<6 digits>" then ".pnm" for sage, ".txt" otherwise.
    static QString exportFileName(const QString &format, const QDateTime &now, int number);
    static QString fileExtension(const QString &format);

    QString exportType() const { return m_type; }
    QString centralization() const { return m_centralization; }
    QString format() const { return m_format; }
    bool reexport() const { return m_reexport; }
    ZavoDropdownButtonFormField *typeField() const { return m_typeField; }
    ZavoDropdownButtonFormField *centralizationField() const { return m_centralizationField; }
    ZavoDropdownButtonFormField *formatField() const { return m_formatField; }
    ZavoDateFormField *startField() const { return m_start; }
    ZavoDateFormField *endField() const { return m_end; }
    ZavoCheckbox *reexportBox() const { return m_reexportBox; }
    ZavoElevatedButton *exportButton() const { return m_export; }

    void onExport();

private:
    void exportAnswered(const std::optional<QString> &file, const QString &error);
    void fileSaved(const QByteArray &file, const SavedFile &saved);
    static QString stillToExport();
    void failed(const QString &message);

    QString m_type = QStringLiteral("sale");
    QString m_centralization = QStringLiteral("i");
    QString m_format = QStringLiteral("saga");
    bool m_reexport = false;
    std::optional<QDateTime> m_startDate;
    std::optional<QDateTime> m_endDate;
    ZavoDropdownButtonFormField *m_typeField = nullptr;
    ZavoDropdownButtonFormField *m_centralizationField = nullptr;
    ZavoDropdownButtonFormField *m_formatField = nullptr;
    ZavoDateFormField *m_start = nullptr;
    ZavoDateFormField *m_end = nullptr;
    ZavoCheckbox *m_reexportBox = nullptr;
    ZavoElevatedButton *m_export = nullptr;
};

} // namespace zavo
