/*
 * Lists the sessions of one user page by page and lets any but the current one be deleted. The
 * list calls back into this card: loadTokens fetches a page and tokensRowBuilder turns each token
 * into cells. A click goes from the table through cellClicked to deleteSession, which reloads the
 * list through m_controller. From the deletion until that reload ends the card is busy, which it
 * announces with busyChanged.
 */
#include "pages/profile/profile_sessions_card.h"

#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "l10n/tx.h"
#include "services/app_config.h"
#include "services/user/user_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/icons/kit_icons.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kCurrentColour = Palette::kSuccess;
constexpr QRgb kDeleteColour = Palette::kError;

// Pads with a leading zero, so 7 becomes "07"; longer numbers are not cut.
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

ProfileSessionsCard::ProfileSessionsCard(qint64 userId, QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_card(new ZavoShadowContainer(this))
    , m_controller(std::make_unique<ZavoDataListController<UserToken>>())
{
    setObjectName(QStringLiteral("ProfileSessionsCard"));
    m_card->setObjectName(QStringLiteral("profileSessionsCard"));
    m_card->setTitle(QStringLiteral("Sessions actives"));
    m_card->setContentPadding(QMarginsF());
    // config() hands out m_controller and reads m_userId, so both must be set before this call;
    // the initialiser list sees to that.
    m_list = new ZavoDataList<UserToken>(config());
    m_list->setObjectName(QStringLiteral("profileSessionsList"));
    m_card->setContent(m_list);
    connect(m_list->table(),
            &ZavoDataListView::cellClicked,
            this,
            &ProfileSessionsCard::cellClicked);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_card);
}

ProfileSessionsCard::~ProfileSessionsCard() = default;

ZavoDataListConfig<UserToken> ProfileSessionsCard::config()
{
    const Scale scale = Scale::of(this);
    ZavoDataListConfig<UserToken> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showActions = false;
    config.showCheckbox = false;
    // The rows take the keys so that Tab rings another session's bin.
    config.keyboardNavigation = true;
    config.dataRowHeight = scale.sh(45);
    config.padding = QMarginsF();
    config.columns = columns();
    // loadTokens reads these keys back by name. A misspelt key would raise no error there, just
    // give the default value.
    config.filters = makeFilterMap(kPageSize,
                                   {{QStringLiteral("_Page"), 1},
                                    {QStringLiteral("userId"), m_userId}});
    config.loadItems = [this](ZavoFilterMap filters) { return loadTokens(filters); };
    config.rowBuilder = [this](const SelectionItem<UserToken> &item, int) {
        return tokensRowBuilder(item);
    };
    config.controller = m_controller.get();
    return config;
}

// The order is shared with the cells in tokensRowBuilder and with kActionColumn, so the three must
// change together. The labels are translated at the time of the call, and changeEvent calls this
// again for a new language.
QList<ZavoDataColumn> ProfileSessionsCard::columns() const
{
    const Scale scale = Scale::of(this);
    ZavoDataColumn first;
    first.label = tx("First connection", "Première connexion");
    first.fixedWidth = scale.sw(200);
    ZavoDataColumn last;
    last.label = tx("Last connection", "Dernière connexion");
    last.fixedWidth = scale.sw(200);
    ZavoDataColumn device;
    device.label = tx("Device", "Appareil");
    device.size = ZavoColumnSize::medium;
    ZavoDataColumn action;
    action.label = QStringLiteral("Action");
    action.fixedWidth = scale.sw(100);
    action.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return {first, last, device, action};
}

// French puts the day first and other languages the month: 5 March 2024 is "05/03/2024" in French
// and "03/05/2024" otherwise. The time of day is left out.
QString ProfileSessionsCard::dateText(const ZavoDateTime &value, bool french)
{
    const QString day = twoDigits(value.day());
    const QString month = twoDigits(value.month());
    const QString year = QStringLiteral("%1").arg(value.year(), 4, 10, QLatin1Char('0'));
    return french ? day + QLatin1Char('/') + month + QLatin1Char('/') + year
                  : month + QLatin1Char('/') + day + QLatin1Char('/') + year;
}

// The empty test matters when nobody is signed in: an empty token would otherwise equal an empty
// session token and pass for the current session.
bool ProfileSessionsCard::isCurrentSession(const UserToken &token)
{
    return !token.token.isEmpty() && token.token == AppConfig::token();
}

ZavoDataRow ProfileSessionsCard::tokensRowBuilder(const SelectionItem<UserToken> &item) const
{
    const UserToken &token = item.item;
    const bool french = uiIsFrench();
    ZavoDataCell first(dateText(token.firstConnectionDate, french));
    ZavoDataCell last(dateText(token.lastConnectionDate, french));
    ZavoDataCell device(token.deviceIdentifier);
    device.tooltip = token.deviceIdentifier;
    ZavoDataCell action;
    action.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The current session gets a chip in place of the bin, so no delete button is offered for it.
    if (isCurrentSession(token)) {
        ZavoCellChip chip;
        chip.text = tx("Current", "Actuelle");
        chip.color = QColor::fromRgba(kCurrentColour);
        chip.style = ZavoChipStyle::tinted;
        action.chip = chip;
        action.payload = QStringLiteral("current");
    } else {
        action.icon = kitIcon(KitIcon::bin, QColor::fromRgba(kDeleteColour));
        action.tooltip = tx("Delete", "Supprimer");
        action.payload = QStringLiteral("delete");
        action.button = true;
    }
    ZavoDataRow row;
    // Appends the cells in the order of columns(); the pointers let the loop set bold on the cells
    // themselves before they are copied into the row.
    for (ZavoDataCell *cell : {&first, &last, &device, &action}) {
        cell->bold = true;
        row.row.cells.append(*cell);
    }
    return row;
}

// Turns the list's filter map into a token request. Without a value the page is 0, the take is -1
// and the user is this card's own.
QFuture<std::optional<ZavoList<UserToken>>> ProfileSessionsCard::loadTokens(
    const ZavoFilterMap &filters)
{
    UserTokenFilter filter;
    filter.page = filters->value(QStringLiteral("_Page"), 0).toInt();
    filter.take = filters->value(QStringLiteral("_Take"), -1).toInt();
    filter.userId = filters->value(QStringLiteral("userId"), m_userId).toLongLong();
    QPointer<ProfileSessionsCard> self(this);
    return UserService::getTokens(filter)
        .then(this, [self](const ZavoResponseDTO<ZavoList<UserToken>> &envelope) {
            return ApiHelpers::readResponse(envelope, self.data(), true).result();
        });
}

void ProfileSessionsCard::cellClicked(int row, int column)
{
    const ZavoDataListModel *model = m_list->model();
    if (row < 0 || row >= model->rowCount() || !model->row(row).isMain())
        return;
    // The table may have columns that are not the page's own, so the clicked position is first
    // mapped to a page column and only then compared with kActionColumn.
    if (model->column(column).kind != ZavoDataListModel::ColumnKind::page
        || model->column(column).pageColumn != kActionColumn)
        return;
    const int item = model->row(row).item;
    if (item < 0 || item >= m_list->items().size())
        return;
    // Takes a copy, so the token does not depend on the list's items, which the reload after a
    // deletion replaces.
    const UserToken token = m_list->items()[item].item;
    // The whole action cell reports clicks, the chip of the current session included; without this
    // test a click there would delete the session in use.
    if (!isCurrentSession(token))
        deleteSession(token);
}

// Stays busy over both steps, the deletion and the reload. The list is reloaded whatever the
// answer was, so after a refused deletion it still shows what the server holds.
void ProfileSessionsCard::deleteSession(const UserToken &token)
{
    setBusy(true);
    QPointer<ProfileSessionsCard> self(this);
    UserService::deleteToken(token.id).then(this, [self](const ZavoResponseDTO<bool> &envelope) {
        changeMade(envelope, self.data(), true);
        if (!self)
            return;
        self->m_controller->reload().then(self.data(), [self] {
            if (self)
                self->setBusy(false);
        });
    });
}

// Emits only on a real change, so listeners receive true and false in turn.
void ProfileSessionsCard::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

void ProfileSessionsCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Starts from the list's present configuration and replaces only the columns, which keeps
        // the controller and the callbacks.
        ZavoDataListConfig<UserToken> next = m_list->config();
        next.columns = columns();
        m_list->setConfig(std::move(next));
        // The rows need rebuilding too, since the date order, the chip and the tooltip depend on
        // the language.
        m_list->refreshRows();
    }
    QWidget::changeEvent(event);
}

} // namespace zavo

#include "moc_profile_sessions_card.cpp"
