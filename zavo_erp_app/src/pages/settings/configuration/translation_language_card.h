#pragma once

// The languages products can be translated into: listed, added, renamed and
// deleted on their own, outside the input settings' Save. Every list read
// becomes the session's list of languages.
#include "helpers/deletion_in_flight.h"
#include "models/configuration/language.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace zavo {

class SettingProvider;
class SettingsErrorPanel;
class ZavoElevatedButton;
class ZavoLoader;
class ZavoTextForm;

class TranslationLanguageCard : public QWidget
{
    Q_OBJECT
public:
    // Leaving the settings waits for a deletion under way through `provider`.
    explicit TranslationLanguageCard(SettingProvider &provider, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const QList<Language> &languages() const { return m_languages; }
    ZavoElevatedButton *addButton() const { return m_add; }
    int loadCount() const { return m_loads; }

    void onNewOrRename(std::optional<Language> language);
    void onDelete(const Language &language);

private:
    void load();
    void showList();
    QWidget *buildRow(const Language &language);
    void sendDeletion(qint64 id);

    SettingProvider &m_provider;
    DeletionInFlight m_deletion;
    bool m_loading = true;
    int m_loads = 0;
    QList<Language> m_languages;
    ZavoElevatedButton *m_add = nullptr;
    ZavoLoader *m_loader = nullptr;
    QLabel *m_empty = nullptr;
    SettingsErrorPanel *m_errorPanel = nullptr;
    // Why the last read failed, shown instead of the languages.
    std::optional<QString> m_readError;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_rows = nullptr;
};

// The dialog's name field: closes its dialog with the trimmed name.
class LanguageNameForm : public QWidget
{
    Q_OBJECT
public:
    explicit LanguageNameForm(const QString &initialName, QWidget *parent = nullptr);
    ZavoTextForm *field() const { return m_field; }
    void submit();

private:
    ZavoTextForm *m_field = nullptr;
};

} // namespace zavo
