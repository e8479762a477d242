#pragma once

#include "components/text_form_selector/value_list_backend.h"
#include "models/value_list/e_type_list.h"
#include "models/value_list/value_item.h"
#include "validators/zavo_validators.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QTimer;

namespace zavo {

class ElidedLabel;
class ZavoFieldFocusWatcher;

class ZavoTextForm;
class ValueListChangeNotifier;

struct ZavoTextFormSelectorOptions
{
    QString label;
    bool enabled = true;
    bool applyValidators = true;
    bool showClear = false;
    // Carries the current item's identifier in decimal ("" for none); the page's.
    QPointer<QLineEdit> idController;
    std::function<void(const std::optional<ValueItem> &)> onItemSubmitted;
    std::function<void()> onEnterPressed;
    std::function<void()> onEscapePressed;
    bool readOnly = false;
    std::function<void(const QString &)> onChanged;
    bool showCounter = false;
    ZavoFieldValidator validator;
    ETypeList listType = ETypeList::country;
    int codeFlex = 1;
    int valueFlex = 2; // 0 hides the name
    std::optional<QColor> backgroundColor;
    std::optional<qint64> parentId; // -1 counts as none
    bool requiresParent = false;
    bool canDelete = false;
    bool canEdit = false;
    bool canAdd = false;
    std::optional<qint64> langIdentifier; // 0 counts as none
    ValueListBackendPtr backend;          // none: the value-list service
    // When set, a typed code that names no item stays in the field, which
    // shows this text for it (otherwise the code is cleared).
    std::function<QString(const QString &code)> unknownCodeText;
};

// The code-and-name field of one value-list kind. A typed code is resolved
// against the shared in-memory list one second after the last keystroke;
// Enter, Tab and leaving the field resolve at once and confirm the item to the
// page, leaving it as it was confirms nothing; F4, a double click or the
// search icon open the picker. An identifier from the page that the list no
// longer holds stays the page's: the field shows it ("#57"), marked, until
// the user types or picks another item.
class ZavoTextFormSelector : public QWidget
{
    Q_OBJECT
public:
    explicit ZavoTextFormSelector(ZavoTextFormSelectorOptions options, QWidget *parent = nullptr);
    ~ZavoTextFormSelector() override;

    // What the page changes on a rebuild; applied after the current frame.
    void setParentId(std::optional<qint64> parentId);
    void setLangIdentifier(std::optional<qint64> langIdentifier);
    void setEnabledField(bool enabled);
    void setReadOnlyField(bool readOnly);
    // Whether the field waits for a parent (a list whose items name none
    // does not).
    void setRequiresParent(bool requiresParent);
    // The page wrote a new identifier into the id controller.
    void idControllerChanged();
    // The item this field's items belong to was chosen again (a family's
    // category): the item shown is left at once, and the list becomes that
    // of `parentId` (none: the field waits for one). The field stays, and
    // with it the keys when it has them.
    void followParent(std::optional<qint64> parentId);

    const ZavoTextFormSelectorOptions &options() const { return m_options; }
    std::optional<ValueItem> currentItem() const { return m_current; }
    // The page's identifier the list does not hold, kept as it is.
    std::optional<qint64> keptId() const { return m_keptId; }
    ZavoTextForm *codeField() const { return m_code; }
    QString codeText() const;
    QString nameText() const;
    // The list is being read, or the page's change (identifier, parent,
    // language) is applied on the next turn, which may read it again and
    // replace the item shown.
    bool isLoading() const { return m_loading || m_updateScheduled; }
    bool isFieldEnabled() const;
    bool canOpenValueList() const;
    // Opens the picker when allowed.
    void openValueList();

    // The pause between the last keystroke and the look-up (1 s).
    void setResolveDelay(int milliseconds);

signals:
    // What it was reading has come and is shown: it is no longer loading.
    void answered();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initialize();
    QFuture<void> loadValueList();
    void loadItemById(const QString &idText);
    void updateItemFromCode(const QString &text);
    void clearSelection();
    void keepUnknownCode();
    void keepStoredId(qint64 id);
    QString keptText() const;
    bool showsKeptId() const;
    bool visitChangedNothing() const;
    void setCurrentItem(const std::optional<ValueItem> &item);
    void updateControllersFromItem();
    void fitCode();
    void codeValueChanged();
    void keepCodeWhole();
    void resolvePause();
    void resolveAndSubmit();
    void submitCurrent();
    void onEnter();
    void onTab(bool backwards);
    void onFocusLeft();
    std::optional<QString> validate(const std::optional<QString> &text) const;
    void applyEnabled();
    void scheduleUpdate();
    void tellWhenAnswered();
    void applyPageUpdate();
    std::optional<qint64> parent() const;
    std::optional<qint64> language() const;
    QString idText() const;
    std::shared_ptr<QList<ValueItem>> cachedList() const;
    ValueListBackendPtr backend() const;

    ZavoTextFormSelectorOptions m_options;
    ZavoTextForm *m_code = nullptr;
    ElidedLabel *m_name = nullptr;
    QTimer *m_debounce = nullptr;
    QPointer<ValueListChangeNotifier> m_provider;
    std::optional<ValueItem> m_current;
    std::optional<qint64> m_keptId;
    std::optional<QString> m_codeOnEntry; // the code shown when the field was entered
    QString m_lastIdText;
    std::optional<qint64> m_lastParent;
    std::optional<qint64> m_lastLanguage;
    QString m_nameValue;
    bool m_loading = false;
    // What the list on its way was asked for, and its read.
    std::optional<qint64> m_loadingParent;
    std::optional<qint64> m_loadingLanguage;
    QFuture<void> m_listRead;
    bool m_listUnread = false; // the last read of the list failed
    bool m_initialized = false;
    bool m_tabPressed = false;
    bool m_updating = false;
    bool m_pickerOpen = false;
    bool m_updateScheduled = false;
    QPointer<ZavoFieldFocusWatcher> m_focusWatcher;
};

} // namespace zavo
