#pragma once

#include <QFuture>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace zavo {

// The square picture of a stored image: fetched straight from its temporary
// address, with none of the application's headers (the address itself is
// the right to read it). A ring shows the bytes received; without an
// address, or when the picture fails, the image icon stands there.
class FileThumbnail : public QWidget
{
    Q_OBJECT
public:
    enum class State { waitingForAddress, loading, shown, failed };

    FileThumbnail(QFuture<std::optional<QString>> address, int size, QWidget *parent = nullptr);
    ~FileThumbnail() override;

    State state() const { return m_state; }
    // The middle of the picture, as much of it as the square shows.
    const QPixmap &picture() const { return m_picture; }
    QSize sizeHint() const override { return {m_size, m_size}; }

    // The client of every picture fetch: a plain one, apart from the
    // application's request frame.
    static QNetworkAccessManager *pictureClient();

signals:
    void stateChanged(State state);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fetch(const QString &address);
    void setState(State state);
    QPixmap shownPicture();

    int m_size;
    State m_state = State::waitingForAddress;
    QPixmap m_picture;
    QPixmap m_shown;        // m_picture as the thumbnail draws it, at its device pixels
    double m_received = -1; // fraction received; -1 while the total is unknown
    QPointer<QNetworkReply> m_reply;
};

} // namespace zavo
