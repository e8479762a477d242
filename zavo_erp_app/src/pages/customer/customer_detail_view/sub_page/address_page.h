#pragma once

// The editor of one delivery address of a customer, in a dialog: name and
// postal address, country, delivery instructions, main round, and the rule
// and own round of each weekday. "Ok" writes the address in place (a new one
// is appended); "Cancel" changes nothing. Nothing is sent: the sheet's save
// carries the address.
#include "helpers/typed_data_guard.h"
#include "models/customer/customer_address.h"

#include <QList>
#include <QMap>
#include <QWidget>

class QComboBox;
class QLineEdit;

namespace zavo {

class ZavoElevatedButton;
class ZavoTextForm;
class ZavoTextFormSelector;

class AddressPage : public QWidget, public DialogEdits
{
    Q_OBJECT
public:
    // Weekdays as the records number them, Monday first, Sunday (0) last.
    static constexpr int kWeekdays[7] = {1, 2, 3, 4, 5, 6, 0};
    static QString dayName(int day);

    // `index` names the address of `addresses` to edit; -1 creates one.
    AddressPage(QList<CustomerAddress> &addresses, qsizetype index, QWidget *parent = nullptr);

    bool validateClick();
    void defineMainDelivery();
    // Every weekday takes Monday's rule and own round.
    void duplicateDeliveryDay();
    // The main round changed from `previous` to `next` (none when cleared).
    void changeDeliveryRound(const std::optional<ValueItem> &previous,
                             const std::optional<ValueItem> &next);

    bool isMain() const { return m_main; }
    // A pending "Définir comme adresse principale" is an edit too.
    bool holdsEdits() const override { return m_main != m_original.mainAddress; }
    QString dayRule(int day) const { return m_rules.value(day); }
    void setDayRule(int day, const QString &rule);
    QString dayRound(int day) const;
    void setDayRound(int day, const QString &roundId);
    ZavoElevatedButton *mainButton() const { return m_mainButton; }
    ZavoTextFormSelector *roundSelector() const { return m_round; }

private:
    void setAddressValue(CustomerAddress &address);
    void applyRoundChange(const std::optional<ValueItem> &previous,
                          const std::optional<ValueItem> &next,
                          bool moveMatching);

    QList<CustomerAddress> &m_addresses;
    qsizetype m_index;
    CustomerAddress m_address;
    CustomerAddress m_original;
    bool m_main = false;
    QMap<QString, ZavoTextForm *> m_texts;
    QLineEdit *m_countryId = nullptr;
    ZavoTextFormSelector *m_country = nullptr;
    QLineEdit *m_roundId = nullptr;
    ZavoTextFormSelector *m_round = nullptr;
    std::optional<ValueItem> m_chosenRound;
    QMap<int, QString> m_rules;
    QMap<int, QComboBox *> m_ruleBoxes;
    QMap<int, QLineEdit *> m_dayRoundIds;
    ZavoElevatedButton *m_mainButton = nullptr;
};

} // namespace zavo
