#pragma once

// The customer creation wizard: three steps over one body ("Addresses",
// "Administrative", "Commercial"), each validated before the next; the last
// "Next" creates the customer and closes the dialog with it.
#include "models/customer/customer.h"

#include <QWidget>

#include <array>

namespace zavo {

class CustomerNewAdministrativeView;
class CustomerNewChangeNotifier;
class CustomerNewCommercialView;
class CustomerNewGeneralView;
class CustomerNewStepView;
class ZavoElevatedButton;
class ZavoStepper;

class CustomerNewPage : public QWidget
{
    Q_OBJECT
public:
    explicit CustomerNewPage(QWidget *parent = nullptr);
    ~CustomerNewPage() override;

    int currentStep() const { return m_step; }
    bool isCreating() const { return m_creating; }
    CustomerNewChangeNotifier &notifier() const { return *m_notifier; }
    CustomerNewGeneralView *generalView() const { return m_general; }
    CustomerNewAdministrativeView *administrativeView() const { return m_administrative; }
    CustomerNewCommercialView *commercialView() const { return m_commercial; }
    CustomerNewStepView *stepView(int index) const;
    ZavoElevatedButton *nextButton() const { return m_next; }
    ZavoElevatedButton *previousButton() const { return m_previous; }
    ZavoStepper *stepper() const { return m_stepper; }

    void onStepContinue();
    void onStepCancel();

signals:
    // The creation request ended; `created` is false when it failed.
    void creationFinished(bool created);

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void showStep(int index);
    void create();
    void retranslate();
    void applySize();

    CustomerNewChangeNotifier *m_notifier = nullptr;
    CustomerNewGeneralView *m_general = nullptr;
    CustomerNewAdministrativeView *m_administrative = nullptr;
    CustomerNewCommercialView *m_commercial = nullptr;
    ZavoStepper *m_stepper = nullptr;
    ZavoElevatedButton *m_previous = nullptr;
    ZavoElevatedButton *m_next = nullptr;
    int m_step = 0;
    bool m_creating = false;
};

} // namespace zavo
