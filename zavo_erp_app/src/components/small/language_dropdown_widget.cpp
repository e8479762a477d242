/*
 * Offers languages as a dropdown of flag and name, and reports the chosen one through a callback.
 * rebuild turns m_languages into entries whose value is their index in that list; the button's
 * signal brings the index back, and it is mapped to a locale for m_onChanged. Choosing leaves
 * m_current as it is here; setCurrentLocale replaces it and rebuilds.
 */
#include "components/small/language_dropdown_widget.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/country_flag.h"
#include "extensions/scale.h"
#include "styles/zavo_palette.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace zavo {

namespace {

// A plain flag of the language's country.
class FlagWidget : public QWidget
{
public:
    FlagWidget(QString country, QSize size)
        : m_country(std::move(country))
    {
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintCountryFlag(p, QRectF(rect()), m_country);
    }

private:
    QString m_country;
};

} // namespace

LanguageDropdownWidget::Languages LanguageDropdownWidget::defaultLanguages()
{
    return {{QStringLiteral("Français"), QLocale(QLocale::French, QLocale::France)},
            {QStringLiteral("English"), QLocale(QLocale::English, QLocale::UnitedStates)}};
}

QString LanguageDropdownWidget::flagCountry(const QLocale &locale)
{
    const QString name = locale.name(); // "fr_FR", or "C"
    const qsizetype sep = name.indexOf(QLatin1Char('_'));
    // A locale without a territory, such as "C", gets the US flag; for "fr_FR" the separator is at
    // 2 and the rest is "FR".
    if (locale.territory() == QLocale::AnyTerritory || sep < 0)
        return QStringLiteral("US");
    return name.mid(sep + 1).toUpper();
}

int LanguageDropdownWidget::selectedIndex(const Languages &languages,
                                          const std::optional<QLocale> &current)
{
    if (languages.isEmpty())
        return -1;
    if (current) {
        for (int i = 0; i < languages.size(); ++i)
            if (languages[i].second == *current)
                return i;
        // Without an exact match, an entry counts when its tag or name begins with the current
        // tag. A current en_US has the tag "en", so it selects an en_GB entry, whose tag is
        // "en-GB".
        const QString tag = current->bcp47Name();
        for (int i = 0; i < languages.size(); ++i)
            if (languages[i].second.bcp47Name().startsWith(tag)
                || languages[i].second.name().startsWith(tag))
                return i;
    }
    // No current locale, or one that matches nothing, selects the first entry; -1 is kept for an
    // empty list.
    return 0;
}

LanguageDropdownWidget::LanguageDropdownWidget(std::optional<QLocale> current,
                                               std::function<void(const QLocale &)> onChanged,
                                               Languages languages,
                                               QWidget *parent)
    : QWidget(parent)
    , m_current(std::move(current))
    , m_onChanged(std::move(onChanged))
    , m_languages(std::move(languages))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new ZavoDropdownButton(this);
    m_button->setObjectName(QStringLiteral("languageDropdown"));
    m_button->setMenuWidth(200);
    m_button->setItemHeight(Scale::of(this).sh(40));
    layout->addWidget(m_button);
    connect(m_button, &ZavoDropdownButton::chosen, this, [this](const QVariant &value) {
        // The value is the index that rebuild stored in the entry. It is checked against the list
        // before use, and an empty callback is skipped.
        const int index = value.toInt();
        if (index >= 0 && index < m_languages.size() && m_onChanged)
            m_onChanged(m_languages[index].second);
    });
    Scale::follow(this);
    // Comes last because it writes to m_button, which must exist by then.
    rebuild();
}

// The entries' flags and names are sized for the window: built again when it
// is resized, as the top bar's other texts follow it.
bool LanguageDropdownWidget::event(QEvent *event)
{
    if (event->type() == Scale::rescaleEventType()) {
        // The height was computed from the earlier scale, and rebuild does not set it.
        m_button->setItemHeight(Scale::of(this).sh(40));
        rebuild();
    }
    return QWidget::event(event);
}

void LanguageDropdownWidget::setCurrentLocale(std::optional<QLocale> current)
{
    m_current = std::move(current);
    rebuild();
}

void LanguageDropdownWidget::rebuild()
{
    QList<DropdownEntry> entries;
    const Scale scale = Scale::of(this);
    for (int i = 0; i < m_languages.size(); ++i) {
        const QString label = m_languages[i].first;
        const QLocale locale = m_languages[i].second;
        // Everything is captured by value, because the function may run after this loop's locals
        // are gone. The scale is therefore fixed at the time of the rebuild, and a resize needs
        // new entries.
        entries.append({i, label, true, [label, locale, scale] {
                            // Made without a parent, so whoever calls the function must take the
                            // tile over; the flag and the label become its children through the
                            // layout.
                            auto *tile = new QWidget;
                            auto *row = new QHBoxLayout(tile);
                            row->setContentsMargins(0, 0, 0, 0);
                            row->setSpacing(int(scale.sw(8)));
                            row->addWidget(
                                new FlagWidget(flagCountry(locale),
                                               QSize(int(scale.sw(26)), int(scale.sh(20)))));
                            auto *text = new QLabel(label);
                            text->setFont(ZavoTheme::font(TextStyle::bodyMedium, scale));
                            row->addWidget(text, 1);
                            return tile;
                        }});
    }
    m_button->setEntries(entries);
    // Set after the entries, since the index refers to the new list.
    m_button->setValue(selectedIndex());
}

} // namespace zavo

#include "moc_language_dropdown_widget.cpp"
