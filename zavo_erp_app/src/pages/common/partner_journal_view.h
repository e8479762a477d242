#pragma once

// The journal form the sales and purchases homes share: an invoice-date
// range, a range of partner codes (customers or suppliers) and the accounting
// export filter; "Ok" asks the server for the journal and previews its PDF.
// The form stays open under the preview, so another journal can follow.
#include "components/selectors/list_pickers.h"
#include "models/file/file_response.h"
#include "models/json/zavo_date_time.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QDate>
#include <QFuture>
#include <QWidget>

#include <any>
#include <functional>
#include <optional>

namespace zavo {

class ZavoDateFormField;
class ZavoDropdownButton;
class ZavoElevatedButton;
class ZavoTextForm;

// What the form holds, before the server's defaults are put in.
struct JournalBounds
{
    std::optional<QDate> dateFrom;
    std::optional<QDate> dateTo;
    QString codeFrom;
    QString codeTo;
    std::optional<bool> exported; // none: every invoice

    // The request's bounds: no start is 1 January of year 1, no end is `now`
    // plus 3650 days, a blank first code "0", a blank last code fifteen "z";
    // codes that hold more than blanks go as typed.
    struct Resolved
    {
        ZavoDateTime dateFrom;
        ZavoDateTime dateTo;
        QString codeFrom;
        QString codeTo;
        std::optional<bool> exported;
    };
    Resolved resolved(const ZavoDateTime &now) const;

    // A code range is refused when both codes are given and the first sorts
    // after the last, character code by character code.
    static bool firstCodeInvalid(const QString &from, const QString &to);
    static bool lastCodeInvalid(const QString &from, const QString &to);
};

struct PartnerJournalKind
{
    PickerKind picker;
    const char *codeLabelEnglish;
    const char *codeLabelFrench;
    const char *pickerTitleEnglish;
    const char *pickerTitleFrench;
    const char *previewTitleEnglish;
    const char *previewTitleFrench;
    std::function<QString(const std::any &record)> codeOf;
    std::function<QFuture<ZavoResponseDTO<FileResponse>>(const JournalBounds::Resolved &)> print;
};

class PartnerJournalView : public QWidget
{
    Q_OBJECT
public:
    const JournalBounds &bounds() const { return m_bounds; }
    ZavoDateFormField *dateFromField() const { return m_dateFrom; }
    ZavoDateFormField *dateToField() const { return m_dateTo; }
    ZavoTextForm *codeFromField() const { return m_codeFrom; }
    ZavoTextForm *codeToField() const { return m_codeTo; }
    ZavoDropdownButton *exportedField() const { return m_exported; }
    ZavoElevatedButton *okButton() const { return m_ok; }

    void setDateFrom(const std::optional<QDate> &date);
    void setDateTo(const std::optional<QDate> &date);
    void setExported(std::optional<bool> exported);
    // Validates both code fields; true when the range may be sent.
    bool validateCodes();
    void printJournal();

signals:
    // After the journal's answer, previewed or not.
    void journalAnswered(bool previewed);

protected:
    PartnerJournalView(PartnerJournalKind kind, const QString &objectName, QWidget *parent);

private:
    ZavoTextForm *codeField(const char *placeholder, bool first);
    void pickCode(ZavoTextForm *field);

    PartnerJournalKind m_kind;
    JournalBounds m_bounds;
    bool m_printing = false;
    ZavoDateFormField *m_dateFrom = nullptr;
    ZavoDateFormField *m_dateTo = nullptr;
    ZavoTextForm *m_codeFrom = nullptr;
    ZavoTextForm *m_codeTo = nullptr;
    ZavoDropdownButton *m_exported = nullptr;
    ZavoElevatedButton *m_ok = nullptr;
};

} // namespace zavo
