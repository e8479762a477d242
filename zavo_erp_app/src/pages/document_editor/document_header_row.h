#pragma once

// The read-only row under a sale or arrival editor's title: the document's
// number, its partner's code and name, the order date, and chips for the
// user who made it and its source.
#include "models/json/zavo_date_time.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace zavo {

class ZavoChip;
class ZavoTextForm;

class DocumentHeaderRow : public QWidget
{
public:
    // `prefix` starts the names of the row and its fields ("saleDetail"),
    // `partner` names the partner's two fields ("Customer"); the partner's
    // name field is labelled `partnerEnglish` / `partnerFrench`.
    DocumentHeaderRow(const QString &prefix,
                      const QString &partner,
                      const char *partnerEnglish,
                      const char *partnerFrench,
                      QWidget *parent = nullptr);

    struct Shown
    {
        QString number;
        std::optional<QString> partnerCode;
        std::optional<QString> partnerName;
        std::optional<ZavoDateTime> createDate;
        std::optional<QString> createUserName;
        std::optional<QString> source;
    };
    void show(const Shown &document);
    void retranslate();

private:
    ZavoTextForm *addField(const QString &objectName);

    const char *m_partnerEnglish;
    const char *m_partnerFrench;
    ZavoTextForm *m_number = nullptr;
    ZavoTextForm *m_partnerCode = nullptr;
    ZavoTextForm *m_partnerName = nullptr;
    ZavoTextForm *m_createDate = nullptr;
    ZavoChip *m_createUser = nullptr;
    ZavoChip *m_source = nullptr;
};

} // namespace zavo
