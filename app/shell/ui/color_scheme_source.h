#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QVariant>
#include <optional>

namespace tessaro {

// Tells whether the system prefers dark colours, and when that changes.
class ColorSchemeSource : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    virtual bool prefersDark() const = 0;

  signals:
    void changed();
};

// The operating system's setting. Linux: the desktop portal's org.freedesktop.appearance color-scheme over
// the session bus, followed live through its SettingChanged signal. Windows: the "AppsUseLightTheme" value
// of the current user, read again whenever the system announces a theme change. Light when neither answers.
class SystemColorScheme : public ColorSchemeSource {
    Q_OBJECT
  public:
    explicit SystemColorScheme(QObject* parent = nullptr);
    // Asks the portal on `bus` instead of the session bus (tests give a private bus).
    SystemColorScheme(const QDBusConnection& bus, QObject* parent);
    bool prefersDark() const override { return dark_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    void onPortalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

  private:
    void reread();
    void update(bool dark);

    QDBusConnection bus_;
    bool dark_ = false;
};

// The portal's color-scheme value (possibly wrapped in D-Bus variants): 1 prefers dark, 2 prefers light,
// 0 has no preference. True for dark, false for light, nothing when the value says nothing.
std::optional<bool> darkFromPortalValue(const QVariant& value);

}  // namespace tessaro
