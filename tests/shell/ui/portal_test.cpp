// The system colour setting read from a desktop portal on a private session bus, and followed live.
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include "app/shell/ui/color_scheme_source.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {

// A desktop portal's settings interface that answers the colour scheme it is given.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
  public:
    // The tests below expect 1 to read as dark, and both 2 and 0 as light.
    uint scheme = 0;
    // When false, ReadOne answers as if the method did not exist, which pushes the client to fall
    // back on Read.
    bool hasReadOne = true;

  public slots:
    // The slot's name is the method's name on the bus, so it has to stay as it is. Once an error
    // reply has been sent, Qt D-Bus ignores the returned value, and the empty variant is there
    // only to satisfy the signature.
    QDBusVariant ReadOne(const QString& group, const QString& key) {
        if (!hasReadOne) {
            sendErrorReply(QDBusError::UnknownMethod, QStringLiteral("no ReadOne in this version"));
            return {};
        }
        if (group != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme")) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), key);
            return {};
        }
        return QDBusVariant(scheme);
    }
    // The older call wraps the value in one more variant.
    QDBusVariant Read(const QString& group, const QString& key) {
        if (group != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme")) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), key);
            return {};
        }
        // ReadOne gives a variant holding the number, this one a variant holding a variant holding
        // the number, so the client has to unwrap one level more.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
    }
    // The value is stored before the signal goes out, so a client that reads again on hearing it
    // gets the same number. Only the group is left to the caller; the key is fixed.
    void announce(const QString& group, uint value) {
        scheme = value;
        emit SettingChanged(group, QStringLiteral("color-scheme"), QDBusVariant(value));
    }

  signals:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
};

class PortalTest : public QObject {
    Q_OBJECT
  private slots:
    // One private bus serves the whole suite. A skip here skips all its tests, as none can run
    // without the daemon.
    void initTestCase() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) QSKIP("dbus-daemon is not installed (scripts/deps installs it)");
        // With --nofork the daemon stays the child process that cleanupTestCase can end, and
        // --print-address=1 writes its address to standard output, where it is read below.
        bus_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
        QVERIFY(bus_.waitForStarted());
        // Waits for a complete line, so that half an address is not taken; trimming then drops the
        // line break.
        QTRY_VERIFY(bus_.canReadLine());
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
        QVERIFY(!address_.isEmpty());
        portalThread_.start();
    }

    void cleanupTestCase() {
        // The thread has to be finished before its QThread is destroyed, so quit() is followed by
        // wait().
        portalThread_.quit();
        portalThread_.wait();
        bus_.terminate();
        bus_.waitForFinished();
    }

    void noPortalMeansLight() {
        // Nobody owns the portal's name on the bus in this test, so the reading has no one to
        // answer it and has to end as light.
        QDBusConnection client = QDBusConnection::connectToBus(address_, QStringLiteral("client-none"));
        QVERIFY(client.isConnected());
        SystemColorScheme source(client, nullptr);
        QVERIFY(!source.prefersDark());
    }

    void readsThePortalAndFollowsItsChanges_data() {
        QTest::addColumn<bool>("hasReadOne");
        QTest::newRow("ReadOne") << true;
        QTest::newRow("Read of an older portal") << false;
    }
    void readsThePortalAndFollowsItsChanges() {
        QFETCH(bool, hasReadOne);
        // Gives "portal-1" and "portal-0". connectToBus hands back an existing connection when the
        // name is already in use, so each row needs names of its own.
        const QString name = QStringLiteral("portal-%1").arg(hasReadOne);
        QDBusConnection service = QDBusConnection::connectToBus(address_, name);
        auto* portal = new FakePortal;
        portal->scheme = 1;
        portal->hasReadOne = hasReadOne;
        // Only an object without a parent can change threads. The fields are set before the move;
        // from here on the test touches the portal only through calls queued to its thread.
        portal->moveToThread(&portalThread_);
        // Registered from the portal's own thread, which answers while the client waits for its reply.
        bool registered = false;
        QMetaObject::invokeMethod(
            portal,
            [&] {
                registered = service.registerObject(
                    QStringLiteral("/org/freedesktop/portal/desktop"), portal,
                    QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
            },
            Qt::BlockingQueuedConnection);
        QVERIFY(registered);
        // The name is claimed after the object is registered, so that whoever finds the portal by
        // name can already call it.
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

        QDBusConnection client = QDBusConnection::connectToBus(address_, name + QStringLiteral("-client"));
        SystemColorScheme source(client, nullptr);
        // No event loop runs between the construction and this check, so the first value has to
        // come from a blocking read and not from a later signal.
        QVERIFY(source.prefersDark());
        QSignalSpy changed(&source, &ColorSchemeSource::changed);

        // The portal lives on another thread, so this call is queued and returns at once. The
        // signal then crosses the bus, and the count has to be waited for.
        QMetaObject::invokeMethod(
            portal, [portal] { portal->announce(QStringLiteral("org.freedesktop.appearance"), 2); });
        QTRY_COMPARE(changed.count(), 1);
        QVERIFY(!source.prefersDark());

        // Other settings groups do not count.
        QMetaObject::invokeMethod(portal,
                                  [portal] { portal->announce(QStringLiteral("org.gnome.desktop"), 1); });
        QMetaObject::invokeMethod(
            portal, [portal] { portal->announce(QStringLiteral("org.freedesktop.appearance"), 1); });
        QTRY_COMPARE(changed.count(), 2);
        QVERIFY(source.prefersDark());

        // No preference reads as light.
        QMetaObject::invokeMethod(
            portal, [portal] { portal->announce(QStringLiteral("org.freedesktop.appearance"), 0); });
        QTRY_COMPARE(changed.count(), 3);
        QVERIFY(!source.prefersDark());

        // Taken down in reverse: first the name, then the object. The portal is deleted on the
        // thread it lives on, and the blocking call keeps the captured locals valid until that is
        // done.
        service.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        QMetaObject::invokeMethod(
            portal,
            [&] {
                service.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
                delete portal;
            },
            Qt::BlockingQueuedConnection);
        QDBusConnection::disconnectFromBus(name);
    }

  private:
    QProcess bus_;
    QString address_;
    // Its event loop runs the portal's slots, so the test's own thread can block on a reply
    // without a deadlock.
    QThread portalThread_;
};

TESSARO_UI_TEST(PortalTest);

}  // namespace tessaro::test

#include "portal_test.moc"
