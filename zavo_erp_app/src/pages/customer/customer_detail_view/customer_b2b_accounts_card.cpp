#include "pages/customer/customer_detail_view/customer_b2b_accounts_card.h"

#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/zavo_text_form.h"
#include "l10n/tx.h"
#include "pages/customer/customer_detail_view/customer_b2b_list_kit.h"
#include "pages/customer/customer_detail_view/customer_b2b_rules.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QLayout>
#include <QTimer>

namespace zavo {

namespace {

using AccountColumn = ZavoTableColumnConfig<B2bAccount>;

constexpr auto accountColumn = &customerB2b::listColumn<B2bAccount>;

ZavoDataCell statusBadge(bool active)
{
    ZavoDataCell cell;
    ZavoCellChip chip;
    chip.text = active ? tx("Active", "Actif") : tx("Inactive", "Inactif");
    chip.color = active ? QColor(0xFFBAC9D7) : QColor(0xFFF5F5F5);
    chip.textColor = active ? QColor(0xFF305D88) : QColor(0xFF737373);
    chip.style = ZavoChipStyle::flat;
    cell.chip = chip;
    return cell;
}

QList<AccountColumn> accountColumns(bool mayChange = false)
{
    return {
        accountColumn("b2b-account-email", tx("Email", "E-mail"), ZavoColumnSize::large,
                      [](const B2bAccount &account) {
                          ZavoDataCell cell(account.email);
                          cell.bold = true;
                          return cell;
                      }),
        accountColumn("b2b-account-contact", QStringLiteral("Contact"), ZavoColumnSize::medium,
                      [](const B2bAccount &account) {
                          const QString name = account.displayName();
                          ZavoDataCell cell(name == account.email ? QString() : name);
                          cell.foreground = QColor(0xFF737373);
                          return cell;
                      }),
        accountColumn("b2b-account-segments", QStringLiteral("Segments"), ZavoColumnSize::medium,
                      [](const B2bAccount &account) {
                          QStringList texts;
                          for (const B2bAccountSegment &segment : account.segments)
                              texts << segment.text();
                          return ZavoDataCell(texts.join(QStringLiteral(", ")));
                      }),
        accountColumn("b2b-account-status", tx("Status", "Statut"), ZavoColumnSize::small,
                      [](const B2bAccount &account) { return statusBadge(account.actif); }),
        accountColumn("b2b-account-password", QString(), ZavoColumnSize::small,
                      [mayChange](const B2bAccount &) {
                          ZavoDataCell cell;
                          cell.icon = kitIcon(KitIcon::lock, QColor(0xFF305D88));
                          cell.button = mayChange;
                          cell.tooltip = tx("Set password", "Définir le mot de passe");
                          cell.alignment = Qt::AlignCenter;
                          cell.payload = QStringLiteral("password");
                          return cell;
                      }),
    };
}

} // namespace

CustomerB2bAccountsCard::CustomerB2bAccountsCard(QList<B2bAccount> accounts,
                                                 bool mayChange,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_accounts(std::move(accounts))
    , m_mayChange(mayChange)
    , m_controller(std::make_unique<ZavoDataListController<B2bAccount>>())
{
    setObjectName(QStringLiteral("b2bAccountsCard"));
    customerB2b::layOutCard(
        this, [this] { return buildHeader(); }, [this] { return buildList(); });
}

CustomerB2bAccountsCard::~CustomerB2bAccountsCard() = default;

QList<B2bAccount> CustomerB2bAccountsCard::shownAccounts() const
{
    return customerB2b::filterAccounts(m_accounts, m_search ? m_search->text() : QString());
}

QWidget *CustomerB2bAccountsCard::buildHeader()
{
    const auto header = customerB2b::cardHeader(this,
                                                tx("Sign-in accounts", "Comptes de connexion"),
                                                m_accounts.size(),
                                                QStringLiteral("b2bAccounts"),
                                                [this] { m_controller->reload(); });
    m_search = header.search;
    m_add = new ZavoElevatedButton(tx("Add an account", "Ajouter un compte"), header.widget);
    m_add->setObjectName(QStringLiteral("b2bAccountAdd"));
    connect(m_add, &ZavoElevatedButton::clicked, this, &CustomerB2bAccountsCard::addRequested);
    m_add->setVisible(m_mayChange);
    header.widget->layout()->addWidget(m_add);
    return header.widget;
}

QWidget *CustomerB2bAccountsCard::buildList()
{
    auto config = customerB2b::memoryListConfig<B2bAccount>(
        this, accountColumns(m_mayChange), [this] { return shownAccounts(); }, m_controller.get(), m_mayChange);
    config.onEdit = [this](const B2bAccount &account, int) { emit editRequested(account); };
    config.onDelete = [this](const B2bAccount &account, int) { emit deleteRequested(account); };
    m_list = new ZavoDataList<B2bAccount>(std::move(config));
    m_list->setObjectName(QStringLiteral("b2bAccountsList"));
    connect(m_list->table(), &ZavoDataListView::cellClicked, this,
            &CustomerB2bAccountsCard::onCellClicked);
    return m_list;
}

void CustomerB2bAccountsCard::onCellClicked(int row, int column)
{
    const ZavoDataListModel *model = m_list->model();
    if (!m_mayChange || row < 0 || row >= model->rowCount() || !model->row(row).isMain())
        return;
    if (model->column(column).kind != ZavoDataListModel::ColumnKind::page
        || model->column(column).pageColumn != accountColumns().size() - 1)
        return;
    const B2bAccount account = m_list->items().value(model->row(row).item).item;
    // After the click: the dialog must not open inside the list's own event.
    QTimer::singleShot(0, this, [this, account] { emit passwordRequested(account); });
}

} // namespace zavo

#include "moc_customer_b2b_accounts_card.cpp"
