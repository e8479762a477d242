#pragma once

// A developer page: the document and photo panels of a customer chosen in
// the customer field, to try attachments against a folder.
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;

namespace zavo {

class ZavoCustomerSelector;
class ZavoDocumentManagement;
class ZavoPhotoManagement;
struct Customer;

class FilePanelsTestPage : public QWidget
{
    Q_OBJECT
public:
    explicit FilePanelsTestPage(QWidget *parent = nullptr);

    ZavoCustomerSelector *customerSelector() const { return m_selector; }
    // The panels of the customer chosen last; none before a choice.
    ZavoDocumentManagement *documents() const { return m_documents; }
    ZavoPhotoManagement *photos() const { return m_photos; }

    // Opens the panels for that customer's id, replacing those shown.
    void showPanelsFor(qint64 customerId);

private:
    void onCustomerChanged(const std::optional<Customer> &customer);

    ZavoCustomerSelector *m_selector = nullptr;
    QLabel *m_hint = nullptr;
    QHBoxLayout *m_panels = nullptr;
    ZavoDocumentManagement *m_documents = nullptr;
    ZavoPhotoManagement *m_photos = nullptr;
};

} // namespace zavo
