#pragma once

// The attribute values of a lot, one card per attribute model in the order
// in which each model first occurs, each attribute with the shared typed input
// of its type ("lotAttribute_" and its code), read-only unless enabled. Every
// change is reported as the whole edited attribute; the host writes it into
// its lot.
#include "models/stock/lot.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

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
    ~LotAttributeCards() override;

    // The card title of a model: its module's name in brackets for an
    // internal model, else its name, else its code.
    static QString modelTitle(const LotAttribute &first);

    // One model's attributes in the shape the shared inputs edit (defined in
    // the source).
    struct Group;

private:
    void report(const Group &group);

    QList<LotAttribute> m_attributes;
    OnChanged m_onChanged;
    std::vector<std::unique_ptr<Group>> m_groups;
};

} // namespace zavo
