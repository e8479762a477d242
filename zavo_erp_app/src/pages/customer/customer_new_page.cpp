#include "pages/customer/customer_new_page.h"

#include "components/stepper/zavo_stepper.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "notifier/customer/customer_new_change_notifier.h"
#include "pages/customer/customer_new_view/customer_new_administrative_view.h"
#include "pages/customer/customer_new_view/customer_new_commercial_view.h"
#include "pages/customer/customer_new_view/customer_new_general_view.h"
#include "services/customer/customer_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

CustomerNewPage::CustomerNewPage(QWidget *parent)
    : QWidget(parent)
    , m_notifier(new CustomerNewChangeNotifier(this))
{
    setObjectName(QStringLiteral("CustomerNewPage"));
    m_general = new CustomerNewGeneralView(*m_notifier);
    m_administrative = new CustomerNewAdministrativeView(*m_notifier);
    m_commercial = new CustomerNewCommercialView(*m_notifier);
    connect(m_general, &CustomerNewStepView::closeRequested, this, [this] {
        DialogHelper::close(this);
    });

    QList<ZavoStep> steps;
    const QString titles[3] = {tx("Addresses", "Adresses"),
                               tx("Administrative", "Administratif"),
                               QStringLiteral("Commercial")};
    for (int i = 0; i < 3; ++i) {
        ZavoStep step;
        step.title = titles[i];
        step.content = stepView(i);
        steps.append(step);
    }
    m_stepper = new ZavoStepper(steps, ZavoStepperType::horizontal, 0, {}, 24, this);

    m_previous = new ZavoElevatedButton(QString(), this);
    m_previous->setObjectName(QStringLiteral("customerNewPrevious"));
    m_next = new ZavoElevatedButton(QString(), this);
    m_next->setObjectName(QStringLiteral("customerNewNext"));
    connect(m_previous, &QAbstractButton::clicked, this, [this] { onStepCancel(); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { onStepContinue(); });
    connect(m_next, &ZavoElevatedButton::escapePressed, this, [this] {
        stepView(m_step)->focusLastMandatoryField();
    });
    for (CustomerNewStepView *view : {static_cast<CustomerNewStepView *>(m_general),
                                      static_cast<CustomerNewStepView *>(m_administrative),
                                      static_cast<CustomerNewStepView *>(m_commercial)}) {
        view->setFocusNextButton([this] { m_next->setFocus(Qt::OtherFocusReason); });
        view->setFocusPreviousButton([this] {
            if (m_previous->isVisible())
                m_previous->setFocus(Qt::OtherFocusReason);
        });
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_stepper, 1);
    column->addLayout(buttons);

    Scale::follow(this);
    applySize();
    retranslate();
    showStep(0);
}

CustomerNewPage::~CustomerNewPage() = default;

CustomerNewStepView *CustomerNewPage::stepView(int index) const
{
    switch (index) {
    case 0:
        return m_general;
    case 1:
        return m_administrative;
    default:
        return m_commercial;
    }
}

void CustomerNewPage::showStep(int index)
{
    m_step = index;
    QList<ZavoStepState> states;
    QList<bool> active;
    for (int i = 0; i < 3; ++i) {
        states.append(i < index ? ZavoStepState::complete
                                : (i == index ? ZavoStepState::editing : ZavoStepState::indexed));
        active.append(i <= index);
    }
    m_stepper->setConfiguration(index, states, active);
    m_previous->setVisible(index > 0);
}

void CustomerNewPage::onStepCancel()
{
    if (m_step > 0)
        showStep(m_step - 1);
}

void CustomerNewPage::onStepContinue()
{
    if (m_creating)
        return; // one creation at a time: a second press never posts twice
    CustomerNewStepView *view = stepView(m_step);
    const QStringList failing = view->validateGranularly();
    if (!failing.isEmpty()) {
        view->focusField(failing.first());
        return;
    }
    if (m_step < 2) {
        showStep(m_step + 1);
        QPointer<CustomerNewStepView> next(stepView(m_step));
        QTimer::singleShot(0, this, [next] {
            if (next)
                next->focusFirstMandatoryField();
        });
        return;
    }
    create();
}

void CustomerNewPage::create()
{
    if (!m_notifier->object())
        return;
    m_creating = true;
    m_next->setEnabled(false);
    const CustomerCreate body = m_notifier->object()->forCreation();
    QPointer<CustomerNewPage> self(this);
    CustomerService::createCustomer(body)
        .then(this, [self](const ZavoResponseDTO<Customer> &envelope) {
            ApiHelpers::readResponse(envelope, self.data(), false, true)
                .then(self.data(), [self](const std::optional<Customer> &created) {
                    if (!self)
                        return;
                    self->m_creating = false;
                    self->m_next->setEnabled(true);
                    emit self->creationFinished(created.has_value());
                    if (created)
                        DialogHelper::closeWith(self.data(), *created);
                });
        });
}

// 900 design units wide, as high as a modal's content, in the window it shows in.
void CustomerNewPage::applySize()
{
    const Scale scale = Scale::of(this);
    setFixedWidth(int(scale.sw(900)));
    setMinimumHeight(int(ZavoTheme::getModalContentSize(scale).height()));
}

bool CustomerNewPage::event(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == Scale::rescaleEventType())
        applySize();
    return QWidget::event(event);
}

void CustomerNewPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void CustomerNewPage::retranslate()
{
    m_previous->setText(tx("Previous", "Précédent"));
    m_next->setText(tx("Next", "Suivant"));
}

} // namespace zavo
