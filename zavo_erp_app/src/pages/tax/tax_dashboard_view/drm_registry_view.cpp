#include "pages/tax/tax_dashboard_view/drm_registry_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "extensions/visible_text.h"
#include "formatter/code_input_formatter.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/file_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "services/print/print_service.h"
#include "services/tax/tax_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace zavo {

namespace {

ZavoTextForm *drmDigitsField(const QString &label, int length, ZavoFieldValidator validator,
                             QWidget *parent)
{
    auto *field = new ZavoTextForm(label, parent);
    field->setFormatters({std::make_shared<CodeInputFormatter>(QStringLiteral("^[0-9]*$"))});
    field->setMaxLength(length);
    field->setValidator(std::move(validator));
    field->setAutovalidateMode(ZavoAutovalidateMode::OnUnfocus);
    return field;
}

// The server names the file; only its last part is proposed for saving.
QString drmSafeFileName(const QString &name)
{
    QString base = name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    base.remove(QStringLiteral(".."));
    return base.trimmed().isEmpty() ? QStringLiteral("registre.xlsx") : base;
}

} // namespace

DrmRegistryView::DrmRegistryView(DrmRegistryKind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("DrmRegistryView"));
    const Scale scale = Scale::of(this);
    setMinimumWidth(int(scale.sw(500)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(12)));
    column->addWidget(new QLabel(tx("Billing period", "Période de facturation"), this));
    auto *period = new QHBoxLayout;
    m_month = drmDigitsField(tx("Month", "Mois"),
                             m_kind == DrmRegistryKind::entries ? 4 : 2,
                             &DrmRegistryView::validateMonth,
                             this);
    m_month->setObjectName(QStringLiteral("drmMonth"));
    m_year = drmDigitsField(tx("Year", "Année"), 4, &DrmRegistryView::validateYear, this);
    m_year->setObjectName(QStringLiteral("drmYear"));
    period->addWidget(m_month, 1);
    period->addWidget(m_year, 1);
    column->addLayout(period);
    m_taxColumn = new QVBoxLayout;
    column->addLayout(m_taxColumn);
    m_noTax = new QLabel(tx("There is no tax of type FISCAL.", "Il n'y a pas de taxe de type FISCAL."),
                         this);
    m_noTax->setObjectName(QStringLiteral("drmNoTax"));
    m_noTax->setVisible(false);
    column->addWidget(m_noTax);
    if (hasOptions()) {
        m_byArticle = new ZavoSwitch(QStringLiteral("Par article"), false,
                                     [this](bool on) { m_byArticleOn = on; }, this);
        m_confirmedOrders = new ZavoSwitch(
            QStringLiteral("Prise en compte des commandes confirmées (prévisionnel)"), false,
            [this](bool on) { m_confirmedOrdersOn = on; }, this);
        column->addWidget(m_byArticle, 0, Qt::AlignLeft);
        column->addWidget(m_confirmedOrders, 0, Qt::AlignLeft);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_pdf = new ZavoElevatedButton(QStringLiteral("PDF"), this);
    m_pdf->setObjectName(QStringLiteral("drmPdf"));
    connect(m_pdf, &QAbstractButton::clicked, this, &DrmRegistryView::exportPdf);
    buttons->addWidget(m_pdf);
    if (hasOptions()) {
        m_excel = new ZavoElevatedButton(QStringLiteral("Excel"), this);
        m_excel->setObjectName(QStringLiteral("drmExcel"));
        connect(m_excel, &QAbstractButton::clicked, this, &DrmRegistryView::exportExcel);
        buttons->addWidget(m_excel);
    }
    column->addLayout(buttons);
    load();
}

QString DrmRegistryView::title() const
{
    switch (m_kind) {
    case DrmRegistryKind::entries:
        return tx("Entries registry", "Registre des entrées");
    case DrmRegistryKind::exits:
        return tx("Exits registry", "Registre des sorties");
    case DrmRegistryKind::movements:
        break;
    }
    return tx("Movements registry", "Registre des mouvements");
}

void DrmRegistryView::load()
{
    QPointer<DrmRegistryView> self(this);
    TaxService::getTaxes().then(this, [self](const ZavoResponseDTO<ZavoList<TaxTax>> &envelope) {
        if (!self)
            return;
        const auto taxes = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
        if (!taxes) {
            DialogHelper::close(self.data());
            return;
        }
        for (const TaxTax &tax : taxes->dataList)
            if (tax.taxType == QLatin1String("FISCAL"))
                self->m_choices.append({tax.code, tax.code + QStringLiteral(" - ") + tax.name});
        self->m_taxCode = self->m_choices.isEmpty() ? QString() : self->m_choices.first().first;
        self->m_loaded = true;
        self->showChoices();
    });
}

void DrmRegistryView::showChoices()
{
    for (const auto &[code, label] : m_choices) {
        auto *button = new QRadioButton(asTypedOnMnemonicWidget(label), this);
        button->setChecked(code == m_taxCode);
        connect(button, &QRadioButton::toggled, this, [this, code](bool on) {
            if (on)
                m_taxCode = code;
        });
        m_taxColumn->addWidget(button);
        m_taxButtons.append(button);
    }
    // Without a FISCAL tax there is nothing to ask the server for.
    const bool none = m_choices.isEmpty();
    m_noTax->setVisible(none);
    m_pdf->setEnabled(!none);
    if (m_excel)
        m_excel->setEnabled(!none);
}

int DrmRegistryView::wholeNumberOf(const QString &text)
{
    return int(std::trunc(ZavoNumberTextInputFormatter(0).formatToDouble(text).value_or(0.0)));
}

std::optional<QString> DrmRegistryView::validateMonth(const std::optional<QString> &text)
{
    const int month = wholeNumberOf(text.value_or(QString()));
    return month >= 1 && month <= 12 ? std::nullopt : std::optional<QString>(QString());
}

std::optional<QString> DrmRegistryView::validateYear(const std::optional<QString> &text)
{
    const int year = wholeNumberOf(text.value_or(QString()));
    return year >= 1000 && year <= 9999 ? std::nullopt : std::optional<QString>(QString());
}

bool DrmRegistryView::validateForm()
{
    const bool month = !m_month->validate().has_value();
    const bool year = !m_year->validate().has_value();
    return month && year && !m_taxCode.isEmpty();
}

void DrmRegistryView::exportPdf()
{
    if (!validateForm())
        return;
    const int year = wholeNumberOf(m_year->text());
    const int month = wholeNumberOf(m_month->text());
    auto call = m_kind == DrmRegistryKind::entries
                    ? PrintService::getDRMRegistryEntry(year, month, m_taxCode, m_byArticleOn,
                                                        m_confirmedOrdersOn)
                : m_kind == DrmRegistryKind::exits
                    ? PrintService::getDRMRegistryExit(year, month, m_taxCode, m_byArticleOn,
                                                       m_confirmedOrdersOn)
                    : PrintService::getDRMRegistryMovement(year, month, m_taxCode);
    const auto ticket = DialogHelper::showLoadingDialog(this);
    QPointer<DrmRegistryView> self(this);
    call.then(this, [self, ticket](const ZavoResponseDTO<FileResponse> &envelope) {
        DialogHelper::hideLoadingDialog(ticket);
        if (!self)
            return;
        const auto file = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
        if (file)
            Utils::displayPdfView(self.data(), self->title(), file->content, file->filename);
    });
}

void DrmRegistryView::exportExcel()
{
    if (!hasOptions() || !validateForm())
        return;
    const int year = wholeNumberOf(m_year->text());
    const int month = wholeNumberOf(m_month->text());
    auto call = m_kind == DrmRegistryKind::entries
                    ? PrintService::getDRMRegistryEntryXlsx(year, month, m_taxCode, m_byArticleOn,
                                                            m_confirmedOrdersOn)
                    : PrintService::getDRMRegistryExitXlsx(year, month, m_taxCode, m_byArticleOn,
                                                           m_confirmedOrdersOn);
    const auto ticket = DialogHelper::showLoadingDialog(this);
    QPointer<DrmRegistryView> self(this);
    call.then(this, [self, ticket](const ZavoResponseDTO<FileResponse> &envelope) {
        DialogHelper::hideLoadingDialog(ticket);
        if (!self)
            return;
        const auto file = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
        if (file)
            FileHelper::saveReceivedDocument(self.data(),
                                             file->content,
                                             drmSafeFileName(file->filename));
    });
}

} // namespace zavo

#include "moc_drm_registry_view.cpp"
