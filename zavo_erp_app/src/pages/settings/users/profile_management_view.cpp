/*
 * Builds a profile's form, fills it from the services and sends it back as a creation or as a
 * change. Loading runs in a chain: the profile when one exists, then the rights catalogue, then
 * the table rows, then the ticks, and saving is refused until the chain ends. Permission flags
 * live in m_rows while the ticks live in the list's controller, and tickedRows() joins the two for
 * both request bodies. Mouse and keyboard edits meet in togglePermission(), which changes m_rows
 * and reloads the table from it.
 */
#include "pages/settings/users/profile_management_view.h"

#include "components/data_list/zavo_data_list_delegate.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/settings/common/settings_form_submit.h"
#include "services/audit/audit_scopes.h"
#include "services/user/user_profile_service.h"
#include "styles/zavo_input_styles.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <zavo_shared/right_words.h>

namespace zavo {

namespace {

// Flag numbers run from 0 to 4. The arrays in the three helpers below, and the column labels after
// the first in buildRightsTable(), must keep the same order, or a box would show or change another
// permission.
constexpr int kPermissionCount = 5;

bool flagOf(const RightForList &row, int flag)
{
    const bool flags[kPermissionCount] = {row.canCreate, row.canRead, row.canUpdate, row.canDelete,
                                          row.canExecute};
    return flags[flag];
}

// Gives the address of the field inside the row, so togglePermission() can flip it in place. The
// pointer is good while the row stays where it is in its list. The flag is not range-checked here.
bool *flagOf(RightForList &row, int flag)
{
    bool *flags[kPermissionCount] = {&row.canCreate, &row.canRead, &row.canUpdate, &row.canDelete,
                                     &row.canExecute};
    return flags[flag];
}

// Reads the catalogue right, which tells whether a permission can be offered at all, where
// flagOf() tells whether it is granted in a table row.
bool carriedBy(const Right &right, int flag)
{
    const bool flags[kPermissionCount] = {right.canCreate, right.canRead, right.canUpdate,
                                          right.canDelete, right.canExecute};
    return flags[flag];
}

// A permission's box; `keys` tells at paint time whether the keys are on it,
// when it is ringed.
ZavoDataCell checkboxCell(bool checked, std::function<bool()> keys)
{
    ZavoDataCell cell;
    cell.payload = checked;
    // The checked state is fixed when the cell is built, so a flipped permission needs a reload to
    // show. The key position is asked for at each paint, so moving it needs a repaint of the
    // viewport and no new cells.
    cell.paint = [checked, keys = std::move(keys)](QPainter *painter,
                                                   const QRect &rect,
                                                   const QStyleOptionViewItem &) {
        const double side = 18;
        const QRectF box(rect.left(), rect.center().y() - side / 2, side, side);
        ZavoDataListDelegate::paintCheckbox(painter, box, checked, true, ZavoTheme::isDark());
        if (keys && keys()) {
            // The painter is shared with the rest of the list's painting, so its pen, brush and
            // render hint are put back after the ring.
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(ZavoInputStyles::focusColour(), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(box.adjusted(-3, -3, 3, 3), 4, 4);
            painter->restore();
        }
    };
    // The box and its ring's 3 pixels past its right edge.
    cell.paintedWidth = [](const QFont &) { return 18 + 3.0; };
    return cell;
}

} // namespace

// The controller is created before buildForm() runs, because the table's configuration takes its
// address. Loading is put off to the event loop, which lets the caller connect to loaded() after
// construction; with this view as the timer's context, the call is dropped if the view is
// destroyed first.
ProfileManagementView::ProfileManagementView(std::optional<UserProfile> profile, QWidget *parent)
    : QWidget(parent)
    , m_row(std::move(profile))
    , m_controller(std::make_unique<ZavoDataListController<RightForList>>())
{
    setObjectName(QStringLiteral("ProfileManagementView"));
    buildForm();
    QTimer::singleShot(0, this, &ProfileManagementView::loadProfile);
}

ProfileManagementView::~ProfileManagementView() = default;

void ProfileManagementView::buildForm()
{
    const Scale scale = Scale::of(this);
    setFixedSize(int(scale.sw(800)), int(scale.sh(600)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_code = new ZavoTextForm(QStringLiteral("Code"), this);
    m_code->setObjectName(QStringLiteral("profileCode"));
    // An existing profile's code is shown but cannot be edited, and changeBody() does not send it.
    m_code->setReadOnly(!isCreating());
    m_name = new ZavoTextForm(tx("Name", "Nom"), this);
    m_name->setObjectName(QStringLiteral("profileName"));
    m_complements = new ZavoTextForm(tx("Complements", "Compléments"), this);
    m_complements->setObjectName(QStringLiteral("profileComplements"));
    m_complements->setApplyValidators(false);
    // These fields are validated when they lose focus; save() validates the code and name again,
    // since a field may never have had the focus.
    for (ZavoTextForm *field : {m_code, m_name, m_complements}) {
        field->setAutovalidateMode(ZavoAutovalidateMode::OnUnfocus);
        column->addWidget(field);
    }
    // The values the view was opened with fill the fields at once. The profile read later supplies
    // the rights and does not rewrite these fields, so text typed meanwhile is kept.
    if (m_row) {
        m_code->setText(m_row->code);
        m_name->setText(m_row->name);
        m_complements->setText(m_row->complements);
    }
    m_administrative = new ZavoSwitch(tx("Administrative mode", "Mode administratif"),
                                      m_row && m_row->administrativMode,
                                      [this](bool on) { m_administrative->setValue(on); },
                                      this);
    m_administrative->setObjectName(QStringLiteral("profileAdministrativeSwitch"));
    column->addWidget(m_administrative);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    auto *title = new QLabel(tx("Profile rights", "Droits du profil"), this);
    title->setFont(ZavoTheme::font(TextStyle::titleMedium, scale, QFont::Bold));
    column->addWidget(title);
    // The table has the stretch factor, so it takes the height the other parts of the fixed-size
    // form leave over.
    column->addWidget(buildRightsTable(), 1);

    auto *actions = new QHBoxLayout;
    // A new profile has no history, so the button is not created and historyButton() returns null
    // for it.
    if (m_row) {
        m_history = new ZavoElevatedButton(tx("Profile history", "Historique du profil"), this);
        m_history->setObjectName(QStringLiteral("profileHistoryButton"));
        connect(m_history, &QAbstractButton::clicked, this, &ProfileManagementView::showProfileAudit);
        actions->addWidget(m_history);
    }
    actions->addStretch(1);
    m_save = new ZavoElevatedButton(m_row ? tx("Save", "Sauvegarder") : tx("Add", "Ajouter"), this);
    m_save->setObjectName(QStringLiteral("profileSaveButton"));
    connect(m_save, &QAbstractButton::clicked, this, &ProfileManagementView::save);
    actions->addWidget(m_save);
    column->addLayout(actions);
}

// Sets up the list as a plain grid with tick boxes, without search, footer or pages. Its rows come
// from m_rows rather than from a service, so whoever changes m_rows must reload the controller.
QWidget *ProfileManagementView::buildRightsTable()
{
    ZavoDataListConfig<RightForList> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showCheckbox = true;
    config.showActions = false;
    config.showFooter = false;
    config.showPaginator = false;
    config.keyboardNavigation = true;
    for (const QString &label : {tx("Right", "Droit"), tx("Create", "Créer"), tx("Read", "Lire"),
                                 tx("Update", "Modifier"), tx("Delete", "Supprimer"),
                                 tx("Execute", "Exécuter")}) {
        ZavoDataColumn column;
        column.label = label;
        // The column list is still empty on the first pass, which makes the right's name the large
        // column and the five permissions small ones.
        column.size = config.columns.isEmpty() ? ZavoColumnSize::large : ZavoColumnSize::small;
        config.columns.append(column);
    }
    config.filters = makeFilterMap(-1, {{QStringLiteral("_Page"), 1}, {QStringLiteral("search"), QString()}});
    // The filters are ignored and all rows are returned as one page in a future that is already
    // finished. Before fillTable() has run, that page is empty.
    config.loadItems = [this](ZavoFilterMap) {
        ZavoList<RightForList> page;
        page.dataList = m_rows;
        page.totalListCount = m_rows.size();
        return QtFuture::makeReadyFuture(std::optional<ZavoList<RightForList>>(page));
    };
    config.rowBuilder = [this](const SelectionItem<RightForList> &item, int index) {
        return rightsRow(item, index);
    };
    config.onCellTap = [this](int item, int pageColumn) {
        // Column 0 is the right's name, so columns 1 to 5 map to flags 0 to 4: a tap in column 3
        // flips flag 2, update. Returning false reports the tap as not handled here.
        if (pageColumn < 1 || pageColumn > kPermissionCount)
            return false;
        togglePermission(item, pageColumn - 1);
        return true;
    };
    config.controller = m_controller.get();
    m_table = new ZavoDataList<RightForList>(std::move(config), this);
    m_table->setObjectName(QStringLiteral("profileRightsTable"));
    // Before the list's own keys, which turn pages with the arrows.
    m_table->table()->installEventFilter(this);
    return m_table;
}

// True for one cell at most: the key flag, the table's focus and the highlighted row must all
// agree. With no highlighted row the comparison is false.
bool ProfileManagementView::holdsKeys(int index, int flag) const
{
    return m_keyFlag == flag && m_table && m_table->table()->hasFocus()
           && m_table->highlightedIndex() == index;
}

// Moves to the next permission the highlighted right carries, passing over empty cells. If a right
// carries flags 0, 1 and 4, a step right from 1 tries 2 and 3 and stops on 4. A step right with
// nothing further on leaves the position as it was.
void ProfileManagementView::moveKeyFlag(int step)
{
    const std::optional<int> index = m_table->highlightedIndex();
    if (!index || *index < 0 || *index >= m_rows.size())
        return;
    for (int flag = m_keyFlag + step; flag >= 0 && flag < kPermissionCount; flag += step)
        if (carries(m_rows[*index].id, flag)) {
            m_keyFlag = flag;
            m_table->table()->viewport()->update();
            return;
        }
    if (step < 0) {
        m_keyFlag = -1; // back on the right itself
        m_table->table()->viewport()->update();
    }
}

// Returning true keeps the key from the table, and false lets it go on to the table's own
// handling. Right and Left are kept even when the position cannot move, so they do not turn a
// page.
bool ProfileManagementView::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_table || watched != m_table->table() || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Key combinations, and keys pressed with no row highlighted, are left to the table.
    if (key->modifiers() != Qt::NoModifier || !m_table->highlightedIndex())
        return false;
    switch (key->key()) {
    case Qt::Key_Right:
    case Qt::Key_Left:
        moveKeyFlag(key->key() == Qt::Key_Right ? 1 : -1);
        return true;
    case Qt::Key_Space:
        // With the keys on the right itself there is no permission to flip, so Space passes on to
        // the table.
        if (m_keyFlag < 0)
            return false;
        // The key flag stays the same when the highlight moves to another row, so it may point at
        // a permission the new right does not carry; togglePermission() then does nothing.
        togglePermission(*m_table->highlightedIndex(), m_keyFlag);
        return true;
    default:
        return false;
    }
}

QString ProfileManagementView::rightLabel(const QString &key, const std::optional<QString> &comment)
{
    namespace words = zavo::shared::rights;
    // The UTF-8 bytes need a named variable, because the string view passed to the lookup points
    // into them.
    const QByteArray code = key.toUtf8();
    if (const words::Words *known = words::find(words::kRights, std::string_view(code.constData(), code.size())))
        return tx(QString::fromUtf8(known->english.data(), qsizetype(known->english.size())),
                  QString::fromUtf8(known->french.data(), qsizetype(known->french.size())));
    // An empty comment counts as none, so the label falls back to the key instead of being blank.
    return comment && !comment->isEmpty() ? *comment : key;
}

ZavoDataRow ProfileManagementView::rightsRow(const SelectionItem<RightForList> &item,
                                             int index) const
{
    ZavoDataRow row;
    row.row.cells.append(ZavoDataCell(rightLabel(item.item.key, item.item.comment)));
    // A cell is added for every flag, empty when the right does not carry it, so that the boxes
    // stay under their own columns.
    for (int flag = 0; flag < kPermissionCount; ++flag)
        row.row.cells.append(
            carries(item.item.id, flag)
                ? checkboxCell(flagOf(item.item, flag),
                               [this, index, flag] { return holdsKeys(index, flag); })
                : ZavoDataCell());
    row.row.color = QColor(Qt::transparent);
    return row;
}

// Searches the catalogue by id, so m_catalogue must be set before rows are built. An id not found
// there carries nothing.
bool ProfileManagementView::carries(qint64 rightId, int flag) const
{
    for (const Right &right : m_catalogue)
        if (right.id == rightId)
            return carriedBy(right, flag);
    return false;
}

void ProfileManagementView::togglePermission(int index, int flag)
{
    // Taps and the keyboard both come through here, so this one test covers a row out of range and
    // a tap on an empty cell.
    if (index < 0 || index >= m_rows.size() || !carries(m_rows[index].id, flag))
        return;
    bool *value = flagOf(m_rows[index], flag);
    *value = !*value;
    // The cells hold the old state, so they are rebuilt from m_rows.
    m_controller->reload();
}

QWidget *ProfileManagementView::initialFocus() const
{
    return (isCreating() ? m_code : m_name)->lineEdit();
}

// A creation has no profile to read and goes straight to the catalogue. Otherwise the catalogue is
// requested after the profile has arrived, because fillTable() needs the rights held to mark its
// rows.
void ProfileManagementView::loadProfile()
{
    if (isCreating()) {
        loadRights();
        return;
    }
    QPointer<ProfileManagementView> self(this);
    // The continuation runs in this view's thread, and the guarded pointer is tested before any
    // member is touched. If no profile can be read the dialog is closed, so the form does not stay
    // open without its rights.
    UserProfileService::getProfile(m_row->id).then(this, [self](const ZavoResponseDTO<UserProfile> &reply) {
        if (!self)
            return;
        const auto profile = ApiHelpers::readResponse(reply, self.data(), false, true).result();
        if (!profile) {
            DialogHelper::close(self.data());
            return;
        }
        self->m_profile = profile;
        self->loadRights();
    });
}

void ProfileManagementView::loadRights()
{
    QPointer<ProfileManagementView> self(this);
    RightsService::getAll().then(this, [self](const ZavoResponseDTO<ZavoList<Right>> &reply) {
        if (!self)
            return;
        const auto catalogue = ApiHelpers::readResponse(reply, self.data(), false, true).result();
        // Without a catalogue there are no rows to edit, so the dialog closes here as well.
        if (!catalogue) {
            DialogHelper::close(self.data());
            return;
        }
        self->fillTable(catalogue->dataList);
    });
}

// The order matters: the catalogue and rows are set first, the reload then brings the rows into
// the list, and the ticks are applied once it has finished. m_loaded is raised last, since saving
// before the ticks are in place would send a profile without the rights it holds.
void ProfileManagementView::fillTable(const QList<Right> &catalogue)
{
    m_catalogue = catalogue;
    // In a creation m_profile is empty, so the rows are built against an empty list of held
    // rights.
    m_rows = RightForList::rowsFor(catalogue, m_profile ? m_profile->rights : QList<Right>());
    QList<RightForList> ticked;
    for (const RightForList &row : m_rows)
        if (row.selected)
            ticked.append(row);
    QPointer<ProfileManagementView> self(this);
    m_controller->reload().then(this, [self, ticked] {
        if (!self)
            return;
        self->m_controller->setSelectedItems(ticked);
        self->m_loaded = true;
        emit self->loaded();
    });
}

// Takes from the controller which rows are ticked, matched by id, and from m_rows their flags. The
// items given to the controller at loading are copies with the flags of that moment, so using them
// directly would lose later edits. Going through m_rows also gives table order. With no selection
// the result is empty.
QList<RightForList> ProfileManagementView::tickedRows() const
{
    const auto selected = m_controller->getSelectedItems();
    QList<RightForList> ticked;
    for (RightForList row : m_rows) {
        bool isTicked = false;
        for (const RightForList &chosen : selected ? *selected : QList<RightForList>())
            isTicked = isTicked || chosen.id == row.id;
        if (!isTicked)
            continue;
        row.selected = true;
        ticked.append(row);
    }
    return ticked;
}

UserProfileCreate ProfileManagementView::creationBody() const
{
    UserProfileCreate body;
    body.code = m_code->text();
    body.name = m_name->text();
    body.complements = m_complements->text();
    body.administrativMode = m_administrative->value();
    body.actif = true;
    body.rights = UserProfileRightCreate::fromRows(tickedRows());
    return body;
}

// Unlike a creation, which sends every ticked right, this compares the rights read from the server
// with the ticked rows and sends the differences. m_profile must therefore remain as it was loaded
// while the user edits.
UserProfileUpdate ProfileManagementView::changeBody() const
{
    UserProfileUpdate body;
    body.name = m_name->text();
    body.complements = m_complements->text();
    body.actif = true;
    body.administrativMode = m_administrative->value();
    body.profileId = m_row ? m_row->id : 0;
    body.rights = UserProfileRightUpdate::changes(m_profile ? m_profile->rights : QList<Right>(),
                                                  tickedRows());
    return body;
}

void ProfileManagementView::save()
{
    bool valid = true;
    for (ZavoTextForm *field : {m_code, m_name})
        valid = !field->validate().has_value() && valid;
    // Validation comes first, so errors appear even while loading or sending. Nothing is sent
    // until the rights are loaded, and m_saving turns away a second press during a submission.
    if (!valid || m_saving || !m_loaded)
        return;
    if (isCreating())
        sendCreation();
    else
        sendChange();
}

void ProfileManagementView::sendCreation()
{
    const UserProfileCreate body = creationBody();
    qDebug().noquote() << "Profile created: " + toString(body);
    submitSettingsForm(
        this,
        UserProfileService::createProfile(body),
        [this](bool busy) { m_saving = busy; },
        [this](const UserProfile &) {
            closeSavedSettingsForm(this,
                                   tx("Profile creation success.",
                                      "Profil d'utilisateur créé avec succès."));
        });
}

void ProfileManagementView::sendChange()
{
    submitSettingsForm(
        this,
        UserProfileService::updateProfile(changeBody()),
        [this](bool busy) { m_saving = busy; },
        [this](const UserProfile &) {
            closeSavedSettingsForm(this,
                                   tx("Profile update success.",
                                      "Profil d'utilisateur mis à jour."));
        });
}

void ProfileManagementView::showProfileAudit()
{
    RecordSheetFrame::showHistory(this,
                                  tx("Profile history", "Historique du profil"),
                                  m_profile ? std::optional<qint64>(m_profile->id) : std::nullopt,
                                  AuditScopes::profile());
}

} // namespace zavo

#include "moc_profile_management_view.cpp"
