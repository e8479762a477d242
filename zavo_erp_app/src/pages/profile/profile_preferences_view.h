#pragma once

// The second view of the profile: the user's saved default filters of nine
// lists and pickers, whether the quick product selection remembers the last
// product, and a default warehouse. It edits a copy of the session's
// preferences and saves them into the user record; language and theme stay
// those of the session.
#include "components/data_list/zavo_data_list.h"
#include "models/user/user.h"

#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace zavo {

class AppContext;
class UserPreferencesChangeNotifier;
class ZavoCheckbox;
class ZavoElevatedButton;
class ZavoShadowContainer;
class ZavoTextForm;
class ZavoWarehouseSelector;

// The entities whose filter fields the editors offer.
enum class PreferenceFilterEntity { product, customer, supplier, sale, arrival };

// One filter editor: its labels, its entity and the preferences list it edits.
struct PreferenceFilterEditor
{
    const char *english;
    const char *french;
    PreferenceFilterEntity entity;
    QList<SearchFilter> UserPreferences::*filters;
};

class ProfilePreferencesView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kEditorCount = 9;
    static const std::array<PreferenceFilterEditor, kEditorCount> &editors();

    explicit ProfilePreferencesView(AppContext &context, QWidget *parent = nullptr);
    ~ProfilePreferencesView() override;

    // Trimmed code and name: the name alone without a code, the code alone
    // without a name, else "code - name".
    static QString warehouseLabel(const std::optional<QString> &code,
                                  const std::optional<QString> &name);
    // Removes the first filter with the chip's field name and query.
    static void removeSavedFilter(QList<SearchFilter> &filters, const SearchFilter &chip);

    bool definitionsLoaded() const { return m_definitionsLoaded; }
    bool editorsRestored() const;
    bool canSave() const;
    UserPreferencesChangeNotifier &tracker() const { return *m_tracker; }
    ZavoDataList<SearchFilter> *editorList(int index) const { return m_lists[index]; }
    ZavoDataListController<SearchFilter> &editorController(int index) const
    {
        return *m_controllers[index];
    }
    const QList<SearchFilterField> &fieldsOf(PreferenceFilterEntity entity) const;
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoCheckbox *rememberLastProduct() const { return m_remember; }
    ZavoWarehouseSelector *warehouseSelector() const { return m_warehouse; }
    ZavoTextForm *warehouseField() const;
    QToolButton *clearWarehouseButton() const { return m_clearWarehouse; }

    // Stores a chosen warehouse as the default one.
    void setDefaultWarehouse(const std::optional<QString> &code, const std::optional<QString> &name);

protected:
    void changeEvent(QEvent *event) override;

private:
    void loadDefinitions();
    void buildContent();
    QWidget *buildBaseFilterInput(int index);
    QWidget *buildExpandableSection(const char *english,
                                    const char *french,
                                    QList<QWidget *> content);
    QWidget *buildInputPreferences();
    void initBaseFilters();
    void onFilterChanged(int index, const SearchFilter &chip, bool added);
    void refreshSave();
    void onSavePreferences();
    void retranslate();

    AppContext &m_context;
    std::unique_ptr<UserPreferencesChangeNotifier> m_tracker;
    std::optional<UserPreferences> m_lastSaved;
    std::array<std::shared_ptr<QList<SearchFilterField>>, 5> m_fields;
    std::array<std::unique_ptr<ZavoDataListController<SearchFilter>>, kEditorCount> m_controllers;
    std::array<ZavoDataList<SearchFilter> *, kEditorCount> m_lists{};
    std::array<bool, kEditorCount> m_restored{};
    bool m_definitionsLoaded = false;
    QStackedWidget *m_states = nullptr;
    ZavoShadowContainer *m_card = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoCheckbox *m_remember = nullptr;
    ZavoWarehouseSelector *m_warehouse = nullptr;
    QToolButton *m_clearWarehouse = nullptr;
    QList<std::function<void()>> m_retranslations;
};

} // namespace zavo
