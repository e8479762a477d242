#include "pages/customer/customer_detail_view/sub_page/address_page.h"

#include "components/small/stored_choice.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "models/common/sub_list_action.h"
#include "pages/customer/customer_detail_view/customer_sub_lists.h"
#include "theme/components/zavo_elevated_button.h"
#include "validators/zavo_validators.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

std::optional<qint64> addressIdOf(const QString &text)
{
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

QString addressIdText(std::optional<qint64> id)
{
    return id ? QString::number(*id) : QString();
}

ZavoTextFormSelector *roundField(QWidget *parent, const QString &label, QLineEdit *idText)
{
    ZavoTextFormSelectorOptions options;
    options.label = label;
    options.listType = ETypeList::customerDeliveryRound;
    options.idController = idText;
    options.canAdd = true;
    options.canEdit = true;
    auto *selector = new ZavoTextFormSelector(options, parent);
    QObject::connect(idText, &QLineEdit::textChanged, selector, [selector] {
        selector->idControllerChanged();
    });
    return selector;
}

} // namespace

QString AddressPage::dayName(int day)
{
    switch (day) {
    case 1:
        return tx("Monday", "Lundi");
    case 2:
        return tx("Tuesday", "Mardi");
    case 3:
        return tx("Wednesday", "Mercredi");
    case 4:
        return tx("Thursday", "Jeudi");
    case 5:
        return tx("Friday", "Vendredi");
    case 6:
        return tx("Saturday", "Samedi");
    case 0:
        return tx("Sunday", "Dimanche");
    default:
        return QStringLiteral("N/A");
    }
}

AddressPage::AddressPage(QList<CustomerAddress> &addresses, qsizetype index, QWidget *parent)
    : QWidget(parent)
    , m_addresses(addresses)
    , m_index(index)
{
    setObjectName(QStringLiteral("AddressPage"));
    const Scale scale = Scale::of(this);
    m_address = index < 0 ? CustomerAddress::create() : m_addresses[index];
    if (index < 0 && customerSheet::shownCount(m_addresses) == 0)
        m_address.mainAddress = true;
    m_original = m_address.clone();
    m_main = m_address.mainAddress;
    m_chosenRound = m_address.deliveryRound;

    const auto text = [this](const QString &key, const QString &label, int max, bool required) {
        auto *field = new ZavoTextForm(label, this);
        field->setObjectName(key);
        field->setMaxLength(max);
        field->setShowErrorText(false);
        field->setApplyValidators(required);
        field->setAutovalidateMode(ZavoAutovalidateMode::OnUnfocus);
        if (required)
            field->setValidator(&ZavoValidators::isNullOrEmptyValidatorNoMessage);
        m_texts.insert(key, field);
        return field;
    };
    auto *name = text(QStringLiteral("name"), tx("Name", "Nom"), 40, true);
    auto *address1 = text(QStringLiteral("address1"), tx("Address 1", "Adresse 1"), 38, true);
    auto *address2 = text(QStringLiteral("address2"), tx("Address 2", "Adresse 2"), 38, false);
    auto *address3 = text(QStringLiteral("address3"), tx("Address 3", "Adresse 3"), 38, false);
    auto *zipcode = text(QStringLiteral("zipcode"), tx("Zip code", "Code postal"), 15, false);
    auto *city = text(QStringLiteral("city"), tx("City", "Ville"), 38, true);
    auto *instructions = text(QStringLiteral("deliveryInstructions"),
                              tx("Delivery information", "Information de livraison"),
                              1000,
                              false);
    instructions->setMaxLines(7);
    name->setText(m_address.name);
    address1->setText(m_address.address1);
    address2->setText(m_address.address2);
    address3->setText(m_address.address3);
    zipcode->setText(m_address.zipcode);
    city->setText(m_address.city);
    instructions->setText(m_address.deliveryInstructions);

    m_countryId = new QLineEdit(this);
    m_countryId->hide();
    m_countryId->setText(addressIdText(m_address.countryId));
    ZavoTextFormSelectorOptions countryOptions;
    countryOptions.label = tx("Country", "Pays");
    countryOptions.listType = ETypeList::country;
    countryOptions.idController = m_countryId;
    countryOptions.canAdd = true;
    countryOptions.canEdit = true;
    m_country = new ZavoTextFormSelector(countryOptions, this);
    m_country->setObjectName(QStringLiteral("countryId"));

    m_roundId = new QLineEdit(this);
    m_roundId->hide();
    m_roundId->setText(addressIdText(m_address.deliveryRoundId));
    m_round = roundField(this, tx("Main delivery round", "Tournée principale"), m_roundId);
    m_round->setObjectName(QStringLiteral("deliveryRoundId"));

    // The weekdays' rules and own rounds, "DELIVER" where the address has no record.
    auto *days = new QGridLayout;
    int column = 0;
    for (const int day : kWeekdays) {
        m_rules.insert(day, CustomerDeliveryDay::kDeliver);
        QString ownRound;
        for (const CustomerDeliveryDay &record : m_address.deliveryDays)
            if (record.day == day) {
                m_rules[day] = record.value;
                ownRound = addressIdText(record.deliveryRoundId);
                break;
            }
        auto *title = new QLabel(dayName(day), this);
        auto *rule = new QComboBox(this);
        rule->setObjectName(QStringLiteral("dayRule%1").arg(day));
        rule->addItem(tx("Closed", "Fermer"), CustomerDeliveryDay::kClosed);
        rule->addItem(tx("Deliver", "Livrer"), CustomerDeliveryDay::kDeliver);
        rule->addItem(tx("Not deliver", "Ne pas livrer"), CustomerDeliveryDay::kNotDeliver);
        showStoredChoice(rule, m_rules[day], m_rules[day]);
        connect(rule, &QComboBox::activated, this, [this, day, rule] {
            m_rules[day] = rule->currentData().toString();
        });
        m_ruleBoxes.insert(day, rule);
        auto *roundId = new QLineEdit(this);
        roundId->hide();
        roundId->setText(ownRound);
        m_dayRoundIds.insert(day, roundId);
        auto *own = roundField(this, tx("Spe. delivery round", "Tournée spécifique"), roundId);
        own->setObjectName(QStringLiteral("dayRound%1").arg(day));
        const int row = (column / 4) * 4;
        const int col = column % 4;
        days->addWidget(title, row, col);
        days->addWidget(rule, row + 1, col);
        days->addWidget(own, row + 2, col);
        if (day == 1) {
            auto *duplicate = new ZavoElevatedButton(tx("Duplicate", "Dupliquer"), this);
            duplicate->setObjectName(QStringLiteral("dayDuplicate"));
            connect(duplicate, &ZavoElevatedButton::clicked, this, [this] {
                duplicateDeliveryDay();
            });
            days->addWidget(duplicate, row + 3, col);
        }
        ++column;
    }

    ZavoTextFormSelectorOptions roundOptions = m_round->options();
    Q_UNUSED(roundOptions);
    // The selector reports its item when picked, on Enter and when left.
    connect(m_roundId, &QLineEdit::textChanged, this, [this] {
        const std::optional<ValueItem> next = m_round->currentItem();
        const std::optional<qint64> nextId = next ? std::optional(next->id) : std::nullopt;
        const std::optional<qint64> previousId = m_chosenRound ? std::optional(m_chosenRound->id)
                                                               : std::nullopt;
        if (nextId == previousId)
            return;
        const std::optional<ValueItem> previous = m_chosenRound;
        m_chosenRound = next;
        changeDeliveryRound(previous, next);
    });

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(tx("Address", "Adresse")));
    for (QWidget *field :
         QList<QWidget *>{name, address1, address2, address3, zipcode, city, m_country})
        left->addWidget(field);
    left->addWidget(new QLabel(tx("Additional information", "Informations complémentaires")));
    left->addWidget(instructions);
    left->addWidget(m_round);
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(tx("Delivery days", "Jours de livraison")));
    right->addLayout(days);
    right->addStretch(1);
    auto *columns = new QHBoxLayout;
    columns->setSpacing(int(scale.sw(24)));
    columns->addLayout(left, 1);
    columns->addLayout(right, 2);

    m_mainButton = new ZavoElevatedButton(tx("Set as primary address",
                                             "Définir comme adresse principale"),
                                          this);
    m_mainButton->setObjectName(QStringLiteral("addressMakeMain"));
    m_mainButton->setVisible(!m_main);
    connect(m_mainButton, &ZavoElevatedButton::clicked, this, [this] { defineMainDelivery(); });
    auto *cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), this);
    cancel->setObjectName(QStringLiteral("addressCancel"));
    connect(cancel, &ZavoElevatedButton::clicked, this, [this] { DialogHelper::close(this); });
    auto *ok = new ZavoElevatedButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("addressOk"));
    connect(ok, &ZavoElevatedButton::clicked, this, [this] { validateClick(); });
    TypedDataGuard::markSaves(ok); // "Ok" writes the address
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_mainButton);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    setMinimumWidth(int(scale.sw(1300)));
}

void AddressPage::setDayRule(int day, const QString &rule)
{
    m_rules[day] = rule;
    if (QComboBox *box = m_ruleBoxes.value(day))
        showStoredChoice(box, rule, rule);
}

QString AddressPage::dayRound(int day) const
{
    QLineEdit *edit = m_dayRoundIds.value(day);
    return edit ? edit->text() : QString();
}

void AddressPage::setDayRound(int day, const QString &roundId)
{
    if (QLineEdit *edit = m_dayRoundIds.value(day))
        edit->setText(roundId);
}

void AddressPage::defineMainDelivery()
{
    m_main = true;
    m_mainButton->hide();
}

void AddressPage::duplicateDeliveryDay()
{
    for (const int day : kWeekdays) {
        setDayRule(day, m_rules.value(1));
        setDayRound(day, dayRound(1));
    }
}

void AddressPage::changeDeliveryRound(const std::optional<ValueItem> &previous,
                                      const std::optional<ValueItem> &next)
{
    bool allBlank = true;
    bool matching = false;
    for (const int day : kWeekdays) {
        const QString own = dayRound(day).trimmed();
        allBlank = allBlank && own.isEmpty();
        matching = matching || (previous && own == QString::number(previous->id));
    }
    if (allBlank) {
        for (const int day : kWeekdays)
            setDayRound(day, next ? QString::number(next->id) : QString());
        return;
    }
    if (!matching)
        return;
    const QString na = QStringLiteral("N/A");
    const QString from = previous && !previous->name.isEmpty() ? previous->name : na;
    const QString to = next && !next->name.isEmpty() ? next->name : na;
    QPointer<AddressPage> self(this);
    DialogHelper::confirm(this,
                          tx("Do you want to update the specific delivery round\n%1 to %2 ?",
                             "Voulez-vous mettre à jour les tournées spécifique\n%1 vers %2 ?")
                              .arg(from, to),
                          tx("Warning", "Attention"),
                          ConfirmOptions{.raisedByData = true})
        .then(this, [self, previous, next](std::optional<bool> answer) {
            if (self && answer.value_or(false))
                self->applyRoundChange(previous, next, true);
        });
}

void AddressPage::applyRoundChange(const std::optional<ValueItem> &previous,
                                   const std::optional<ValueItem> &next,
                                   bool moveMatching)
{
    if (!moveMatching || !previous)
        return;
    for (const int day : kWeekdays)
        if (dayRound(day).trimmed() == QString::number(previous->id))
            setDayRound(day, next ? QString::number(next->id) : QString());
}

bool AddressPage::validateClick()
{
    bool valid = true;
    for (ZavoTextForm *field : {m_texts.value(QStringLiteral("name")),
                                m_texts.value(QStringLiteral("address1")),
                                m_texts.value(QStringLiteral("city")),
                                m_country->codeField(),
                                m_round->codeField()})
        valid = !field->validate().has_value() && valid;
    for (QWidget *own : findChildren<ZavoTextFormSelector *>())
        if (own->objectName().startsWith(QLatin1String("dayRound")))
            valid = !static_cast<ZavoTextFormSelector *>(own)->codeField()->validate().has_value()
                    && valid;
    if (!valid)
        return false;
    if (m_index >= 0) {
        CustomerAddress &address = m_addresses[m_index];
        setAddressValue(address);
        if (m_main)
            customerSheet::makeMainAddress(m_addresses, m_index);
        if (!(address == m_original))
            subList::markChanged(address);
    } else {
        setAddressValue(m_address);
        if (m_main)
            customerSheet::makeMainAddress(m_addresses, -1);
        m_address.mainAddress = m_main;
        subList::add(m_addresses, m_address);
    }
    DialogHelper::close(this, QVariant(true));
    return true;
}

void AddressPage::setAddressValue(CustomerAddress &address)
{
    address.name = m_texts.value(QStringLiteral("name"))->text();
    address.address1 = m_texts.value(QStringLiteral("address1"))->text();
    address.address2 = m_texts.value(QStringLiteral("address2"))->text();
    address.address3 = m_texts.value(QStringLiteral("address3"))->text();
    address.zipcode = m_texts.value(QStringLiteral("zipcode"))->text();
    address.city = m_texts.value(QStringLiteral("city"))->text();
    address.deliveryInstructions = m_texts.value(QStringLiteral("deliveryInstructions"))->text();
    address.countryId = addressIdOf(m_countryId->text());
    // An item the lists no longer hold keeps its stored record.
    address.country = m_country->keptId() ? m_address.country : m_country->currentItem();
    address.deliveryRoundId = addressIdOf(m_roundId->text());
    address.deliveryRound = m_round->keptId() ? m_address.deliveryRound : m_round->currentItem();
    for (const int day : kWeekdays) {
        const std::optional<qint64> own = addressIdOf(dayRound(day));
        bool found = false;
        for (CustomerDeliveryDay &record : address.deliveryDays)
            if (record.day == day) {
                record.value = m_rules.value(day);
                record.deliveryRoundId = own;
                found = true;
                break;
            }
        if (!found) {
            CustomerDeliveryDay record;
            record.day = day;
            record.value = m_rules.value(day);
            record.deliveryRoundId = own;
            address.deliveryDays.append(record);
        }
    }
}

} // namespace zavo

#include "moc_address_page.cpp"
