#pragma once

// The "Entreprise" sub-tab of "Général": the folder's own company record in
// three cards (identity, coordinates, bank), the IBAN worked out from the
// bank fields. A folder starts without a record: the first save creates it,
// every later one updates it. The legal notices are edited elsewhere and
// carried through.
#include "models/company/company_info.h"
#include "models/zavo_dto/zavo_response_dto.h"
#include "pages/settings/company_and_documents/company_form_rules.h"

#include <QHash>
#include <QWidget>

#include <optional>

class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace zavo {

class SettingProvider;
class SettingsErrorPanel;
class ZavoElevatedButton;
class ZavoNumberForm;
class ZavoTextForm;
class ZavoTextFormSelector;
struct ValueItem;

class CompanySettingsSubView : public QWidget
{
    Q_OBJECT
public:
    explicit CompanySettingsSubView(SettingProvider &provider, QWidget *parent = nullptr);

    bool isBusy() const { return m_busy; }
    bool hasError() const { return m_error; }
    int loadCount() const { return m_loads; }
    const std::optional<CompanyInfo> &record() const { return m_loaded; }
    QString countryCode() const { return m_countryCode; }
    // A text field by its name ("companyName", "bankIban"...), the capital included.
    ZavoTextForm *field(const QString &name) const { return m_fields.value(name); }
    ZavoTextFormSelector *vatSelector() const { return m_vatSelector; }
    ZavoTextFormSelector *countrySelector() const { return m_countrySelector; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *historyButton() const { return m_history; }
    SettingsErrorPanel *errorPanel() const { return m_errorPanel; }

    // Validates the form; false for an invalid one, else whether a field
    // differs from the loaded record. The page's flag follows a frame later.
    bool hasChanged();

signals:
    void loaded();
    void saved(bool succeeded);

private:
    QWidget *buildHeader(QWidget *parent);
    QWidget *buildGeneralPart(QWidget *parent);
    QWidget *buildCoordinatePart(QWidget *parent);
    QWidget *buildBankPart(QWidget *parent);
    QWidget *cardOf(const char *english, const char *french, QLayout *rows, QWidget *content,
                    QWidget *parent);
    // Without `rebuildOnSubmit` the caller gives the submission its own meaning.
    ZavoTextForm *textField(const char *name, const char *english, const char *french, QWidget *parent,
                            bool rebuildOnSubmit = true);
    ZavoTextFormSelector *selector(const char *name, const char *english, const char *french,
                                   QLineEdit *&idField, QWidget *parent);

    void load();
    void onLoaded(const ZavoResponseDTO<CompanyInfo> &envelope);
    void updateControllers(const std::optional<CompanyInfo> &record);
    void takeCountryCode(std::optional<qint64> countryId);
    void onCountrySubmitted(const std::optional<ValueItem> &item);
    void updateIban();
    bool validateForm();
    CompanyFormTexts formTexts() const;
    void refresh();
    void onSave();
    void onSaved(const ZavoResponseDTO<CompanyInfo> &envelope, bool created);
    void showCompanyAudit();
    static std::optional<QString> validateBadMail(const std::optional<QString> &text);

    SettingProvider &m_provider;
    bool m_busy = true;
    bool m_error = false;
    int m_loads = 0;
    QString m_errorText;
    std::optional<CompanyInfo> m_loaded;
    CompanyFormTexts m_sentTexts; // the form as the last save sent it
    bool m_typedWhileSaving = false;
    std::optional<qint64> m_chosenVat;
    std::optional<qint64> m_chosenCountry;
    QString m_countryCode;
    bool m_ibanWaitsForCountry = false;

    QHash<QString, ZavoTextForm *> m_fields;
    ZavoNumberForm *m_capital = nullptr;
    QLineEdit *m_vatId = nullptr;
    QLineEdit *m_countryId = nullptr;
    ZavoTextFormSelector *m_vatSelector = nullptr;
    ZavoTextFormSelector *m_countrySelector = nullptr;
    QStackedWidget *m_stack = nullptr;
    SettingsErrorPanel *m_errorPanel = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_history = nullptr;
};

} // namespace zavo
