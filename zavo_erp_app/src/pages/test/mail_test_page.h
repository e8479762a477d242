#pragma once

// A developer page: the compose-mail dialog for a demo invoice of the folder,
// and the linking of a Google or Microsoft mail account.
#include "models/sale/sale_invoice.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace zavo {

class MailTestPage : public QWidget
{
    Q_OBJECT
public:
    explicit MailTestPage(QWidget *parent = nullptr);

    QComboBox *invoiceChoice() const { return m_invoices; }
    QPushButton *composeButton() const { return m_compose; }
    QPushButton *linkButton() const { return m_link; }
    QLabel *status() const { return m_status; }
    // The invoices offered, once read.
    const QList<SaleInvoice> &invoices() const { return m_invoiceList; }

private:
    void loadInvoices();
    void composeForChosenInvoice();

    QComboBox *m_invoices;
    QPushButton *m_compose;
    QPushButton *m_link;
    QLabel *m_status;
    QList<SaleInvoice> m_invoiceList;
};

} // namespace zavo
