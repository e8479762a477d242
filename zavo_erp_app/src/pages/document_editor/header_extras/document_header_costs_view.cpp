/*
 * Edits the costs of a document in a dialog, one card per cost, and hands back lump-sum and unit
 * costs as two lists. The lines given at opening are built at once behind a loader, then the cost
 * referential is read and the content is shown. The referential serves the "add" picker, which
 * offers the costs that no line carries yet. Amounts live in the text fields of the cards and are
 * parsed when needed, so m_lines holds pointers to fields, not numbers. Adding or removing a line
 * must end with refreshEmpty(), which brings the empty text, the tab order and the add button back
 * in step.
 */
#include "pages/document_editor/header_extras/document_header_costs_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/zavo_loader.h"
#include "components/zavo_number_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/row_stops.h"
#include "l10n/tx.h"
#include "pages/document_editor/header_extras/document_header_extras_kit.h"
#include "services/accounting/cost_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

std::shared_ptr<const ZavoNumberTextInputFormatter> headerCostFormatter()
{
    // Built on the first call and then shared by the value and threshold fields; it is const, so
    // one field cannot change the rules of another. Negative amounts are allowed.
    static const auto formatter = std::make_shared<const ZavoNumberTextInputFormatter>(
        3, ZavoNumberFormatterOptions{}.negatives().integerDigits(7));
    return formatter;
}

ZavoNumberForm *headerCostNumberField(const QString &label, QWidget *parent)
{
    auto *field = new ZavoNumberForm(label, parent);
    field->setFormatter(headerCostFormatter());
    field->setTextAlign(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

// The text a number field shows for a value under its own rules.
void headerCostSetValue(ZavoNumberForm *field, std::optional<double> value)
{
    // No value leaves the field empty, which keeps "no threshold" apart from a threshold of 0.
    if (!value) {
        field->setText(QString());
        return;
    }
    field->setText(field->completedText(DocumentHeaderCostsView::formatValue(*value)));
}

// Reads a typed number whatever the system locale: the comma becomes a point and the C locale
// parses it, so " 12,5 " gives 12.5. Empty or unreadable text gives no value, and the caller
// decides what that means.
std::optional<double> headerCostRead(const QString &text)
{
    QString normalised = text.trimmed();
    normalised.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(normalised, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString headerCostTitle(const QString &code, const std::optional<QString> &name)
{
    return name && !name->isEmpty() ? *name : code;
}

} // namespace

// Empty or unreadable text counts as 0. buildResult() refuses that for a lump sum and accepts it
// for a unit cost.
double DocumentHeaderCostsView::Line::amount() const
{
    return value ? headerCostRead(value->text()).value_or(0.0) : 0.0;
}

// No value means no threshold: the line has no such field, or the field is blank or unreadable. A
// typed "0" is a real threshold of 0.
std::optional<double> DocumentHeaderCostsView::Line::waiverThreshold() const
{
    if (!threshold || threshold->text().trimmed().isEmpty())
        return std::nullopt;
    return headerCostRead(threshold->text());
}

QFuture<std::optional<DocumentHeaderCostsResult>> DocumentHeaderCostsView::show(
    QWidget *context,
    DocumentHeaderCostsOptions options,
    const QList<DocumentTotalCost> &totalCosts,
    const QList<DocumentUnitCost> &unitCosts)
{
    // Read before options is moved into the view on the next line; afterwards its content can no
    // longer be relied on.
    const int dialogWidth = options.dialogWidth;
    auto *view = new DocumentHeaderCostsView(std::move(options), totalCosts, unitCosts);
    view->setMinimumWidth(int(Scale::of(context).sw(dialogWidth)));
    return DialogHelper::custom<DocumentHeaderCostsResult>(context,
                                                           new ZavoDialogModalHeader(
                                                               QStringLiteral("Frais et charges")),
                                                           view,
                                                           DocumentHeaderExtrasKit::dialogOptions());
}

DocumentHeaderCostsView::DocumentHeaderCostsView(DocumentHeaderCostsOptions options,
                                                 const QList<DocumentTotalCost> &totalCosts,
                                         const QList<DocumentUnitCost> &unitCosts,
                                         QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    setObjectName(objectNameFor("HeaderCostsView"));
    m_stack = new QStackedLayout(this);
    // The loader is page 0 of the stack and the content, added further down, page 1;
    // loadReferential() switches by these numbers.
    m_stack->addWidget(new ZavoLoader(this));

    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DocumentHeaderExtrasKit::cardColumn(this, &m_cards));
    m_empty = DocumentHeaderExtrasKit::emptyText(QStringLiteral("Aucun frais déclaré sur cette commande."),
                                             content);
    layout->addWidget(m_empty);
    m_errorLabel = new QLabel(content);
    m_errorLabel->setObjectName(objectNameFor("HeaderCostsError"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setStyleSheet(QStringLiteral("color: %1;").arg(ZavoTheme::current().error.name()));
    m_errorLabel->hide();
    layout->addWidget(m_errorLabel);
    auto *buttons = new QHBoxLayout;
    m_add = new ZavoElevatedButton(QStringLiteral("Ajouter un frais"), content);
    m_add->setObjectName(objectNameFor("HeaderCostsAdd"));
    followThemeIcon(m_add, KitIcon::add, themeColour(&ThemeSpec::outlinedButtonForeground));
    m_add->setBackgroundColor(Qt::transparent);
    followTheme(m_add, [add = m_add] {
        const QColor ink = ZavoTheme::current().outlinedButtonForeground;
        add->setForegroundColor(ink);
        add->setBorderSide(BorderSide{ink, 1});
    });
    m_save = DocumentHeaderExtrasKit::saveButton(content);
    buttons->addWidget(m_add);
    buttons->addStretch();
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
    m_stack->addWidget(content);
    connect(m_add, &QAbstractButton::clicked, this, &DocumentHeaderCostsView::pickCost);
    connect(m_save, &QAbstractButton::clicked, this, &DocumentHeaderCostsView::save);

    // The widgets above must exist by now: appendLine() adds to m_cards, and refreshEmpty() uses
    // m_empty, m_add and m_save. Lump sums come first, then unit costs.
    for (const DocumentTotalCost &cost : totalCosts)
        appendLine(cost.costId, cost.costType, true, cost.code, cost.name, cost.costAmount, cost.unit,
                   cost.waiverThreshold);
    for (const DocumentUnitCost &cost : unitCosts)
        appendLine(cost.costId, cost.costType, false, cost.code, cost.name, cost.costValue, cost.unit,
                   cost.waiverThreshold);
    // Keeps the ids as they were at opening, in line order, for holdsEdits() to compare with.
    for (const Line &line : m_lines)
        m_openedCostIds.append(line.costId);
    refreshEmpty();
    m_stack->setCurrentIndex(0);
    loadReferential();
}

DocumentHeaderCostsView::~DocumentHeaderCostsView() = default;

QString DocumentHeaderCostsView::objectNameFor(const char *suffix) const
{
    return m_options.namePrefix + QLatin1String(suffix);
}

QString DocumentHeaderCostsView::formatValue(double value)
{
    return DocumentHeaderExtrasKit::costValue(value);
}

// Any type other than "FEE" reads as "Charge". A lump-sum "FEE" without unit gives "Frais ·
// forfaitaire"; a unit code adds its label in brackets.
QString DocumentHeaderCostsView::kindText(const QString &costType, bool lumpSum, const QString &unit)
{
    QString text = (costType == u"FEE" ? QStringLiteral("Frais") : QStringLiteral("Charge"))
                   + QStringLiteral(" · ")
                   + (lumpSum ? QStringLiteral("forfaitaire") : QStringLiteral("unitaire"));
    if (!unit.isEmpty())
        text += QStringLiteral(" (") + DocumentHeaderExtrasKit::unitLabel(unit) + QLatin1Char(')');
    return text;
}

void DocumentHeaderCostsView::loadReferential()
{
    CostFilter filter;
    filter.page = 0;
    filter.take = -1;
    QPointer<DocumentHeaderCostsView> self(this);
    // The view can be closed before the answer comes, hence the guarded pointer tested first.
    CostService::getCosts(filter).then(this, [self](const ZavoResponseDTO<ZavoList<Cost>> &reply) {
        if (!self)
            return;
        const auto page = ApiHelpers::readResponse(reply, self.data(), false, true).result();
        // A failed read leaves the referential empty: nothing can be added, but the content is
        // still shown and the existing lines can be edited, removed and saved.
        self->m_referential.clear();
        if (page)
            for (const Cost &cost : page->dataList)
                if (cost.costScope == self->m_options.costScope)
                    self->m_referential.append(cost);
        self->m_loading = false;
        self->m_add->setEnabled(!self->addableCosts().isEmpty());
        // The content page must be the current one before the focus is given, since a widget on a
        // hidden page cannot take the keys at that moment. The signal comes last, when the view is
        // ready, and is sent after a failed read too.
        self->m_stack->setCurrentIndex(1);
        self->takeKeysOnOpening();
        emit self->referentialLoaded();
    });
}

void DocumentHeaderCostsView::takeKeysOnOpening()
{
    // The dialog opened on its loader: its first stop takes the keys once
    // shown, as a clerk's first Tab would give them.
    if (isAncestorOf(QApplication::focusWidget()))
        return;
    // The first stop of the first card is preferred; with no line, or no stop in that card, the
    // keys go to the add button, or to "save" when nothing can be added.
    QWidget *first = m_lines.isEmpty() ? nullptr : rowStops(m_lines.first().card).value(0);
    if (!first)
        first = m_add->isEnabled() ? static_cast<QWidget *>(m_add) : m_save;
    first->setFocus(Qt::TabFocusReason);
}

QList<Cost> DocumentHeaderCostsView::addableCosts() const
{
    QList<Cost> addable;
    for (const Cost &cost : m_referential) {
        const bool lumpSum = cost.costMethod == u"TOTAL";
        // A cost counts as carried when id, type and method all match. With a lump-sum fee of id 5
        // on a line, a unit fee of id 5 is still offered.
        const bool carried = std::any_of(m_lines.begin(), m_lines.end(), [&](const Line &line) {
            return line.costId == cost.id && line.costType == cost.costType
                   && line.lumpSum == lumpSum;
        });
        if (!carried)
            addable.append(cost);
    }
    return addable;
}

void DocumentHeaderCostsView::appendLine(qint64 costId,
                                     const QString &costType,
                                     bool lumpSum,
                                     const QString &code,
                                     const std::optional<QString> &name,
                                     double value,
                                     const QString &unit,
                                     std::optional<double> threshold)
{
    Line line;
    line.costId = costId;
    line.costType = costType;
    line.lumpSum = lumpSum;
    line.code = code;
    line.name = name;
    line.unit = unit;
    // buildCard() creates the fields and stores them in line, so it has to run before the values
    // are set and before line is copied into m_lines.
    line.card = buildCard(line);
    headerCostSetValue(line.value, value);
    // A line that is not a fee has no threshold field, so a threshold passed for it is not kept.
    if (line.threshold)
        headerCostSetValue(line.threshold, threshold);
    // Cards and lines are appended together and so keep the same order, which removeLine() counts
    // on when it compares rows with indexes.
    m_cards->addWidget(line.card);
    m_lines.append(line);
}

// Writes the value field, and for a fee the threshold field, into the line it is given. The card
// has no parent until appendLine() puts it in the column, and the fields belong to the card and go
// with it.
QWidget *DocumentHeaderCostsView::buildCard(Line &line)
{
    QFrame *card = DocumentHeaderExtrasKit::card(nullptr);
    auto *layout = new QVBoxLayout(card);
    auto *row = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    auto *title = new QLabel(headerCostTitle(line.code, line.name), card);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setMinimumWidth(10);
    // The title gives up its natural width, so a long name is cut off and does not push the amount
    // and the bin out of the card.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *kind = new QLabel(kindText(line.costType, line.lumpSum, line.unit), card);
    kind->setObjectName(objectNameFor("HeaderCostKind"));
    QFont small = kind->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    kind->setFont(small);
    kind->setStyleSheet(QStringLiteral("color: %1;").arg(ZavoTheme::current().outline.name()));
    texts->addWidget(title);
    texts->addWidget(kind);
    row->addLayout(texts, 1);
    line.value = headerCostNumberField(QString(), card);
    line.value->setObjectName(objectNameFor("HeaderCostValue"));
    line.value->setMaximumWidth(int(Scale::of(this).sw(m_options.valueWidth)));
    row->addWidget(line.value);
    QToolButton *remove = DocumentHeaderExtrasKit::iconButton(KitIcon::bin,
                                                              QStringLiteral("Retirer"),
                                                              themeColour(&ThemeSpec::error),
                                                              card);
    remove->setObjectName(objectNameFor("HeaderCostRemove"));
    row->addWidget(remove);
    layout->addLayout(row);
    // An error speaks of the amounts as they were at the last save, so editing one withdraws it;
    // the next save checks again.
    connect(line.value, &ZavoTextForm::textEdited, this, [this] { setError(std::nullopt); });
    if (line.isFee()) {
        auto *thresholdRow = new QHBoxLayout;
        thresholdRow->addWidget(new QLabel(tx("Minimum amount (free of charge)",
                                              "Montant minimum (franco)"),
                                           card),
                                1);
        line.threshold = headerCostNumberField(QString(), card);
        line.threshold->setObjectName(objectNameFor("HeaderCostThreshold"));
        line.threshold->setMaximumWidth(int(Scale::of(this).sw(m_options.valueWidth)));
        thresholdRow->addWidget(line.threshold);
        layout->addLayout(thresholdRow);
    }
    // The line is looked up by its card at the moment of the click. An index captured here would
    // be wrong as soon as an earlier line was removed, and the line reference does not outlive
    // appendLine().
    connect(remove, &QToolButton::clicked, this, [this, card] {
        for (int i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].card == card) {
                removeLine(i);
                return;
            }
    });
    return card;
}

// Compares cost ids in order with those at opening. Opened with 3 and 8, removing 8 gives true,
// and adding 8 back gives false again; removing 3 and adding it back gives 8, 3 and so true.
bool DocumentHeaderCostsView::holdsEdits() const
{
    QList<qint64> ids;
    for (const Line &line : m_lines)
        ids.append(line.costId);
    return ids != m_openedCostIds;
}

void DocumentHeaderCostsView::refreshEmpty()
{
    m_empty->setVisible(m_lines.isEmpty());
    DocumentHeaderExtrasKit::fitCardColumn(m_cards);
    // Cards come and go, so the tab order is chained anew through the rows, then to the add and
    // save buttons.
    chainRowStops(m_cards, nullptr, {m_add, m_save});
    // Lines decide what can still be added: removing one may free its cost for the picker, and
    // adding the last free one disables the button.
    m_add->setEnabled(!m_loading && !addableCosts().isEmpty());
}

void DocumentHeaderCostsView::removeLine(int index)
{
    if (index < 0 || index >= m_lines.size())
        return;
    // The focus is noted before the card leaves the layout, because afterwards its row could no
    // longer be found.
    std::optional<RowStop> keys = focusedRowStop(m_cards);
    // Rows below the removed one move up: with the keys in row 3, removing row 1 makes it row 2.
    // With the keys in the removed row the number stays, and now names the line that followed.
    if (keys && keys->row > index)
        --keys->row;
    QWidget *card = m_lines.takeAt(index).card;
    m_cards->removeWidget(card);
    card->hide();
    // The call usually comes from the click of a button inside this very card, so the card is
    // hidden now and deleted once control is back in the event loop. Deleting it at once would
    // destroy the sender during its own signal.
    card->deleteLater();
    setError(std::nullopt);
    refreshEmpty();
    // Done after refreshEmpty(), when the remaining rows are chained again; the add button is
    // passed as the place to fall back on.
    if (keys)
        focusRowStop(m_cards, *keys, m_add);
}

// Starts the line with the referential's own amount and threshold. A cost without amount starts at
// 0, so a lump sum must then be filled in before it can be saved.
void DocumentHeaderCostsView::addCost(const Cost &cost)
{
    appendLine(cost.id,
               cost.costType,
               cost.costMethod == u"TOTAL",
               cost.code,
               cost.name,
               cost.value.value_or(0.0),
               cost.unit ? cost.unit->code : QString(),
               cost.waiverThreshold);
    setError(std::nullopt);
    refreshEmpty();
}

// Passing no message clears the text and hides the label, so it takes no room in the layout.
void DocumentHeaderCostsView::setError(std::optional<QString> message)
{
    m_error = std::move(message);
    m_errorLabel->setText(m_error.value_or(QString()));
    m_errorLabel->setVisible(m_error.has_value());
}

void DocumentHeaderCostsView::pickCost()
{
    const QList<Cost> addable = addableCosts();
    if (addable.isEmpty())
        return;
    auto *list = new QListWidget;
    list->setObjectName(objectNameFor("HeaderCostPicker"));
    list->setMaximumHeight(int(Scale::of(this).sh(400)));
    list->setMinimumWidth(int(Scale::of(this).sw(360)));
    // Entries follow the order of addable, so the row of an entry is also its index there; sorting
    // the list widget would break this.
    for (const Cost &cost : addable) {
        auto *entry = new QListWidgetItem(headerCostTitle(cost.code, cost.name) + QLatin1Char('\n')
                                          + kindText(cost.costType,
                                                     cost.costMethod == u"TOTAL",
                                                     cost.unit ? cost.unit->code : QString()));
        entry->setData(Qt::UserRole, cost.id);
        list->addItem(entry);
    }
    // Activation covers the Enter key and itemClicked a plain mouse click; both close the picker
    // with the chosen row.
    connect(list, &QListWidget::itemActivated, list, [list](QListWidgetItem *entry) {
        DialogHelper::closeWith<int>(list, list->row(entry));
    });
    connect(list, &QListWidget::itemClicked, list, [list](QListWidgetItem *entry) {
        DialogHelper::closeWith<int>(list, list->row(entry));
    });
    QPointer<DocumentHeaderCostsView> self(this);
    DialogHelper::custom<int>(this,
                              new ZavoDialogModalHeader(QStringLiteral("Ajouter un frais")),
                              list,
                              DocumentHeaderExtrasKit::dialogOptions())
        .then(this, [self, addable](std::optional<int> row) {
            if (self && row && *row >= 0 && *row < addable.size())
                self->addCost(addable.at(*row));
        });
}

std::optional<DocumentHeaderCostsResult> DocumentHeaderCostsView::buildResult()
{
    QStringList refused;
    // The zero lump sums are gathered before anything is built, so one message names them all:
    // with A and C at 0, it ends in "A, C.". A negative amount passes, and so does a unit cost of
    // 0.
    for (const Line &line : m_lines)
        if (line.lumpSum && line.amount() == 0)
            refused.append(line.code);
    if (!refused.isEmpty()) {
        setError(QStringLiteral("Le montant d'un frais forfaitaire ne peut pas être nul : corrigez ou retirez ")
                 + refused.join(QStringLiteral(", ")) + QLatin1Char('.'));
        return std::nullopt;
    }
    DocumentHeaderCostsResult result;
    for (const Line &line : m_lines) {
        const std::optional<double> threshold = line.isFee() ? line.waiverThreshold() : std::nullopt;
        // The method of the line picks the list and the field for its amount. Within each list the
        // order of the cards is kept.
        if (line.lumpSum) {
            DocumentTotalCost cost;
            cost.costId = line.costId;
            cost.costType = line.costType;
            cost.costAmount = line.amount();
            cost.waiverThreshold = threshold;
            result.totalCosts.append(cost);
        } else {
            DocumentUnitCost cost;
            cost.costId = line.costId;
            cost.costType = line.costType;
            cost.costValue = line.amount();
            cost.waiverThreshold = threshold;
            result.unitCosts.append(cost);
        }
    }
    return result;
}

void DocumentHeaderCostsView::save()
{
    // Without a result the dialog stays open, with the error already shown by buildResult().
    if (const auto result = buildResult())
        DialogHelper::closeWith<DocumentHeaderCostsResult>(this, *result);
}

} // namespace zavo

#include "moc_document_header_costs_view.cpp"
