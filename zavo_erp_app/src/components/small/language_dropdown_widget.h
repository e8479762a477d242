#pragma once

// The language chooser: a flag and the language's name per entry.
#include <QList>
#include <QLocale>
#include <QPair>
#include <QWidget>

#include <functional>
#include <optional>

namespace zavo {

class ZavoDropdownButton;

class LanguageDropdownWidget : public QWidget
{
    Q_OBJECT
public:
    using Languages = QList<QPair<QString, QLocale>>;
    // "Français" → fr_FR, then "English" → en_US.
    static Languages defaultLanguages();

    LanguageDropdownWidget(std::optional<QLocale> current,
                           std::function<void(const QLocale &)> onChanged,
                           Languages languages = defaultLanguages(),
                           QWidget *parent = nullptr);

    void setCurrentLocale(std::optional<QLocale> current);
    // The entry shown for a current locale: the equal locale, else the first
    // whose tag begins with the current tag, else the first entry.
    static int selectedIndex(const Languages &languages, const std::optional<QLocale> &current);
    // The flag's country code: the locale's country in upper case, "US" without one.
    static QString flagCountry(const QLocale &locale);
    int selectedIndex() const { return selectedIndex(m_languages, m_current); }
    ZavoDropdownButton *button() const { return m_button; }

protected:
    bool event(QEvent *event) override;

private:
    void rebuild();

    std::optional<QLocale> m_current;
    std::function<void(const QLocale &)> m_onChanged;
    Languages m_languages;
    ZavoDropdownButton *m_button = nullptr;
};

} // namespace zavo
