// The update check against a local https server with a certificate made for the test.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/update/update_badge.h"
#include "app/shell/ui/update/version_fetch.h"
#include "app/shell/update_check.h"
#include "engine/channel.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

QByteArray fixture(const char* name) {
    // The macro has to expand to a string literal, since the compiler joins it with the slash
    // before QStringLiteral sees it.
    QFile file(QStringLiteral(TESSARO_UPDATE_FIXTURES "/") + QLatin1String(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

enum class Wire { tls, plain };

// Answers every request with `status` and `body`; the body comes `bodyDelayMs` after the head. Speaks TLS
// with the test's certificate unless told to answer plain HTTP.
class VersionServer {
  public:
    // Sets up either kind of server behind one QTcpServer pointer, so that the request handling
    // below is shared. Port 0, the default of `listen`, lets the system pick a free port, which
    // `url` then reads back.
    VersionServer(int status, QByteArray body, int bodyDelayMs = 0, Wire wire = Wire::tls)
        : status_(status), body_(std::move(body)), delay_(bodyDelayMs) {
        if (wire == Wire::tls) {
            auto server = std::make_unique<QSslServer>();
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.setLocalCertificate(QSslCertificate(fixture("test_server.crt")));
            tls.setPrivateKey(QSslKey(fixture("test_server.key"), QSsl::Rsa));
            // The server asks the client for no certificate; only the client checks the other
            // side.
            tls.setPeerVerifyMode(QSslSocket::VerifyNone);
            server->setSslConfiguration(tls);
            server_ = std::move(server);
        } else {
            server_ = std::make_unique<QTcpServer>();
        }
        // With QSslServer a socket becomes pending only once its TLS handshake is done, so the
        // handler below reads decrypted bytes in both modes. The loop drains whatever is queued by
        // the time the signal is handled.
        QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, [this] {
            while (server_->hasPendingConnections()) {
                QTcpSocket* socket = server_->nextPendingConnection();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n")) return;
                    // Counted when the blank line that ends a request's head arrives, not on
                    // connection: a client that breaks off during the handshake leaves the count
                    // at 0.
                    ++requests;
                    // Content-Length gives the full size even when the body is held back, so the
                    // client knows that the answer is not complete yet.
                    const QByteArray head = "HTTP/1.1 " + QByteArray::number(status_) +
                                            " X\r\nContent-Type: text/plain\r\nContent-Length: " +
                                            QByteArray::number(body_.size()) +
                                            "\r\nConnection: close\r\n\r\n";
                    socket->write(head);
                    // The socket is the timer's context, and it belongs to the server. When a test
                    // ends before the delay is over, as with a 7000 ms delay and a 6000 ms limit,
                    // destroying the server drops the timer and the lambda never touches a dead
                    // object.
                    QTimer::singleShot(delay_, socket, [this, socket] {
                        socket->write(body_);
                        // Closes only after the bytes still waiting have been written, so the body
                        // is not cut off.
                        socket->disconnectFromHost();
                    });
                });
            }
        });
        server_->listen(QHostAddress::LocalHost);
    }

    QUrl url(const char* scheme = "https") const {
        return QUrl(QStringLiteral("%1://localhost:%2/downloads/tessaro.version")
                        .arg(QLatin1String(scheme))
                        .arg(server_->serverPort()));
    }
    // Options that add the test's certificate to the fetch and limit it to 6000 ms. Passing `{}`
    // instead leaves the certificate out.
    VersionFetchOptions trusting() const {
        return {std::chrono::milliseconds(6000), {QSslCertificate(fixture("test_server.crt"))}};
    }

    int requests = 0;

  private:
    std::unique_ptr<QTcpServer> server_;
    int status_;
    QByteArray body_;
    int delay_;
};

// Records the calls the badge sends to the host's channels.
class RecordingMessenger final : public engine::ChannelMessenger {
  public:
    // Records the call before replying, and replies at once, so `calls` is complete when `invoke`
    // returns and no event loop is needed.
    void invoke(const QString& channel, const engine::MethodCall& call, engine::ReplyHandler reply) override {
        calls.append({channel, call});
        reply(engine::MethodReply::success(true));
    }
    QList<std::pair<QString, engine::MethodCall>> calls;
};

// Turns the callback into a return value by running the event loop until it comes. The outer
// optional says whether the callback ran, the inner one whether it brought a version. The 15 s
// wait is longer than the 6 s of `trusting`, so a fetch that times out still counts as an answer
// without a version.
std::optional<std::string> fetchNow(const QUrl& url, const VersionFetchOptions& options) {
    std::optional<std::optional<std::string>> result;
    fetchLatestVersion(
        url, [&result](const std::optional<std::string>& version) { result = version; }, options);
    // An answer that never comes shows as a version no case expects.
    if (!QTest::qWaitFor([&result] { return result.has_value(); }, 15000)) return std::string("no answer");
    return *result;
}

}  // namespace

class UpdateBadgeTest : public QObject {
    Q_OBJECT
  private slots:
    // An empty `expected` stands for no version. The 500 row carries 2.0.0, higher than the
    // program's own 1.0.2, so only the status can be the reason for refusing it.
    void theServersAnswerDecidesTheVersion_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QString>("expected");
        QTest::newRow("newer, with a line break")
            << 200 << QByteArray("1.0.3\n") << 0 << QStringLiteral("1.0.3");
        QTest::newRow("newer, with a build") << 200 << QByteArray(" 1.1+7 ") << 0 << QStringLiteral("1.1+7");
        QTest::newRow("same version") << 200 << QByteArray("1.0.2") << 0 << QString();
        QTest::newRow("server error") << 500 << QByteArray("2.0.0") << 0 << QString();
        QTest::newRow("a body too long") << 200 << QByteArray(4096, '1') << 0 << QString();
    }
    void theServersAnswerDecidesTheVersion() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, delayMs);
        QFETCH(QString, expected);
        VersionServer server(status, body, delayMs);
        const std::optional<std::string> version = fetchNow(server.url(), server.trusting());
        QCOMPARE(version ? QString::fromStdString(*version) : QString(), expected);
        // A fetch that never reached the server would also give no version; the count shows that
        // the empty rows were decided by the answer.
        QCOMPARE(server.requests, 1);
    }

    void onlyHttpsWithATrustedCertificateIsAsked() {
        // A plain server that would answer a newer version is never asked.
        VersionServer plain(200, "1.0.3", 0, Wire::plain);
        QCOMPARE(fetchNow(plain.url("http"), {}), std::nullopt);
        QCOMPARE(plain.requests, 0);
        VersionServer server(200, "1.0.3");
        // The system does not trust the test's certificate: the connection is refused before any request.
        QCOMPARE(fetchNow(server.url(), {}), std::nullopt);
        QCOMPARE(server.requests, 0);
    }

    void theBadgeShowsANewerVersionAndOpensTheInstaller() {
        VersionServer server(200, "1.0.3\n");
        RecordingMessenger messenger;
        auto window = makeWindow(800, 600);
        const QUrl url = server.url();
        const VersionFetchOptions options = server.trusting();
        // The address and options are captured by value, so the fetch does not depend on when the
        // badge calls it.
        auto* badge = new UpdateBadge(messenger, window.get(), [url, options](VersionFetched done) {
            fetchLatestVersion(url, std::move(done), options);
        });
        // Holds whatever the server says, because the answer needs the event loop, which has not
        // run since the badge was made.
        QVERIFY(badge->isHidden());
        QVERIFY(QTest::qWaitFor([badge] { return badge->isVisible(); }, 10000));
        QCOMPARE(badge->text(), QStringLiteral("Update"));

        QString message;
        // Must be set up before the click: `click` returns only after the dialog closes, and the
        // polling timer fires inside the dialog's own loop. That is also why `message` is filled
        // by the time it is checked.
        whenModalOpens([&message](QWidget* modal) {
            auto* dialog = qobject_cast<ConfirmDialog*>(modal);
            for (QLabel* label : modal->findChildren<QLabel*>()) {
                if (label->text().startsWith(QStringLiteral("Version"))) {
                    message = label->text();
                    // The text contains what the server sent; under Qt's automatic format,
                    // anything that looks like HTML would be rendered as markup.
                    QCOMPARE(label->textFormat(), Qt::PlainText);
                }
            }
            QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Later"));
            dialog->confirmButton()->click();
        });
        badge->click();
        // The numbers are isolated so that they keep their order in right-to-left text.
        QVERIFY(message.startsWith(
            QString::fromUtf8("Version \u20661.0.3\u2069 is ready (you have \u20661.0.2\u2069).")));
        QCOMPARE(messenger.calls.size(), 1);
        QCOMPARE(messenger.calls[0].first, QStringLiteral("tessaro/open_url"));
        QCOMPARE(messenger.calls[0].second.arguments.value(QStringLiteral("url")).toString(),
                 QString::fromStdString(installerAddress()));
    }

    // Each body contains a number above 1.0.2, so the badge has to stay hidden because of the
    // status, the form of the text or the time taken.
    void theBadgeStaysHiddenWithoutANewerVersion_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("not found") << 404 << QByteArray("2.0.0") << 0;
        QTest::newRow("rich text") << 200 << QByteArray("<b>1.0.3</b>") << 0;
        // The head comes at once; the limit covers the whole request, body included.
        QTest::newRow("the body after 7 s") << 200 << QByteArray("1.0.3") << 7000;
    }
    void theBadgeStaysHiddenWithoutANewerVersion() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, delayMs);
        VersionServer server(status, body, delayMs);
        RecordingMessenger messenger;
        auto window = makeWindow(800, 600);
        bool answered = false;
        const QUrl url = server.url();
        const VersionFetchOptions options = server.trusting();
        auto* badge =
            new UpdateBadge(messenger, window.get(), [&answered, url, options](VersionFetched done) {
                // Wraps the badge's callback to learn when the answer has come. Without that wait
                // the check for a hidden badge would pass before the fetch had ended.
                fetchLatestVersion(
                    url,
                    [&answered, done](const std::optional<std::string>& version) {
                        answered = true;
                        done(version);
                    },
                    options);
            });
        QVERIFY(QTest::qWaitFor([&answered] { return answered; }, 15000));
        QVERIFY(badge->isHidden());
        QCOMPARE(badge->version(), std::nullopt);
        QCOMPARE(server.requests, 1);
    }
};

// Defines a static object whose constructor registers the class before main starts; the test
// object itself is created only when the factory is called.
TESSARO_UI_TEST(UpdateBadgeTest);

}  // namespace tessaro::test

#include "update_badge_test.moc"
