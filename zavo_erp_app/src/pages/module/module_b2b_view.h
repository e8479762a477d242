#pragma once

// The settings of the customers' order portal: its behaviour switches, the
// ordering rules, the welcome and contact texts, the default theme and the
// catalogue sections it shows. Save sends the parameter record whole.
#include "helpers/deletion_in_flight.h"
#include "models/b2b/b2b_catalogue.h"
#include "models/module/module_records.h"
#include "pages/module/module_settings_frame.h"

#include <functional>
#include <memory>
#include <optional>

class QGridLayout;
class QVBoxLayout;

namespace zavo {

class AppContext;
class ZavoCheckbox;
class ZavoDropdownButtonFormField;
class ZavoNumberForm;
class ZavoNumberTextInputFormatter;
class ZavoTextForm;
class ZavoTextFormSelector;
class ZavoTimeField;
class B2bVisualsSection;

class ModuleB2bView : public ModuleSettingsFrame
{
    Q_OBJECT
public:
    explicit ModuleB2bView(AppContext &context, QWidget *parent = nullptr);
    ~ModuleB2bView() override;

    const std::optional<B2bModule> &module() const { return m_module; }
    const QList<B2bCategoryAdmin> &sections() const { return m_sections; }
    const QList<B2bTheme> &themes() const { return m_themes; }
    ZavoNumberForm *minimumLeadField() const { return m_minimumLead; }
    ZavoNumberForm *horizonField() const { return m_horizon; }
    ZavoNumberForm *historyField() const { return m_history; }
    ZavoNumberForm *sessionField() const { return m_session; }
    ZavoTimeField *cutOffField() const { return m_cutOff; }
    ZavoTextForm *welcomeTitleField() const { return m_welcomeTitle; }
    ZavoTextForm *contactEmailField() const { return m_contactEmail; }
    ZavoDropdownButtonFormField *themeChoice() const { return m_themeChoice; }
    ZavoTextFormSelector *defaultTariffField() const { return m_defaultTariff; }
    B2bVisualsSection *visuals() const { return m_visuals; }
    // The delete button of each custom theme row, by theme id.
    QWidget *themeDeleteButton(qint64 themeId) const;
    QWidget *sectionDeleteButton(qint64 sectionId) const;
    QWidget *sectionEditButton(qint64 sectionId) const;
    QWidget *sectionAddButton() const { return findChild<QWidget *>(QStringLiteral("b2bSectionAdd")); }
    void openSection(const std::optional<B2bCategoryAdmin> &section);
    QWidget *themeEditButton(qint64 themeId) const;

protected:
    void save() override;

private:
    void refreshSave();
    void loadModule();
    void loadThemes(std::function<void()> then);
    void fillThemeRows();
    QWidget *themeRow(const B2bTheme &theme, QWidget *parent);
    void deleteTheme(const B2bTheme &theme);
    void openTheme(const B2bTheme &theme);
    void loadSections(std::function<void()> then);
    void loadDataTimeZone();
    void fillSectionRows();
    QWidget *sectionRow(const B2bCategoryAdmin &section, QWidget *parent);
    void deleteSection(qint64 id);
    void buildForm();
    QWidget *behaviourAndOrderColumn(QWidget *parent);
    QWidget *welcomeBlock(QWidget *parent);
    QWidget *defaultTariffField(B2bParameter &parameters, QWidget *parent);
    QWidget *themeColumn(QWidget *parent);
    QWidget *sectionsColumn(QWidget *parent);
    ZavoNumberForm *numberField(const QString &name, const QString &label, QWidget *parent);
    void markDelayFields(const std::optional<QString> &refusal);
    ZavoCheckbox *flagBox(const QString &name, const QString &title, bool &flag, QWidget *parent);
    void fillFields();

    AppContext &m_context;
    std::shared_ptr<ZavoNumberTextInputFormatter> m_dayFormat;
    std::optional<B2bModule> m_module;
    QList<B2bCategoryAdmin> m_sections;
    bool m_sectionsUnread = false;
    bool m_themesUnread = false;
    QList<B2bTheme> m_themes;
    // Named in the cut-off hint: the server applies the cut-off in its data region.
    QString m_dataTimeZone = QStringLiteral("Europe/Paris");
    bool m_dataTimeZoneUnread = false;
    ZavoNumberForm *m_minimumLead = nullptr;
    ZavoNumberForm *m_horizon = nullptr;
    ZavoNumberForm *m_history = nullptr;
    ZavoNumberForm *m_session = nullptr;
    ZavoTimeField *m_cutOff = nullptr;
    ZavoTextForm *m_welcomeTitle = nullptr;
    ZavoTextForm *m_welcomeText = nullptr;
    ZavoTextForm *m_contactEmail = nullptr;
    ZavoTextForm *m_contactPhone = nullptr;
    ZavoDropdownButtonFormField *m_themeChoice = nullptr;
    QVBoxLayout *m_themeRows = nullptr;
    QVBoxLayout *m_sectionRows = nullptr;
    ZavoTextFormSelector *m_defaultTariff = nullptr;
    B2bVisualsSection *m_visuals = nullptr;
    bool m_saving = false; // the record's request under way
    // A theme's or a section's deletion: leaving the settings waits for its
    // answer, so that a refusal is told.
    DeletionInFlight m_deletion;
};

// A section row's subtitle: code, categories, families and "Inactif" when off,
// joined by " · ".
QString b2bSectionSubtitle(const B2bCategoryAdmin &section);
QString b2bSectionTitle(const B2bCategoryAdmin &section);
// A theme row's subtitle: code, "Livré" or "Sur mesure", and "Inactif" when off.
QString b2bThemeSubtitle(const B2bTheme &theme);

} // namespace zavo
