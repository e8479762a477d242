/*
 * Builds a white page with a large "404", a title, a text and a button, centred between two equal
 * stretches. A click looks up the router from this widget and sends it to kHome; when no router is
 * found, the click does nothing.
 */
#include "pages/not_found/not_found_view.h"

#include "router/router.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zavo {

NotFoundView::NotFoundView(QWidget *parent)
    : QWidget(parent)
    , m_goBack(new QPushButton(QStringLiteral("Go Back"), this))
{
    setObjectName(QStringLiteral("NotFoundView"));
    // A plain child widget does not paint its palette's Window colour by itself; without this the
    // white set below would not show.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    // Set along with the white, so that the labels, which inherit this palette, stay readable when
    // the application's own text colour is light.
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    auto *picture = new QLabel(QStringLiteral("404"), this);
    QFont pictureFont = picture->font();
    pictureFont.setPixelSize(96);
    pictureFont.setWeight(QFont::Bold);
    picture->setFont(pictureFont);
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    auto *title = new QLabel(QString::fromUtf8(kTitle), this);
    title->setObjectName(QStringLiteral("notFoundTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(28);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto *text = new QLabel(QString::fromUtf8(kText), this);
    text->setObjectName(QStringLiteral("notFoundText"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    m_goBack->setObjectName(QStringLiteral("notFoundGoBack"));
    layout->addWidget(m_goBack, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    connect(m_goBack, &QPushButton::clicked, this, [this] {
        if (Router *router = Router::of(this))
            router->go(QString::fromLatin1(kHome));
    });
}

} // namespace zavo

#include "moc_not_found_view.cpp"
