#pragma once

// The attribute values of a lot, one card per attribute model in the order
// in which each model first occurs, each attribute with the editor of its
// type. Every change is reported as the whole edited attribute; the host
// writes it into its lot.
#include "models/stock/lot.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace zavo {

class LotAttributeCards : public QWidget
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(int index, const LotAttribute &attribute)>;

    LotAttributeCards(QList<LotAttribute> attributes,
                      bool enabled,
                      OnChanged onChanged,
                      QWidget *parent = nullptr);

    // The card title of a model: its module's name in brackets for an
    // internal model, else its name, else its code.
    static QString modelTitle(const LotAttribute &first);

private:
    QWidget *editorFor(int index);
    void report(int index);

    QList<LotAttribute> m_attributes;
    bool m_enabled;
    OnChanged m_onChanged;
};

} // namespace zavo
