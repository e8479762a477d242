#pragma once

#include "components/text_form_selector/value_list_backend.h"
#include "models/value_list/value_item.h"

#include <QWidget>

#include <optional>

namespace zavo {

class ZavoElevatedButton;
class ZavoTextForm;

struct ValueListEditorParams
{
    std::optional<ValueItem> item; // none creates a new item
    QString listIdentifier;
    std::optional<qint64> parentId;       // stored as the item's dependanceId
    std::optional<qint64> langIdentifier; // edits that language's translation; 0 counts as none
    ValueListBackendPtr backend;          // none: the value-list service
};

// The form that creates or edits one value-list item: code (fixed once the
// item exists), name and complements, or their translation in one language.
// It closes its dialog with the stored item once the server took it; after a
// refusal it stays open with what the user typed.
class ValueListAddOrUpdatePage : public QWidget
{
    Q_OBJECT
public:
    explicit ValueListAddOrUpdatePage(ValueListEditorParams params, QWidget *parent = nullptr);

    bool isNew() const { return !m_params.item.has_value(); }
    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *nameField() const { return m_name; }
    ZavoTextForm *complementsField() const { return m_complements; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    bool isSaving() const { return m_saving; }

    // Validates, then sends the create or update body.
    void save();
    // The bodies the form sends for what is typed now.
    ValueItemCreate createBody() const;
    ValueItemUpdate updateBody() const;

private:
    bool validateForm();
    void onNewValueItem();
    void onUpdateValueItem();
    std::optional<qint64> language() const;
    ValueListBackendPtr backend() const;

    ValueListEditorParams m_params;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_name = nullptr;
    ZavoTextForm *m_complements = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    bool m_saving = false;
};

} // namespace zavo
