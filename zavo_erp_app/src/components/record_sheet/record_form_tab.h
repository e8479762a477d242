#pragma once

// What the tabs of a record's sheet share: the binding to the sheet's
// notifier, text fields and value-list selectors that write one field of the
// record each, framed sections, and the check of the fields a tab marks as
// checked.
#include "models/_general/form_view_page_state.h"
#include "models/value_list/e_type_list.h"
#include "models/value_list/value_item.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace zavo {

class ZavoShadowContainer;
class ZavoTextForm;
class ZavoTextFormSelector;

// What a selector's picker may do to its value list.
struct PickerRights
{
    bool add = false;
    bool edit = false;
    bool remove = false;
};

class FormChangeNotifierBase;

class RecordFormTab
    : public QWidget
    , public FormViewBinding
{
public:
    RecordFormTab(FormChangeNotifierBase &notifier, QWidget *parent = nullptr);
    ~RecordFormTab() override;

    // Validates every checked field and marks the invalid ones; true when all
    // are valid.
    bool validateTab();
    // The first checked field found invalid by the last validateTab().
    QWidget *firstInvalidField() const;
    // The labels of the checked fields the last validateTab() found invalid.
    QStringList invalidFieldLabels() const { return m_invalidLabels; }
    // A refused save's message, followed by the fields it names, one line.
    static QString namingFields(const QString &message, const QStringList &labels);

protected:
    // A text field bound to `path`, written when submitted or left.
    ZavoTextForm *textField(const QString &path,
                            const QString &label,
                            int maxLength,
                            bool required = false);
    // A selector whose item id is bound to `path`. `onChosen` replaces the
    // default write (the id, or none when cleared).
    ZavoTextFormSelector *selectorField(
        const QString &path,
        ETypeList list,
        const QString &label,
        PickerRights rights,
        bool required = false,
        std::function<void(const std::optional<ValueItem> &)> onChosen = {});
    // Adds a field to those validateTab() checks.
    void checkField(ZavoTextForm *field);
    // Adds a check of a field that is not a text field: it marks the field and
    // gives the widget to focus when invalid, null when valid.
    void checkOther(std::function<QWidget *()> check);
    ZavoShadowContainer *section(const QString &title, QWidget *content);

    FormChangeNotifierBase &sheetNotifier() { return m_sheetNotifier; }

private:
    struct SelectorCheck
    {
        QPointer<ZavoTextFormSelector> selector;
        QString path;
        bool required = false;
    };
    bool selectorValid(const SelectorCheck &check) const;

    QList<QPointer<ZavoTextForm>> m_checked;
    QList<SelectorCheck> m_selectors;
    QList<std::function<QWidget *()>> m_otherChecks;
    QPointer<QWidget> m_firstInvalid;
    QStringList m_invalidLabels;
    FormChangeNotifierBase &m_sheetNotifier;
};

} // namespace zavo
