// velmora as the user starts it: a bundle folder with the program, its plug-ins and data/app.so.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Copies the built program and plug-ins into a fresh bundle, with the given test application (or none).
class Bundle {
  public:
    explicit Bundle(const QString& appVariant) {
        const QDir built(QStringLiteral(TESSARO_BUNDLE_DIR));
        for (const QString& name : built.entryList(QDir::Files))
            QFile::copy(built.filePath(name), dir_.filePath(name));
        QFile::setPermissions(dir_.filePath(QStringLiteral("velmora")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(dir_.path()).mkdir(QStringLiteral("data"));
        if (!appVariant.isEmpty())
            QFile::copy(QStringLiteral(TESSARO_TEST_BIN "/%1/app.so").arg(appVariant),
                        dir_.filePath(QStringLiteral("data/app.so")));
    }

    // Runs velmora from another working directory, so that only the program's own folder can lead to data/.
    int run(const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(QDir::tempPath());
        process.setProgram(dir_.filePath(QStringLiteral("velmora")));
        process.setArguments(arguments);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

  private:
    QTemporaryDir dir_;
};

TEST(Velmora, EndsWithOneWhenTheApplicationIsMissingOrCannotMakeItsView) {
    for (const QString& variant : {QString(), QStringLiteral("failing"), QStringLiteral("entryless")}) {
        Bundle bundle(variant);
        EXPECT_EQ(bundle.run({}), 1) << variant.toStdString();
    }
}

TEST(Velmora, HandsTheArgumentsAsUtf8WithoutTheProgramPathAndEndsWithZero) {
    Bundle bundle(QStringLiteral("probe"));
    const QString report = bundle.path(QStringLiteral("report.txt"));
    const QStringList arguments = {QStringLiteral("--report=") + report, QStringLiteral("a b"), QString(),
                                   QStringLiteral("\u00fcn\u00ef \u65e5\u672c")};
    ASSERT_EQ(bundle.run(arguments), 0);

    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_GE(lines.size(), 6);
    for (int i = 0; i < arguments.size(); ++i)
        EXPECT_EQ(QByteArray::fromHex(lines[i]), arguments[i].toUtf8()) << "argument " << i;
    EXPECT_EQ(lines[4], QByteArray("channel:refused"));
    EXPECT_EQ(lines[5], QByteArray("client:1280x720"));  // the view fills the client area
}

}  // namespace
