#pragma once

// The controls the configuration sub-views are made of, each with its label
// in both languages.
#include <QList>
#include <QVariant>

#include <functional>

class QGridLayout;
class QWidget;

namespace zavo {

class ZavoDropdownButton;
class ZavoSwitch;
class ZavoTextForm;

struct ConfigurationChoice
{
    QVariant value;
    const char *english, *french;
};

// A label above `field`.
QWidget *labelledField(const char *english, const char *french, QWidget *field, QWidget *parent);
// A text field that commits on Enter and on leaving it; `digitsOnly` keeps
// whole numbers only. `commit` gets the field and its text.
ZavoTextForm *committingField(const QString &name,
                              bool digitsOnly,
                              std::function<void(ZavoTextForm *, const QString &)> commit,
                              QWidget *parent);
// A switch followed by its label.
ZavoSwitch *settingSwitch(const char *english,
                          const char *french,
                          const QString &name,
                          std::function<void(bool)> onChanged,
                          QWidget *parent);
// A drop-down of fixed choices; an empty choice is ignored. The view may
// narrow the entries to some of the choices.
ZavoDropdownButton *settingDropdown(const QList<ConfigurationChoice> &choices,
                                    const QString &name,
                                    std::function<void(const QVariant &)> onChosen,
                                    QWidget *parent);

struct CopyField
{
    const char *key;
    const char *english, *french;
};

// The card "Default number of copies when printing": two lines of two
// copy fields, each committing 1..99 through `commit(key, field, text)`.
QWidget *copiesCard(const QList<CopyField> &fields,
                    QList<ZavoTextForm *> &created,
                    std::function<void(const QString &, ZavoTextForm *, const QString &)> commit,
                    QWidget *parent);

} // namespace zavo
