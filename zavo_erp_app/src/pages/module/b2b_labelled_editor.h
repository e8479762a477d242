#pragma once

// What the portal's section and sub-level editors share: a language drop-down
// whose first entry, "Par défaut", edits the record's own name and the others
// its translations (one language saved at a time), the code (upper-cased,
// code characters only, required), the label, the order (4 digits), the
// active box, a place for what the record maps, and Cancel / Save. A loader
// shows until the editor has read what it offers.
#include "models/configuration/language.h"
#include "pages/module/b2b_category_rules.h"

#include <QFuture>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace zavo {

class ZavoCheckbox;
class ZavoDropdownButtonFormField;
class ZavoElevatedButton;
class ZavoNumberForm;
class ZavoNumberTextInputFormatter;
class ZavoTextForm;

class B2bLabelledEditor : public QWidget
{
    Q_OBJECT
public:
    ~B2bLabelledEditor() override;

    bool isLoading() const;
    bool isSaving() const { return m_saving; }
    qint64 languageIdentifier() const { return m_language.identifier; }
    // As choosing the language in the drop-down: the label shows its stored text.
    void changeLanguage(qint64 identifier);

    ZavoDropdownButtonFormField *languageChoice() const { return m_languageChoice; }
    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *labelField() const { return m_label; }
    ZavoNumberForm *orderField() const { return m_order; }
    ZavoCheckbox *activeBox() const { return m_active; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *cancelButton() const { return m_cancel; }

protected:
    B2bLabelledEditor(const QString &objectName, int width, QWidget *parent);

    // The stored record's fields; none: a new record (order "0", active).
    void fillFields(const QString &code, const std::optional<QString> &name, qint64 position,
                    bool active);
    // What the label reads from; none until the record was saved once.
    void setStoredLabels(std::optional<B2bStoredLabels> labels);
    // Between the active box and the buttons.
    QVBoxLayout *mappingArea() const { return m_mapping; }
    void finishLoading();
    // Shows "Requis" under an empty code; true when the code is there.
    bool validateCode();
    B2bLabelEntry entry() const;
    void setSaving(bool saving);
    // A save sent: a way out taken meanwhile waits for `answered` (its answer
    // applied), then judges what is left to lose.
    void holdUntilAnswered(QFuture<void> answered);
    // What the editor shows is stored: leaving it now drops nothing.
    void markStored();
    // Save also stays off while what the record maps could not be read.
    void setSaveAllowed(bool allowed);
    virtual void save() = 0;

private:
    QWidget *languageRow(QWidget *parent);
    QWidget *fieldRow(QWidget *parent);
    void refreshLanguageState();
    void refreshButtons();

    QList<Language> m_languages;
    Language m_language;
    std::optional<B2bStoredLabels> m_stored;
    std::shared_ptr<ZavoNumberTextInputFormatter> m_orderFormat;
    bool m_saving = false;
    bool m_saveAllowed = true;
    QStackedWidget *m_stack = nullptr;
    ZavoDropdownButtonFormField *m_languageChoice = nullptr;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_label = nullptr;
    ZavoNumberForm *m_order = nullptr;
    ZavoCheckbox *m_active = nullptr;
    QVBoxLayout *m_mapping = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
    ZavoElevatedButton *m_save = nullptr;
};

} // namespace zavo
