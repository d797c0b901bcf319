// Every file of the fuzz corpora goes once more through its target, so that an input
// that once broke a parser keeps being tried by every run of the suite.
#include "uFuzzTargets.h"
#include "uTestSupport.h"

#include <QDir>
#include <QFile>
#include <exception>
#include <gtest/gtest.h>

namespace {

QString CorpusDir(const char* aTarget) {
    return SourceDir() + QStringLiteral("/tests/fuzz/corpus/") + QLatin1String(aTarget);
}

class FuzzCorpus : public ::testing::TestWithParam<TFuzzTarget> {};

TEST_P(FuzzCorpus, EveryInputKeepsItsInvariants) {
    const TFuzzTarget& target = GetParam();
    const QDir dir(CorpusDir(target.Name));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    // A target without seeds would replay nothing and pass for it.
    ASSERT_FALSE(files.isEmpty()) << "no corpus in " << dir.path().toStdString();
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = ReadWholeFile(dir.filePath(name));
        try {
            target.Run(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        } catch (const EFuzzInvariant& e) {
            ADD_FAILURE() << target.Name << ": " << e.what();
        } catch (const std::exception& e) {
            // Each target answers the program's own errors itself; one that escapes is a
            // parser raising something it does not declare.
            ADD_FAILURE() << target.Name << " let an error out: " << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(FuzzTargets()),
                         [](const ::testing::TestParamInfo<TFuzzTarget>& aInfo) {
                             return std::string(aInfo.param.Name);
                         });

} // namespace
