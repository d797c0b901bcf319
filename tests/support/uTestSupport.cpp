/*
 * Small helpers shared by the tests: whole-file reading and writing that report failures through
 * gtest, the folders of the built programs and of the sources, taken from environment variables
 * with built-in defaults, and a quiet setup of the program's process-wide settings.
 */
#include "uTestSupport.h"

#include "units/uAppUtils.h"

#include <QFile>
#include <gtest/gtest.h>

TTempDir::TTempDir() {
    EXPECT_TRUE(FDir.isValid());
}

QByteArray ReadWholeFile(const QString& fileName) {
    QFile f(fileName);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(fileName);
    return f.readAll();
}

void WriteWholeFile(const QString& fileName, const QByteArray& bytes) {
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(fileName);
    // An ASSERT here returns only from this helper; the calling test goes on, with the failure
    // recorded.
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QString BinDir() {
    // An unset or empty ZYB_BIN_DIR falls back to the built-in folder.
    const QString dir = qEnvironmentVariable("ZYB_BIN_DIR");
    return dir.isEmpty() ? QStringLiteral(ZYB_DEFAULT_BIN_DIR) : dir;
}

QString SourceDir() {
    const QString dir = qEnvironmentVariable("ZYB_SOURCE_DIR");
    return dir.isEmpty() ? QStringLiteral(ZYB_DEFAULT_SOURCE_DIR) : dir;
}

void InitTestAppUtils(const QString& aProgramDir) {
    TAppStartOptions o;
    o.ProgramDir = aProgramDir;
    o.IniName = QStringLiteral("zyb.ini");
    o.CreateLog = false;
    o.ChangeDir = false;
    InitAppUtils(o);
}
