/*
 * Shows one portal cart, with a summary band above its lines, and lets the user add, edit and
 * delete lines. What is displayed comes from m_cart. The line dialog and the deletion both yield
 * the whole cart as the server answers it, and applyCart() puts it in place of the old one. It
 * then refreshes the figures and the list, or rebuilds the content when the layout no longer fits,
 * and last hands the cart to the callback of the opener.
 */
#include "pages/customer/customer_detail_view/sub_page/b2b_cart_content_page.h"

#include "components/data_list/zavo_data_list.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/customer/customer_detail_view/customer_b2b_list_kit.h"
#include "pages/customer/customer_detail_view/customer_b2b_rules.h"
#include "pages/customer/customer_detail_view/sub_page/b2b_cart_line_page.h"
#include "services/b2b/b2b_admin_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace {

using LineColumn = ZavoTableColumnConfig<B2bCartLine>;
using customerB2b::numberCell;

// The total and the quote mark, in the portal's blue.
constexpr QRgb kHighlightInk = 0xFF305D88;

// Short name for the shared column builder, fixed to cart lines, so the column list below stays
// readable.
constexpr auto cartLineColumn = &customerB2b::listColumn<B2bCartLine>;

// Puts the label on the first line and the remarks on a second one, joined by a middle dot. A line
// labelled "Flour" that must keep its brand and has the comment "fine" reads "Flour", then "Do not
// substitute the brand · fine". Without remarks there is no second line.
QString cartLineDesignation(const B2bCartLine &line)
{
    QStringList notes;
    if (line.noSubstitute)
        notes << tx("Do not substitute the brand", "Ne pas remplacer la marque");
    if (line.comment && !line.comment->isEmpty())
        notes << *line.comment;
    QString text = line.label1.value_or(QString());
    if (!notes.isEmpty())
        text += QLatin1Char('\n') + notes.join(QStringLiteral(" \u00B7 "));
    return text;
}

QList<LineColumn> cartLineColumns()
{
    return {
        cartLineColumn("b2b-line-code",
                       QStringLiteral("Code"),
                       ZavoColumnSize::small,
                       [](const B2bCartLine &line) {
                           ZavoDataCell cell(line.productCode);
                           cell.bold = true;
                           return cell;
                       }),
        cartLineColumn("b2b-line-label",
                       tx("Designation", "Désignation"),
                       ZavoColumnSize::large,
                       [](const B2bCartLine &line) {
                           return ZavoDataCell(cartLineDesignation(line));
                       }),
        cartLineColumn("b2b-line-quantity",
                       tx("Quantity", "Quantité"),
                       ZavoColumnSize::small,
                       [](const B2bCartLine &line) {
                           // The unit code is optional. Trimming removes the space left behind
                           // when there is none, so the cell holds just the number.
                           return numberCell((B2bCartLinePage::numberText(line.quantity)
                                              + QLatin1Char(' ')
                                              + line.orderUnitCode.value_or(QString()))
                                                 .trimmed());
                       }),
        cartLineColumn("b2b-line-price",
                       tx("Unit Price", "Prix Unitaire"),
                       ZavoColumnSize::small,
                       [](const B2bCartLine &line) {
                           // A line without a recorded price shows as zero euros. The sell unit is
                           // added after a slash when known; it is a separate field from the order
                           // unit shown with the quantity.
                           QString text = customerB2b::euroText(line.unitPriceSnapshot.value_or(0));
                           if (line.sellUnitCode && !line.sellUnitCode->isEmpty())
                               text += QStringLiteral(" / ") + *line.sellUnitCode;
                           return numberCell(text);
                       }),
        cartLineColumn("b2b-line-total",
                       tx("Total excl. tax", "Total HT"),
                       ZavoColumnSize::small,
                       [](const B2bCartLine &line) {
                           return numberCell(customerB2b::euroText(line.total()), true);
                       }),
    };
}

} // namespace

// The cart is the page's own copy, and changes reach the opener through `onCartChanged`, which may
// be empty. The controller is created before rebuild() because the list built there takes a
// pointer to it; later rebuilds hand the same controller to the new list.
B2bCartContentPage::B2bCartContentPage(B2bCart cart,
                                       std::function<void(const B2bCart &)> onCartChanged,
                                       QWidget *parent)
    : QWidget(parent)
    , m_cart(std::move(cart))
    , m_onCartChanged(std::move(onCartChanged))
    , m_controller(std::make_unique<ZavoDataListController<B2bCartLine>>())
{
    setObjectName(QStringLiteral("B2bCartContentPage"));
    setMinimumSize(900, 520);
    m_layout = new QVBoxLayout(this);
    rebuild();
}

B2bCartContentPage::~B2bCartContentPage() = default;

// Sorts a copy, so m_cart keeps the order the server gave. The sort is stable: lines at positions
// 2, 1, 1 come out with the two at 1 first, in their original order, and do not swap places
// between reloads.
QList<B2bCartLine> B2bCartContentPage::sortedLines(const B2bCart &cart)
{
    QList<B2bCartLine> lines = cart.lines;
    std::stable_sort(lines.begin(), lines.end(), [](const B2bCartLine &a, const B2bCartLine &b) {
        return a.position < b.position;
    });
    return lines;
}

void B2bCartContentPage::rebuild()
{
    if (m_content) {
        // Out of the child list at once, so nothing finds the old tiles before the deferred delete.
        m_layout->removeWidget(m_content);
        m_content->hide();
        m_content->setParent(nullptr);
        // Deferred, so that a call still running in one of the old widgets can return before they
        // are destroyed.
        m_content->deleteLater();
    }
    // The old list goes with the old content, so the pointer must not survive it. It stays null
    // for an empty cart, which applyCart() takes as a sign that there is no list to reload.
    m_lines = nullptr;
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildSummary());
    if (m_cart.lines.isEmpty()) {
        auto *empty = new QLabel(tx("This cart is empty.", "Ce panier est vide."), content);
        empty->setObjectName(QStringLiteral("b2bCartEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty, 1);
    } else {
        column->addWidget(buildLines(), 1);
    }
    // Set before showFigures(), which looks for its labels inside m_content; in the other order
    // the new tiles would stay blank.
    m_content = content;
    showFigures();
    m_layout->addWidget(content);
}

// The e-mail, the quote mark and the segment name are written here and not touched again by
// showFigures(). A change in one of them needs a new band, and applyCart() compares these three
// for that reason. The tiles are created without figures.
QWidget *B2bCartContentPage::buildSummary()
{
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("b2bCartSummary"));
    auto *layout = new QVBoxLayout(band);
    auto *first = new QHBoxLayout;
    auto *email = new QLabel(m_cart.accountEmail.value_or(QString()), band);
    email->setStyleSheet(QStringLiteral("font-weight: bold;"));
    first->addWidget(email);
    if (m_cart.isQuote) {
        auto *quote = new QLabel(tx("Quote", "Devis"), band);
        followReadableInk(quote, kHighlightInk);
        first->addWidget(quote);
    }
    if (m_cart.segmentName)
        first->addWidget(new QLabel(*m_cart.segmentName, band));
    first->addStretch(1);
    auto *add = new ZavoElevatedButton(tx("Add a product", "Ajouter un article"), band);
    add->setObjectName(QStringLiteral("b2bCartAddLine"));
    // No line means the form adds one; editing passes the line itself.
    connect(add, &ZavoElevatedButton::clicked, this, [this] { showLineForm(std::nullopt); });
    first->addWidget(add);
    layout->addLayout(first);
    auto *tiles = new QHBoxLayout;
    tiles->addWidget(buildTile("b2bCartLineCount", tx("Lines", "Lignes"), false));
    tiles->addWidget(buildTile("b2bCartDelivery", tx("Delivery", "Livraison"), false));
    tiles->addWidget(buildTile("b2bCartTotal", tx("Total excl. tax", "Total HT"), true));
    layout->addLayout(tiles);
    QLabel *warning = customerB2b::noteLabel(
        tx("The customer can still change this cart from the portal: the lines you add or remove "
           "may be overwritten by their next entry.",
           "Le client peut encore modifier ce panier depuis le portail : vos ajouts et "
           "suppressions "
           "de lignes peuvent être écrasés par sa prochaine saisie."),
        band);
    layout->addWidget(warning);
    return band;
}

void B2bCartContentPage::showFigures()
{
    // Converted to local time before the day is taken: 23:00 UTC on the 9th reads as the 10th for
    // a user one hour ahead. A cart without a desired date shows a dash.
    const QString delivery = m_cart.desiredDeliveryDate
                                 ? m_cart.desiredDeliveryDate->toQDateTime().toLocalTime().toString(
                                     QStringLiteral("dd/MM/yyyy"))
                                 : QStringLiteral("\u2014");
    // These names must match the ones given to buildTile() in buildSummary(). A name without a
    // label is skipped silently, so a tile renamed on one side only would stay empty.
    const QList<std::pair<const char *, QString>> figures{
        {"b2bCartLineCount", QString::number(m_cart.lines.size())},
        {"b2bCartDelivery", delivery},
        {"b2bCartTotal", customerB2b::euroText(m_cart.estimatedTotal())},
    };
    for (const auto &[name, text] : figures)
        if (auto *shown = m_content ? m_content->findChild<QLabel *>(QLatin1String(name)) : nullptr)
            shown->setText(text);
}

// Leaves the value label empty and gives it `name` as its object name, by which showFigures()
// finds it. The figures can thus change without the tile being built again.
QWidget *B2bCartContentPage::buildTile(const char *name, const QString &label, bool highlighted)
{
    auto *tile = new QWidget(this);
    auto *layout = new QVBoxLayout(tile);
    layout->addWidget(new QLabel(label.toUpper(), tile));
    auto *shown = new QLabel(tile);
    shown->setObjectName(QString::fromLatin1(name));
    QFont bold = shown->font();
    bold.setBold(true);
    shown->setFont(bold);
    if (highlighted)
        followReadableInk(shown, kHighlightInk);
    layout->addWidget(shown);
    return tile;
}

QWidget *B2bCartContentPage::buildLines()
{
    // The list gets a function and not the lines themselves. It reads m_cart when asked, so
    // replacing the cart and calling reload() on the controller is enough to show the new lines.
    auto config = customerB2b::memoryListConfig<B2bCartLine>(
        this, cartLineColumns(), [this] { return sortedLines(m_cart); }, m_controller.get(), true);
    config.onEdit = [this](const B2bCartLine &line, int) { showLineForm(line); };
    config.onDelete = [this](const B2bCartLine &line, int) { deleteLine(line); };
    config.onTap = [this](const B2bCartLine &line, int) {
        // Opens the form on the next turn of the event loop, once the list has finished handling
        // the tap. The line is captured by value because the reference may no longer be valid by
        // then.
        QTimer::singleShot(0, this, [this, line] { showLineForm(line); });
    };
    m_lines = new ZavoDataList<B2bCartLine>(std::move(config));
    m_lines->setObjectName(QStringLiteral("b2bCartLines"));
    return m_lines;
}

// Serves both adding and editing; the title and the page depend on whether a line is given. The
// dialog answers with the updated cart, or with nothing when it was left without a change, and
// then the page stays as it is.
void B2bCartContentPage::showLineForm(const std::optional<B2bCartLine> &line)
{
    auto *page = new B2bCartLinePage(m_cart.id, line);
    auto *header = new ZavoDialogModalHeader(line ? tx("Cart line", "Ligne du panier")
                                                  : tx("Add a product", "Ajouter un article"));
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPointer<B2bCartContentPage> self(this);
    DialogHelper::custom<B2bCart>(this, header, page).then(this, [self](std::optional<B2bCart> cart) {
        if (self && cart)
            self->applyCart(*cart);
    });
}

void B2bCartContentPage::deleteLine(const B2bCartLine &line)
{
    // Leaving the cart meanwhile waits: the cart answered reaches the sheet,
    // and a refusal is told.
    m_deletion.confirmThenSend(this,
                               tx("Remove this line from the cart?",
                                  "Supprimer cette ligne du panier ?"),
                               tx("Deletion", "Suppression"),
                               [this, id = line.id] {
                                   // The id was copied before the question was asked, since the
                                   // line passed in may be gone by the time the user confirms.
                                   return B2bAdminService::deleteCartLine(id).then(
                                       this, [this](const ZavoResponseDTO<B2bCart> &envelope) {
                                           // A refusal yields no cart, so the lines stay displayed
                                           // as they were.
                                           if (const auto cart = changeAnswer(envelope, this))
                                               applyCart(*cart);
                                       });
                               });
}

void B2bCartContentPage::applyCart(const B2bCart &cart)
{
    // Worked out before m_cart is overwritten, as it compares the old cart with the new one. The
    // list is kept only if one exists and still has lines to show. Deleting the last line
    // therefore rebuilds to show the empty message, and adding the first line rebuilds to create
    // the list.
    const bool sameLayout = m_lines && !cart.lines.isEmpty() && cart.isQuote == m_cart.isQuote
                            && cart.segmentName == m_cart.segmentName
                            && cart.accountEmail == m_cart.accountEmail;
    m_cart = cart;
    // The lines stay the same list, read again: the row the keys were on
    // keeps them, so Down goes on to the next line.
    if (sameLayout) {
        // The figures are not part of the list, so reloading the lines alone would leave the old
        // count, delivery date and total in the tiles.
        showFigures();
        m_controller->reload();
    } else {
        rebuild();
    }
    // Called last, when the page already holds and shows the new cart, so an opener that looks
    // back at the page finds it up to date.
    if (m_onCartChanged)
        m_onCartChanged(cart);
}

} // namespace zavo

#include "moc_b2b_cart_content_page.cpp"
