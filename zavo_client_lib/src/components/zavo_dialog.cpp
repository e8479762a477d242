#include "components/zavo_dialog.h"

#include <QCloseEvent>

namespace zavo {

ZavoDialog::ZavoDialog(QWidget *parent, bool dismissible)
    : QDialog(parent)
    , m_dismissible(dismissible)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_promise.start();
    connect(this, &QDialog::finished, this, &ZavoDialog::complete);
}

ZavoDialog::~ZavoDialog()
{
    complete();
}

QFuture<std::optional<QVariant>> ZavoDialog::future()
{
    return m_promise.future();
}

void ZavoDialog::closeWith(std::optional<QVariant> value)
{
    m_value = std::move(value);
    m_closingByCode = true;
    done(m_value ? QDialog::Accepted : QDialog::Rejected);
}

void ZavoDialog::reject()
{
    // Escape and the window's close ask here; a non-dismissible dialog stays.
    if (m_dismissible || m_closingByCode)
        QDialog::reject();
}

void ZavoDialog::closeEvent(QCloseEvent *event)
{
    if (m_dismissible || m_closingByCode)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void ZavoDialog::complete()
{
    if (m_completed)
        return;
    m_completed = true;
    m_promise.addResult(m_value);
    m_promise.finish();
}

} // namespace zavo

#include "moc_zavo_dialog.cpp"
