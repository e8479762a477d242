#pragma once

// The order-portal tab's card of open carts: the loaded draft carts, narrowed
// on screen by its search field. A row opens the cart; the tab runs what the
// card asks for and hands back every cart changed meanwhile.
#include "models/b2b/b2b_cart.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

namespace zavo {

template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;
class ZavoTextForm;

class CustomerB2bCartsCard : public QWidget
{
    Q_OBJECT
public:
    // Without `mayChange` the carts are listed and opened, not deleted.
    // No `carts`: they could not be read, which the list says, and its
    // "Actualiser" asks the tab to read them again (retryRequested).
    CustomerB2bCartsCard(std::optional<QList<B2bCart>> carts, bool mayChange, QWidget *parent = nullptr);
    ~CustomerB2bCartsCard() override;

    ZavoDataList<B2bCart> *list() const { return m_list; }
    ZavoTextForm *searchField() const { return m_search; }
    QList<B2bCart> carts() const { return m_carts.value_or(QList<B2bCart>()); }
    // Shows the cart's new lines and total at once, when the card lists it.
    void replaceCart(const B2bCart &cart);

signals:
    void cartRequested(const B2bCart &cart);
    void deleteRequested(const B2bCart &cart);
    void retryRequested();

private:
    QWidget *buildHeader();
    QWidget *buildList();

    std::optional<QList<B2bCart>> m_carts;
    bool m_mayChange = true;
    std::unique_ptr<ZavoDataListController<B2bCart>> m_controller;
    ZavoTextForm *m_search = nullptr;
    ZavoDataList<B2bCart> *m_list = nullptr;
};

} // namespace zavo
