/*
 * Hosts one content widget in a margin-free layout and defers building it until the first show
 * event, unless build() ran earlier. Replacing the content deletes the old widget first.
 */
#include "models/_general/zavo_controller_wrapper.h"

#include <QVBoxLayout>

namespace zavo {

ZavoControllerWrapperBase::ZavoControllerWrapperBase(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void ZavoControllerWrapperBase::setContent(QWidget *content)
{
    if (content == m_content)
        return;
    releaseContent();
    m_content = content;
    if (content)
        layout()->addWidget(content);
}

void ZavoControllerWrapperBase::releaseContent()
{
    // Deletes immediately, not through deleteLater, so the content is gone before its controller
    // can be. A null pointer is harmless here.
    delete m_content.data();
    m_content = nullptr;
}

void ZavoControllerWrapperBase::showEvent(QShowEvent *event)
{
    if (!m_built)
        build();
    QWidget::showEvent(event);
}

} // namespace zavo
