#include "pages/product/product_detail_view/sub_page/tariff_base_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "services/tariff/tariff_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

namespace zavo {

namespace {

constexpr QRgb kTariffPendingFill = 0xFFFF8A80;
constexpr QRgb kTariffForecastFill = 0xFFB9F6CA;

// A price as the forecast field writes it: its decimals after a comma.
QString priceText(double price, int decimals)
{
    return QString::number(price, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

TariffBaseView::TariffBaseView(qint64 productId,
                               int priceDecimals,
                               std::optional<TariffBase> tariffBase,
                               std::function<void()> onSaved,
                               QWidget *parent)
    : QWidget(parent)
    , m_productId(productId)
    , m_decimals(priceDecimals)
    , m_tariffBase(std::move(tariffBase))
    , m_onSaved(std::move(onSaved))
    , m_formatter(std::make_shared<ZavoNumberTextInputFormatter>(priceDecimals))
{
    setObjectName(QStringLiteral("tariffBaseView"));
    const Scale scale = Scale::of(this);
    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(int(scale.sh(10)));
    grid->addWidget(new QLabel(tx("Actual tariff :", "Tarif actuel :"), this), 0, 0);
    m_actual = new QLabel(this);
    m_actual->setObjectName(QStringLiteral("tariffBaseActual"));
    m_actual->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_actual, 0, 1);
    grid->addWidget(new QLabel(tx("Forecast tariff :", "Tarif prévisionnel :"), this), 1, 0);
    m_forecast = new ZavoNumberForm(QString(), this);
    m_forecast->setObjectName(QStringLiteral("tariffBaseForecast"));
    m_forecast->setFormatter(m_formatter);
    m_forecast->setFixedWidth(int(scale.sw(120)));
    m_forecast->setSubmitOnFocusChange(true);
    m_forecast->setText(m_tariffBase ? priceText(m_tariffBase->tariffForecast, m_decimals)
                                     : QString());
    connect(m_forecast, &ZavoNumberForm::submitted, this, &TariffBaseView::onForecastSubmitted);
    m_forecast->lineEdit()->installEventFilter(this);
    grid->addWidget(m_forecast, 1, 1, Qt::AlignRight);
    m_save = new ZavoElevatedButton(tx("Save", "Enregistrer"), this);
    m_save->setObjectName(QStringLiteral("tariffBaseSave"));
    m_validate = new ZavoElevatedButton(tx("Submit", "Valider"), this);
    m_validate->setObjectName(QStringLiteral("tariffBaseValidate"));
    connect(m_save, &QAbstractButton::clicked, this, &TariffBaseView::onSave);
    connect(m_validate, &QAbstractButton::clicked, this, &TariffBaseView::onValidate);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_validate);
    grid->addLayout(buttons, 2, 0, 1, 2);
    setMinimumWidth(int(scale.sw(360)));
    refresh();
}

void TariffBaseView::onForecastSubmitted(const QString &text)
{
    const std::optional<double> value = m_formatter->formatToDouble(text, true);
    if (text.trimmed().isEmpty() || !value
        || (m_tariffBase && *value == m_tariffBase->tariffForecast)) {
        m_pending.reset();
    } else {
        m_pending = TariffBaseSet{m_productId, m_tariffBase ? m_tariffBase->tariff : 0, *value};
    }
    refresh();
}

bool TariffBaseView::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the forecast by Tab prepares the change before the focus moves
    // on, so that the Tab lands on "Save" it makes available.
    if (watched == m_forecast->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            onForecastSubmitted(m_forecast->text());
    }
    return QWidget::eventFilter(watched, event);
}

void TariffBaseView::onSave()
{
    if (!m_pending)
        return;
    QPointer<TariffBaseView> self(this);
    DialogHelper::confirm(this,
                          tx("Do you want to save the forecast tariff?",
                             "Voulez-vous enregistrer le tarif prévisionnel ?"),
                          tx("Save estimated rates?", "Enregistrer tarifs prévisionnels ?"),
                          ConfirmOptions{.autofocusConfirm = true})
        .then(this, [self](std::optional<bool> answer) {
            if (self && answer.value_or(false) && self->m_pending)
                self->send(*self->m_pending,
                           tx("Saving estimated rates...",
                              "Enregistrement des tarifs prévisionnels..."));
        });
}

void TariffBaseView::onValidate()
{
    if (!m_tariffBase)
        return;
    QPointer<TariffBaseView> self(this);
    DialogHelper::confirm(this,
                          tx("Do you want to validate the forecast tariff as the actual tariff?",
                             "Voulez-vous valider le tarif prévisionnel comme tarif actuel ?"),
                          tx("Submit rates?", "Valider les tarifs ?"))
        .then(this, [self](std::optional<bool> answer) {
            if (!self || !answer.value_or(false) || !self->m_tariffBase)
                return;
            const double forecast = self->m_tariffBase->tariffForecast;
            self->send(TariffBaseSet{self->m_productId, forecast, forecast},
                       tx("Submitting rates...", "Validation des tarifs..."));
        });
}

void TariffBaseView::send(const TariffBaseSet &set, const QString &loading)
{
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this, loading);
    QPointer<TariffBaseView> self(this);
    TariffService::setBaseTariff(set)
        .then(this,
              [self, ticket, productId = set.productId](
                  const ZavoResponseDTO<TariffBase> &envelope) {
                  DialogHelper::hideLoadingDialog(ticket);
                  if (!self)
                      return;
                  // Another product's tariff must not become this one's: its
                  // forecast would be the one a later "Submit" sends for this product.
                  const auto isThisProducts = [productId](const TariffBase &base) {
                      return base.productId == productId;
                  };
                  if (!changeMadeOnRecord(envelope, self.data(), isThisProducts))
                      return;
                  const auto &saved = envelope.response;
                  self->m_tariffBase = saved;
                  self->m_pending.reset();
                  self->m_forecast->setText(priceText(saved->tariffForecast, self->m_decimals));
                  self->refresh();
                  if (self->m_onSaved)
                      self->m_onSaved();
              });
}

void TariffBaseView::refresh()
{
    m_actual->setText(m_tariffBase ? priceText(m_tariffBase->tariff, m_decimals)
                                   : QStringLiteral("-"));
    const bool differs = m_tariffBase && m_tariffBase->tariffForecast != m_tariffBase->tariff;
    if (m_pending)
        m_forecast->setBackgroundColor(QColor::fromRgba(kTariffPendingFill));
    else if (differs)
        m_forecast->setBackgroundColor(QColor::fromRgba(kTariffForecastFill));
    else
        m_forecast->setBackgroundColor(QColor());
    m_save->setEnabled(m_pending.has_value());
    m_validate->setEnabled(differs && !m_pending);
}

} // namespace zavo

#include "moc_tariff_base_view.cpp"
