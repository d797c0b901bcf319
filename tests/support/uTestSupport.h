// Helpers shared by the tests.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh temporary folder, removed when the test ends.
class TTempDir {
public:
    TTempDir();
    QString Path() const { return FDir.path(); }
    QString File(const QString& name) const { return FDir.filePath(name); }

private:
    QTemporaryDir FDir;
};

QByteArray ReadWholeFile(const QString& fileName);
void WriteWholeFile(const QString& fileName, const QByteArray& bytes);
// Folder of the built programs (zyb, zybtool, zybsim).
QString BinDir();
// The project's source folder.
QString SourceDir();
// Sets the process-wide settings up as the program does, quietly: program folder
// aProgramDir, settings file "zyb.ini" there, no log file, the current folder left as it
// is. DoneAppUtils undoes it.
void InitTestAppUtils(const QString& aProgramDir);
