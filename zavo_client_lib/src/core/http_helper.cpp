#include "core/http_helper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkAccessManager>

namespace zavo {

QFuture<QNetworkAccessManager *> HttpHelper::createClient()
{
    return generateClient();
}

QFuture<QNetworkAccessManager *> generateClient()
{
    qDebug() << "Create client IO";
    // Owned by the application object: the client lives for the whole process.
    auto *client = new QNetworkAccessManager(QCoreApplication::instance());
    return QtFuture::makeReadyFuture(client);
}

} // namespace zavo
