#pragma once

// The order-portal tab's card of open carts: the loaded draft carts, narrowed
// on screen by its search field. A row opens the cart; the tab runs what the
// card asks for and hands back every cart changed meanwhile.
#include "models/b2b/b2b_cart.h"

#include <QList>
#include <QWidget>

#include <memory>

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
    CustomerB2bCartsCard(QList<B2bCart> carts, bool mayChange, QWidget *parent = nullptr);
    ~CustomerB2bCartsCard() override;

    ZavoDataList<B2bCart> *list() const { return m_list; }
    ZavoTextForm *searchField() const { return m_search; }
    const QList<B2bCart> &carts() const { return m_carts; }
    // Shows the cart's new lines and total at once, when the card lists it.
    void replaceCart(const B2bCart &cart);

signals:
    void cartRequested(const B2bCart &cart);
    void deleteRequested(const B2bCart &cart);

private:
    QWidget *buildHeader();
    QWidget *buildList();

    QList<B2bCart> m_carts;
    bool m_mayChange = true;
    std::unique_ptr<ZavoDataListController<B2bCart>> m_controller;
    ZavoTextForm *m_search = nullptr;
    ZavoDataList<B2bCart> *m_list = nullptr;
};

} // namespace zavo
