#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "platform/ClsAccesoDatos.h"

namespace {

// A skip must say why, and where the machine has all that scripts/setup installs
// (TRELVADA_ALL_TESTS_RUN) no test may skip at all: the tool it looks for is there.
// Runs at the end of each test, before the result is printed, so the failure is the result.
class SaltosConMotivo : public ::testing::EmptyTestEventListener {
  public:
    explicit SaltosConMotivo(bool todasCorren) : todasCorren_(todasCorren) {}

    void OnTestEnd(const ::testing::TestInfo& prueba) override {
        const ::testing::TestResult& r = *prueba.result();
        for (int i = 0; i < r.total_part_count(); ++i) {
            const ::testing::TestPartResult& parte = r.GetTestPartResult(i);
            if (!parte.skipped()) continue;
            if (std::string(parte.message()).empty())
                ADD_FAILURE_AT(parte.file_name(), parte.line_number()) << "skipped without a reason";
            else if (todasCorren_)
                ADD_FAILURE_AT(parte.file_name(), parte.line_number())
                    << "skipped (" << parte.message() << ") on a machine set up by scripts/setup";
            return;
        }
    }

  private:
    bool todasCorren_;
};

}  // namespace

// Every test program runs with a QApplication (offscreen for window tests) and a pinned locale:
// "en_US" unless a test pins its own.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trelvada"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    // A statement run while a result set of its connection is still open raises, as the suite's
    // server refuses it ("TRELVADA_SQL_ESTRICTO=0" turns it off to compare a run without it).
    trelvada::ClsAccesoDatos::FijarEstrictoPorDefecto(qEnvironmentVariable("TRELVADA_SQL_ESTRICTO") !=
                                                      QLatin1String("0"));
    // Appended after the printer, so that it hears of a test's end first.
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new SaltosConMotivo(qEnvironmentVariableIntValue("TRELVADA_ALL_TESTS_RUN") == 1));
    return RUN_ALL_TESTS();
}
