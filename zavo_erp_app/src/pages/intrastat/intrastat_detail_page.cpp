/*
 * Shows one declaration, chosen by year, month and flow, and keeps what the user changes in
 * m_draft until it is saved. The constructor builds the widgets empty, a queued loadIntrastat
 * fetches the declaration, and loadFromDto spreads it over the fields, the banner and the lines.
 * From then on a field's commit writes into m_draft.edits() and calls refreshChrome, which works
 * out again what is enabled and visible. m_unread marks a failed latest read; while it is set,
 * saving, recalculating, validating and exporting are disabled. The banner's links to other pages
 * cause a fresh load on return.
 */
#include "pages/intrastat/intrastat_detail_page.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/key_tap.h"
#include "components/record_sheet/leave_question.h"
#include "components/record_sheet/page_back_guard.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/num_extensions.h"
#include "helpers/api_helpers.h"
#include "helpers/leave_guard.h"
#include "l10n/tx.h"
#include "pages/document_editor/fast_grid/fast_grid_cell_editing.h"
#include "router/router.h"
#include "services/intrastat/intrastat_service.h"
#include "styles/readable_ink.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

ZavoTextForm *headerField(const QString &label, QWidget *parent)
{
    auto *field = new ZavoTextForm(label, parent);
    field->setReadOnly(true);
    return field;
}

// A field of the page that commits on Enter and on focus loss by redrawing
// the page, so that Save follows the text.
ZavoTextForm *editedField(const QString &label, QWidget *parent, std::function<void(const QString &)> commit)
{
    auto *field = new ZavoTextForm(label, parent);
    field->setSubmitOnFocusChange(true);
    QObject::connect(field, &ZavoTextForm::submitted, parent, std::move(commit));
    return field;
}

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// Builds an empty page first and loads later. The order of the build calls is the order on screen,
// and m_bannerSlot is an empty layout that keeps the banner's place between header and codes while
// there is no banner.
IntrastatDetailPage::IntrastatDetailPage(int year, int month, QString flow, QWidget *parent)
    : QWidget(parent)
    , m_year(year)
    , m_month(month)
    , m_flow(std::move(flow))
    , m_quantityFormatter(std::make_shared<ZavoNumberTextInputFormatter>(
          5, ZavoNumberFormatterOptions{}.negatives(false).zero(true).integerDigits(13)))
    , m_controller(std::make_unique<ZavoDataListController<IntrastatLine>>())
{
    setObjectName(QStringLiteral("IntrastatDetailPage"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(buildHeader());
    m_bannerSlot = new QVBoxLayout;
    column->addLayout(m_bannerSlot);
    column->addWidget(buildEmebiCodesCard());
    buildList(column);
    column->addWidget(buildBottomBar());
    // Has to follow all the builders: it touches the Save button of the header, the text fields of
    // the card and the buttons and totals of the bottom bar, which must exist by then.
    refreshChrome();
    new PageBackGuard(this, [this] { return confirmLeave(); });
    // Runs from the event loop, after the constructor has returned, and not at all if the page is
    // destroyed before.
    QTimer::singleShot(0, this, &IntrastatDetailPage::loadIntrastat);
}

IntrastatDetailPage::~IntrastatDetailPage() = default;

// Picks the same chip that refreshChrome makes visible, and null while no declaration is loaded.
ZavoChip *IntrastatDetailPage::statusChip() const
{
    if (!m_draft.isLoaded())
        return nullptr;
    return m_draft.isEditable() ? m_statusChip : m_completedChip;
}

QWidget *IntrastatDetailPage::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(boldLabel(tx("Declaration period", "Période de déclaration"), header));
    m_monthField = headerField(tx("Month", "Mois"), header);
    m_monthField->setObjectName(QStringLiteral("intrastatMonth"));
    m_yearField = headerField(tx("Year", "Année"), header);
    m_flowField = headerField(tx("Flow", "Flux"), header);
    row->addWidget(m_monthField, 1);
    row->addWidget(m_yearField, 1);
    row->addWidget(m_flowField, 2);
    m_statusChip = new ZavoChip(intrastatStatusLabel(true), QColor(kIntrastatDraftColour), ZavoChipStyle::tinted, header);
    m_statusChip->setObjectName(QStringLiteral("intrastatStatus"));
    m_completedChip = new ZavoChip(intrastatStatusLabel(false), QColor(kIntrastatCompletedColour),
                                   ZavoChipStyle::tinted, header);
    m_completedChip->setObjectName(QStringLiteral("intrastatCompleted"));
    row->addWidget(m_statusChip);
    row->addWidget(m_completedChip);
    m_notes = editedField(tx("Notes", "Remarque(s)"), header, [this](const QString &text) {
        m_draft.edits().notes = text;
        refreshChrome();
    });
    m_notes->setObjectName(QStringLiteral("intrastatNotes"));
    row->addWidget(m_notes, 4);
    m_save = new ZavoElevatedButton(tx("Save", "Sauvegarder"), header);
    m_save->setObjectName(QStringLiteral("intrastatSave"));
    m_save->setIcon(kitIcon(KitIcon::save, Qt::white));
    connect(m_save, &QAbstractButton::clicked, this, &IntrastatDetailPage::onSave);
    row->addWidget(m_save);
    return header;
}

// A drop-down made once, in its place in the focus chain, and given the
// loaded declaration's choices and code later.
void IntrastatDetailPage::showCodeField(int index, const QString &label, QList<EmebiOption> options,
                                        const QVariant &value, std::function<void(const QVariant &)> chosen)
{
    // The index picks both the object name and the slot in m_codeFields, so it has to stay within
    // 0 to 3 and mean the same field on each call.
    static const char *const names[] = {"intrastatDeclarationType", "intrastatProcedure", "intrastatNature",
                                        "intrastatTransport"};
    QList<DropdownEntry> entries;
    for (const EmebiOption &option : withCurrentCode(std::move(options), value))
        entries.append({option.code, emebiOptionText(option)});
    ZavoDropdownButtonFormField *&field = m_codeFields[index];
    if (!field) {
        // The label and the chosen handler count only on this first call; later calls drop theirs.
        // That works because the handlers capture just the page and, for the text codes, a member
        // pointer, and look up m_draft.edits() when they run, so they hold nothing from an earlier
        // load.
        field = new ZavoDropdownButtonFormField(label, entries, value, std::move(chosen), this);
        field->setObjectName(QString::fromLatin1(names[index]));
        m_codesRow->addWidget(field, index == 2 ? 2 : 1);
    } else {
        field->button()->setEntries(std::move(entries));
        field->button()->setValue(value);
    }
    field->setEnabled(m_draft.isEditable());
}

QWidget *IntrastatDetailPage::buildEmebiCodesCard()
{
    auto *card = new QFrame(this);
    card->setObjectName(QStringLiteral("intrastatCodesCard"));
    // The selector is the card's object name, so the background and radius apply to the card alone
    // and not to the fields inside it.
    card->setStyleSheet(QStringLiteral("#intrastatCodesCard { background: palette(base); border-radius: 8px; }"));
    auto *column = new QVBoxLayout(card);
    column->addWidget(boldLabel(tx("EMEBI codes", "Codes EMEBI"), card));
    m_codesRow = new QHBoxLayout;
    column->addLayout(m_codesRow);
    refreshCodeFields(); // before the fields below: Tab follows the screen
    auto *texts = new QHBoxLayout;
    // Makes one commit handler per text field from a pointer to member. With
    // &IntrastatEdits::regionCode, typing "75" stores "75" in the draft's regionCode and then
    // refreshes the buttons.
    const auto commitText = [this](QString IntrastatEdits::*member) {
        return [this, member](const QString &text) {
            m_draft.edits().*member = text;
            refreshChrome();
        };
    };
    m_region = editedField(tx("Region", "Région"), card, commitText(&IntrastatEdits::regionCode));
    m_psi = editedField(tx("PSI number (intra-community VAT)", "N° PSI (TVA intracom)"), card,
                        commitText(&IntrastatEdits::psiId));
    m_envelope = editedField(tx("Envelope ID", "ID enveloppe"), card, commitText(&IntrastatEdits::envelopeId));
    m_region->setObjectName(QStringLiteral("intrastatRegion"));
    m_psi->setObjectName(QStringLiteral("intrastatPsi"));
    m_envelope->setObjectName(QStringLiteral("intrastatEnvelope"));
    texts->addWidget(m_region, 1);
    texts->addWidget(m_psi, 2);
    texts->addWidget(m_envelope, 1);
    column->addLayout(texts);
    return card;
}

// The four drop-downs, with the choices and codes of what is loaded.
void IntrastatDetailPage::refreshCodeFields()
{
    // Called once while the card is built, when no declaration is loaded yet, and again by each
    // loadFromDto. The first call creates the fields, the later ones refill them.
    IntrastatEdits &edits = m_draft.edits();
    const auto textCode = [](const std::optional<QString> &code) { return code ? QVariant(*code) : QVariant(); };
    const auto takeText = [this](std::optional<QString> IntrastatEdits::*member) {
        return [this, member](const QVariant &value) {
            // An empty choice is stored as no code at all, not as an empty string, so a choice
            // taken back leaves the code absent in the draft.
            m_draft.edits().*member = value.toString().isEmpty() ? std::nullopt : std::optional<QString>(value.toString());
            refreshChrome();
        };
    };
    // The flow is passed on to the list of procedures. Until a load has happened it is an empty
    // string; loadFromDto calls again with the flow of the declaration.
    const QString flow = m_draft.declaration() ? m_draft.declaration()->flow : QString();
    showCodeField(0, tx("Declaration type", "Type de déclaration"), declarationTypeOptions(),
                  textCode(edits.declarationTypeCode), takeText(&IntrastatEdits::declarationTypeCode));
    showCodeField(1, tx("Statistical procedure", "Régime statistique"), statisticalProcedureOptions(flow),
                  edits.statisticalProcedureCode ? QVariant(*edits.statisticalProcedureCode) : QVariant(),
                  [this](const QVariant &value) {
                      // toInt gives 0 for an invalid or non-numeric value, so such a choice leads
                      // to no code, while 21 is kept as 21.
                      const int code = value.toInt();
                      m_draft.edits().statisticalProcedureCode = code > 0 ? std::optional<int>(code) : std::nullopt;
                      refreshChrome();
                  });
    showCodeField(2, tx("Nature of transaction", "Nature de transaction"), transactionNatureOptions(),
                  textCode(edits.transactionNatureCode), takeText(&IntrastatEdits::transactionNatureCode));
    showCodeField(3, tx("Mode of transport", "Mode de transport"), transportModeOptions(),
                  textCode(edits.modeOfTransportCode), takeText(&IntrastatEdits::modeOfTransportCode));
}

QWidget *IntrastatDetailPage::buildBottomBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_recalculate = new ZavoElevatedButton(tx("Recalculate declaration", "Recalculer la déclaration"), bar);
    m_recalculate->setObjectName(QStringLiteral("intrastatRecalculate"));
    m_recalculate->setIcon(kitIcon(KitIcon::sync, Qt::white));
    m_validate = new ZavoElevatedButton(tx("Validate declaration", "Valider la déclaration"), bar);
    m_validate->setObjectName(QStringLiteral("intrastatValidate"));
    m_validate->setIcon(kitIcon(KitIcon::check, Qt::white));
    m_export = new ZavoElevatedButton(tx("Export XML", "Exporter XML"), bar);
    m_export->setObjectName(QStringLiteral("intrastatExport"));
    connect(m_recalculate, &QAbstractButton::clicked, this, &IntrastatDetailPage::onRecalculate);
    connect(m_validate, &QAbstractButton::clicked, this, &IntrastatDetailPage::onValidate);
    connect(m_export, &QAbstractButton::clicked, this, &IntrastatDetailPage::onExportXml);
    row->addWidget(m_recalculate);
    row->addWidget(m_validate);
    row->addWidget(m_export);
    row->addStretch(1);
    m_totals = new QLabel(bar);
    m_totals->setObjectName(QStringLiteral("intrastatTotals"));
    m_totals->setTextFormat(Qt::RichText);
    row->addWidget(m_totals);
    return bar;
}

// Everything that follows the edits and the loaded declaration, but the rows.
void IntrastatDetailPage::refreshChrome()
{
    const bool editable = m_draft.isEditable();
    const bool changed = m_draft.hasChanged();
    // Nothing is sent from a declaration whose latest read failed.
    const bool read = m_draft.isLoaded() && !m_unread;
    m_save->setEnabled(changed && !m_unread);
    m_recalculate->setVisible(editable);
    m_validate->setVisible(editable);
    // Recalculating loads the server's answer over the draft, so it waits until there are no
    // unsaved edits. Unlike validation it does not need a loaded declaration, as onRecalculate
    // works from the period and flow.
    m_recalculate->setEnabled(!changed && !m_unread);
    // Validation and export act on a loaded declaration only.
    m_validate->setEnabled(!changed && read);
    // Unsaved edits do not disable the export, because onExportXml saves them first.
    m_export->setEnabled(read);
    for (ZavoTextForm *field : {m_notes, m_region, m_psi, m_envelope})
        field->setReadOnly(!editable);
    const auto &declaration = m_draft.declaration();
    m_statusChip->setVisible(declaration.has_value() && editable);
    m_completedChip->setVisible(declaration.has_value() && !editable);
    m_totals->setText(m_unread ? tx("Totals: could not be read", "Totaux : lecture impossible")
                               : totalsText());
}

QString IntrastatDetailPage::totalsText() const
{
    // Without a declaration both totals read as zero.
    const auto &declaration = m_draft.declaration();
    const double amount = declaration ? declaration->totalInvoicedAmount : 0;
    const double mass = declaration ? declaration->totalNetMass : 0;
    // The form of arg with several strings fills all places in one pass, so a percent sign inside
    // an inserted text is not taken for a place marker.
    return QStringLiteral("<b>%1%2 €</b> &nbsp;&nbsp; %3%4 kg")
        .arg(tx("Total invoiced: ", "Total facturé : "),
             NumExtensions::formatToString(amount, false),
             tx("Total net mass: ", "Masse nette totale : "),
             NumExtensions::formatToString(mass, false));
}

// Three outcomes: a declaration is loaded into the page; a failed read sets m_unread, which
// disables the actions; a read that did not fail but brought nothing leaves m_unread false. In the
// last two the draft keeps what it held, and only the buttons and the list are refreshed.
void IntrastatDetailPage::loadIntrastat()
{
    QPointer<IntrastatDetailPage> self(this);
    IntrastatService::getByPeriod(m_year, m_month, m_flow).then(this, [self](const ZavoResponseDTO<IntrastatEntity> &reply) {
        if (!self)
            return;
        // Set before loadFromDto, which calls refreshChrome, and refreshChrome reads it. A later
        // read that does not fail clears it again.
        self->m_unread = ApiHelpers::readOutcome(reply) == ApiHelpers::ReadOutcome::failed;
        if (const auto declaration
            = ApiHelpers::readResponse(reply, self.data(), false, true).result()) {
            self->loadFromDto(*declaration);
            return;
        }
        self->refreshChrome();
        self->m_controller->reload();
    });
}

// Read, save and recalculation all end here. Replacing the draft drops unsaved edits, which is why
// recalculation is disabled and a repair link asks first while there are some.
void IntrastatDetailPage::loadFromDto(const IntrastatEntity &declaration)
{
    // An open editor belongs to the old lines, so it is closed before the draft under it is
    // replaced.
    if (m_editing)
        m_editing->close();
    m_draft.load(declaration);
    m_monthField->setText(QStringLiteral("%1").arg(m_month, 2, 10, QLatin1Char('0')));
    m_yearField->setText(QString::number(m_year));
    m_flowField->setText(intrastatFlowLabel(declaration.flow));
    const IntrastatEdits &edits = m_draft.edits();
    m_notes->setText(edits.notes);
    m_region->setText(edits.regionCode);
    m_psi->setText(edits.psiId);
    m_envelope->setText(edits.envelopeId);
    // Emptied when the draft is replaced, so that texts kept for the former lines do not carry
    // over to the new ones.
    m_quantityTexts.clear();
    refreshCodeFields();
    rebuildBanner();
    refreshChrome();
    // The open lines are built open by the load itself, not rebuilt after it.
    m_list->presetExpandedRows(expandedItems());
    m_controller->reload();
}

// ---- warnings banner ----------------------------------------------------------------

QWidget *IntrastatDetailPage::fixLinks(const QString &title,
                                       const QStringList &codes,
                                       const std::function<void(const QString &)> &open)
{
    // Made without a parent: the banner's layout takes it over when it is added, and it is deleted
    // with the banner.
    auto *links = new QWidget;
    auto *row = new QHBoxLayout(links);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(boldLabel(title, links));
    for (const QString &code : codes) {
        // The code is escaped for the rich text only, so a code such as A<1 shows as it is
        // written; the handlers below get it unescaped.
        auto *link = new QLabel(QStringLiteral("<a href=\"#\" style=\"color: inherit\"><b>%1</b></a>").arg(code.toHtmlEscaped()), links);
        link->setObjectName(QStringLiteral("intrastatLink_") + code);
        link->setTextFormat(Qt::RichText);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        connect(link, &QLabel::linkActivated, this, [open, code] { open(code); });
        // The label itself reacts to the mouse only, so the keyboard gets the same action here.
        tapByKeys(link, [open, code] { open(code); });
        row->addWidget(link);
    }
    row->addStretch(1);
    return links;
}

// True means the page may be left. Without changes the answer is ready at once and no question
// appears; both the back guard and openRepairLink rely on it.
QFuture<bool> IntrastatDetailPage::confirmLeave()
{
    if (!m_draft.hasChanged())
        return QtFuture::makeReadyFuture(true);
    return askQuitWithoutSaving(this);
}

// The declaration is read again once the record is fixed, which drops what
// is typed and not saved: the user is asked first.
void IntrastatDetailPage::openRepairLink(const QString &route, const QString &code)
{
    QPointer<IntrastatDetailPage> self(this);
    askBeforeLeaving([self] { return self ? self->confirmLeave() : QtFuture::makeReadyFuture(false); })
        .then(this, [self, route, code](bool allowed) {
            Router *router = self ? Router::of(self.data()) : nullptr;
            if (!allowed || !router)
                return;
            // The code travels as a QString inside the std::any. Once the future of push
            // completes, the declaration is read again, so the banner is rebuilt from fresh data.
            router->push(route, std::any(code)).then(self.data(), [self](const std::any &) {
                if (self)
                    self->loadIntrastat();
            });
        });
}

void IntrastatDetailPage::rebuildBanner()
{
    delete m_banner;
    // Set to null at once, because the return below would otherwise leave m_banner pointing at the
    // deleted frame, and the next call would delete it again.
    m_banner = nullptr;
    const auto &declaration = m_draft.declaration();
    if (!declaration || !m_draft.hasWarnings())
        return;
    m_banner = new QFrame(this);
    m_banner->setObjectName(QStringLiteral("intrastatBanner"));
    m_banner->setStyleSheet(QStringLiteral("#intrastatBanner { background: %1; border-radius: 8px; } "
                                           "#intrastatBanner QLabel { color: %2; }")
                                .arg(QColor(kIntrastatBannerBackground).name(), QColor(kIntrastatDraftColour).name()));
    auto *row = new QHBoxLayout(m_banner);
    // The amber in the shade of it that stands out from the banner's own fill.
    const QColor amber = readableOn(QColor(0xFFF59E0B), QColor(kIntrastatBannerBackground), 3.0);
    auto *icon = new KitIconWidget(KitIcon::warning, amber, 24, m_banner);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *entries = new QVBoxLayout;
    row->addLayout(entries, 1);
    // Each of these entries depends on its own count or list, so the banner names just the kinds
    // of gap that exist.
    if (declaration->excludedLinesCount > 0)
        entries->addWidget(new QLabel(excludedLinesText(declaration->excludedLinesCount), m_banner));
    // Turns a route into a handler for fixLinks. The route is captured by value because the
    // handler lives as long as the link, well after this call has ended.
    const auto openRoute = [this](const QString &route) {
        return [this, route](const QString &code) { openRepairLink(route, code); };
    };
    if (!declaration->missingCn8Products.isEmpty())
        entries->addWidget(fixLinks(tx("Products to fix:", "Articles à corriger :"), declaration->missingCn8Products,
                                    openRoute(QStringLiteral("/product/detail"))));
    if (declaration->missingVatCount > 0)
        entries->addWidget(new QLabel(missingVatText(declaration->missingVatCount), m_banner));
    if (!declaration->missingVatPartners.isEmpty())
        entries->addWidget(fixLinks(tx("Customers to fix:", "Clients à corriger :"), declaration->missingVatPartners,
                                    openRoute(QStringLiteral("/customer/detail"))));
    // These gaps are filled in on this page, so the link goes to focusQuantityByProductCode and
    // needs neither a route nor the question about unsaved edits.
    if (!declaration->missingSuProducts.isEmpty())
        entries->addWidget(fixLinks(tx("Supplementary units to fill in:", "Unités supplémentaires à saisir :"),
                                    declaration->missingSuProducts,
                                    [this](const QString &code) { focusQuantityByProductCode(code); }));
    entries->addWidget(new QLabel(tx("This missing data blocks validation and XML export of the declaration.",
                                     "Ces données manquantes bloquent la validation et l'export XML de la déclaration."),
                                  m_banner));
    m_bannerSlot->addWidget(m_banner);
}

} // namespace zavo
