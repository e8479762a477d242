#pragma once

// The lots tab of the product sheet: the product's lots with lot management,
// otherwise a notice.
#include <QWidget>

namespace zavo {

class LotListModal;
class LotListModalController;

class ProductLotView : public QWidget
{
    Q_OBJECT
public:
    ProductLotView(qint64 productId, bool batchManagement, QWidget *parent = nullptr);
    ~ProductLotView() override;

    LotListModal *lotList() const { return m_lots; }

private:
    LotListModalController *m_controller = nullptr;
    LotListModal *m_lots = nullptr;
};

} // namespace zavo
