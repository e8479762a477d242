#include "gallery_window.h"

#include "gallery_registry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo::gallery {

GalleryWindow::GalleryWindow(bool dark, QWidget *parent) : QWidget(parent), dark_(dark)
{
    setWindowTitle(QStringLiteral("Zavo gallery"));
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *side = new QVBoxLayout;
    side->setContentsMargins(8, 8, 8, 8);
    themeButton_ = new QPushButton(this);
    themeButton_->setFocusPolicy(Qt::NoFocus);
    connect(themeButton_, &QPushButton::clicked, this, [this] { setDark(!dark_); });
    side->addWidget(themeButton_);
    list_ = new QListWidget(this);
    list_->setFixedWidth(150);
    list_->setFocusPolicy(Qt::NoFocus);
    side->addWidget(list_, 1);
    root->addLayout(side);

    stack_ = new QStackedWidget(this);
    root->addWidget(stack_, 1);

    const auto all = pages();
    built_.assign(all.size(), nullptr);
    for (const auto &page : all)
        list_->addItem(page.name);
    if (all.empty())
        stack_->addWidget(new QLabel(QStringLiteral("No page registered"), stack_));
    connect(list_, &QListWidget::currentRowChanged, this, &GalleryWindow::showRow);
    if (!all.empty())
        list_->setCurrentRow(0);
    // The style sheet carries scaled sizes: rebuild it once the window settles.
    reapply_ = new QTimer(this);
    reapply_->setSingleShot(true);
    reapply_->setInterval(100);
    connect(reapply_, &QTimer::timeout, this, [this] { applyTheme(dark_); });
    setDark(dark_);
}

void GalleryWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    reapply_->start();
}

void GalleryWindow::showRow(int row)
{
    const auto all = pages();
    if (row < 0 || row >= int(all.size()))
        return;
    if (!built_[row]) {
        auto *scroll = new QScrollArea(stack_);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(all[row].make(scroll));
        built_[row] = scroll;
        stack_->addWidget(scroll);
    }
    stack_->setCurrentWidget(built_[row]);
}

bool GalleryWindow::showPage(const QString &name)
{
    const auto all = pages();
    for (int row = 0; row < int(all.size()); ++row) {
        if (all[row].name == name) {
            list_->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

void GalleryWindow::setDark(bool dark)
{
    dark_ = dark;
    applyTheme(dark);
    themeButton_->setText(dark ? QStringLiteral("Light theme") : QStringLiteral("Dark theme"));
}

} // namespace zavo::gallery
